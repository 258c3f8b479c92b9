// Finding the star of a VSNET line among thousands of star files without
// trying each file in turn. The line belongs to the first star file, in
// directory order, whose name occurs in it in one of its three spellings and
// behind which a date and a magnitude can be read. The index maps every
// spelling to the directory positions that have it, so only the stars whose
// names actually occur in the line are tried, still in directory order: the
// result is the star the search through the whole directory gives, a later
// star included when an earlier one's name occurs but its date or magnitude
// does not fit.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/stardirectory.h"
#include "imports/vsnet_line.h"

namespace brelkin {

class VsnetStarIndex {
 public:
  // Indexes the star file entries of `dir` (the third entry onwards). The
  // directory must not change while the index is in use.
  explicit VsnetStarIndex(const StarDirectory& dir);

  // Directory positions of the stars with a spelling that occurs in the
  // normalised line, ascending and without repeats (a superset of the stars
  // the line can belong to).
  void Candidates(const std::string& line, std::vector<int>& positions) const;

  // The star of a normalised line: its directory position (0 when none) and
  // what MatchVsnetLine gave for it.
  struct Found {
    int position = 0;
    VsnetMatch match = VsnetMatch::None;
  };
  Found Find(const std::string& line, const std::string& today, Observation& obs) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using FormMap = std::unordered_map<std::string, std::vector<int>, Hash, std::equal_to<>>;

  // A spelling's length and its first two and last two characters, folded
  // into a bit position: most parts of a line that are looked at have no
  // spelling with those, and the filter says so without hashing them.
  static constexpr std::size_t FILTER_BITS = 1 << 18;
  static std::size_t FilterKey(std::string_view form) {
    const std::size_t n = form.size();
    const auto at = [&form](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(form[i])); };
    const std::size_t inner = n >= 2 ? n - 2 : 0;
    const std::size_t key = (((n * 131 + at(0)) * 131 + at(n > 1 ? 1 : 0)) * 131 + at(inner)) * 131 + at(n - 1);
    return (key ^ (key >> 18)) & (FILTER_BITS - 1);
  }
  struct Forms {
    FormMap map;
    std::vector<std::size_t> lengths;
    std::vector<bool> filter = std::vector<bool>(FILTER_BITS);
    void Add(const std::string& form, int position);
    void Collect(std::string_view part, std::vector<int>& positions) const;
  };

  Forms endingInBlank_;     // "CYGRS ", "CYG RS "
  Forms startingWithBlank_;  // " RS CYG"
  std::vector<VsnetNameForms> names_;  // by directory position
  mutable std::vector<int> scratch_;
};

}  // namespace brelkin
