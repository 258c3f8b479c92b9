#include "core/stardirectory.h"

#include <array>
#include <string_view>

#include "core/texts.h"
#include "platform/fs.h"

namespace brelkin {
namespace {

constexpr int BUCKETS = 27;  // "A".."Z" and one for everything else

std::string UpperAscii(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

int Code(const std::string& s, std::size_t i) {
  return i < s.size() ? static_cast<unsigned char>(s[i]) : 0;
}

bool InRange(int c, char from, char to) { return c >= from && c <= to; }

}  // namespace

StarDirectoryEntry* StarDirectory::At(int position) const {
  if (position < 0 || position >= size()) return nullptr;
  return entries_[static_cast<std::size_t>(position)].get();
}

int StarDirectory::PositionOf(const StarDirectoryEntry* entry) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].get() == entry) return static_cast<int>(i);
  }
  return -1;
}

StarDirectoryEntry* StarDirectory::Append(std::unique_ptr<StarDirectoryEntry> entry) {
  entries_.push_back(std::move(entry));
  return entries_.back().get();
}

// The new entry goes in by plain character order, not by catalogue order:
// among entries ordered by designation it may stand apart from its
// neighbours, and it keeps that place until the program ends.
StarDirectoryEntry* StarDirectory::Link(std::unique_ptr<StarDirectoryEntry> entry) {
  std::size_t at = std::min<std::size_t>(FIRST_STAR, entries_.size());
  while (at < entries_.size() && !(entries_[at]->name > entry->name)) ++at;
  auto it = entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
  return it->get();
}

StarDirectoryEntry* StarDirectory::LinkNewEntry(const std::string& name) {
  auto entry = std::make_unique<StarDirectoryEntry>();
  entry->name = LeftPart(name, ENTRY_NAME_LENGTH);
  return Link(std::move(entry));
}

std::string StarDirectory::PathOf(const std::string& fileName) const { return platform::JoinPath(folder, fileName); }

void StarDirectory::Clear() {
  entries_.clear();
  current = nullptr;
  folder.clear();
}

int32_t DesignationKey(const std::string& name) {
  const std::string d = name.size() > 3 ? name.substr(3, 5) : std::string();
  const int d1 = Code(d, 0);
  const int d2 = Code(d, 1);
  if (d.size() == 1 && InRange(d1, 'R', 'Z')) return d1 - 'R';
  if (d.size() == 2 && InRange(d1, 'R', 'Z')) return 10 * (d1 - 'R') + 10 + d2 - d1;
  if (d.size() == 2 && InRange(d1, 'A', 'Q')) return 30 * (d1 - 'A') + 100 + d2 - d1;
  if (TextToInt(d) > 0) return TextToLong(d) + 1000;
  // Missing fourth and fifth characters count as code 0, so a shorter
  // designation sorts before longer ones that share its start.
  return 200000 + 128 * Code(d, 3) + Code(d, 4);
}

bool SortsAfter(const std::string& existing, const std::string& added) {
  const std::string_view e3 = std::string_view(existing).substr(0, 3);
  const std::string_view n3 = std::string_view(added).substr(0, 3);
  if (e3 > n3) return true;
  if (e3 != n3) return false;
  const int32_t keyExisting = DesignationKey(existing);
  const int32_t keyAdded = DesignationKey(added);
  if (keyExisting <= keyAdded) return false;
  if (keyAdded < 1000) return true;
  return existing > added;
}

void ScanStarDirectory(StarDirectory& dir, const std::string& folder) {
  if (!dir.empty()) return;
  dir.folder = folder;
  std::array<std::vector<std::unique_ptr<StarDirectoryEntry>>, BUCKETS> buckets;

  auto fixed = [](const char* name) {
    auto entry = std::make_unique<StarDirectoryEntry>();
    entry->name = name;
    return entry;
  };
  dir.Append(fixed("<neu>"));
  dir.Append(fixed("Sonne"));

  for (const platform::DirEntry& file : platform::ListDirectory(folder, "*.STV")) {
    // On a case-sensitive file system names come in any case; the catalogue
    // order and the picker's letter search work on upper-case names.
    std::string name = UpperAscii(file.name.substr(0, file.name.find('.')));
    if (name == "SONNE" || name.empty()) continue;
    name = LeftPart(name, ENTRY_NAME_LENGTH);
    int b = Code(name, 0) - 'A';
    if (b < 0 || b > 25) b = 26;
    auto& bucket = buckets[static_cast<std::size_t>(b)];
    auto at = bucket.begin();
    while (at != bucket.end() && !SortsAfter((*at)->name, name)) ++at;
    auto entry = std::make_unique<StarDirectoryEntry>();
    entry->name = std::move(name);
    entry->fileName = file.name;
    bucket.insert(at, std::move(entry));
  }
  for (auto& bucket : buckets) {
    for (auto& entry : bucket) dir.Append(std::move(entry));
  }
  dir.current = dir.NewEntry();
}

void ScanStarDirectory() { ScanStarDirectory(starDirectory, std::string()); }

}  // namespace brelkin
