#include "imports/vsnet_index.h"

#include <algorithm>

namespace brelkin {

void VsnetStarIndex::Forms::Add(const std::string& form, int position) {
  std::vector<int>& positions = map[form];
  // Entries are added in directory order; one entry may give the same
  // spelling twice (a name of three characters), which counts once.
  if (positions.empty() || positions.back() != position) positions.push_back(position);
  if (std::find(lengths.begin(), lengths.end(), form.size()) == lengths.end()) lengths.push_back(form.size());
  filter[FilterKey(form)] = true;
}

void VsnetStarIndex::Forms::Collect(std::string_view part, std::vector<int>& positions) const {
  if (!filter[FilterKey(part)]) return;
  const auto it = map.find(part);
  if (it != map.end()) positions.insert(positions.end(), it->second.begin(), it->second.end());
}

VsnetStarIndex::VsnetStarIndex(const StarDirectory& dir) {
  names_.resize(static_cast<std::size_t>(std::max(dir.size(), 0)));
  for (int position = StarDirectory::FIRST_STAR; position < dir.size(); ++position) {
    VsnetNameForms& forms = names_[static_cast<std::size_t>(position)];
    forms = NameFormsOf(dir.At(position)->name);
    endingInBlank_.Add(forms.joined, position);
    endingInBlank_.Add(forms.constellationFirst, position);
    startingWithBlank_.Add(forms.designationFirst, position);
  }
}

// Every spelling ends in a blank or starts with one. So each occurrence of a
// spelling in the line is one of the substrings that end at a blank of the
// line, or start at one, with the length of some spelling: looking all of
// those up misses no star whose name occurs.
void VsnetStarIndex::Candidates(const std::string& line, std::vector<int>& positions) const {
  positions.clear();
  const std::string_view text(line);
  for (std::size_t blank = 0; blank < text.size(); ++blank) {
    if (text[blank] != ' ') continue;
    for (std::size_t length : endingInBlank_.lengths) {
      if (length <= blank + 1) endingInBlank_.Collect(text.substr(blank + 1 - length, length), positions);
    }
    for (std::size_t length : startingWithBlank_.lengths) {
      if (blank + length <= text.size()) startingWithBlank_.Collect(text.substr(blank, length), positions);
    }
  }
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
}

VsnetStarIndex::Found VsnetStarIndex::Find(const std::string& line, const std::string& today,
                                           Observation& obs) const {
  Candidates(line, scratch_);
  for (int position : scratch_) {
    const VsnetMatch match = MatchVsnetLine(line, names_[static_cast<std::size_t>(position)], today, obs);
    if (match != VsnetMatch::None) return {position, match};
  }
  return {};
}

}  // namespace brelkin
