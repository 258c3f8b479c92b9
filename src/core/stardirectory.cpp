#include "core/stardirectory.h"

#include <algorithm>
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

// Each name is placed among those scanned before it: grouped by first
// letter, then by constellation, in front of the first entry that
// SortsAfter it. Names with a letter designation (key below 1000) are thus
// ordered by their key, equal keys in scan order, and come before every
// other designation of their constellation. The others (numbers and
// anything else) are ordered only against names that are greater both in
// key and as text; for them the order of the scan counts, so they are
// placed one by one as the scan found them, against their own
// constellation's few.
std::vector<std::size_t> CatalogueOrder(const std::vector<std::string>& names) {
  struct Sorting {
    int bucket;
    std::string_view constellation;
    bool letters;  // a letter designation
    int32_t key;
    std::size_t index;
  };
  std::vector<Sorting> sorting;
  sorting.reserve(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    int bucket = Code(name, 0) - 'A';
    if (bucket < 0 || bucket > 25) bucket = BUCKETS - 1;
    const int32_t key = DesignationKey(name);
    sorting.push_back({bucket, std::string_view(name).substr(0, 3), key < 1000, key, i});
  }
  std::stable_sort(sorting.begin(), sorting.end(), [](const Sorting& a, const Sorting& b) {
    if (a.bucket != b.bucket) return a.bucket < b.bucket;
    if (a.constellation != b.constellation) return a.constellation < b.constellation;
    if (a.letters != b.letters) return a.letters;
    return a.letters && a.key < b.key;
  });

  std::vector<std::size_t> order;
  order.reserve(names.size());
  std::vector<const Sorting*> placed;
  for (std::size_t i = 0; i < sorting.size();) {
    if (sorting[i].letters) {
      order.push_back(sorting[i++].index);
      continue;
    }
    // The other designations of one constellation, in scan order.
    placed.clear();
    std::size_t j = i;
    for (; j < sorting.size() && !sorting[j].letters && sorting[j].bucket == sorting[i].bucket &&
           sorting[j].constellation == sorting[i].constellation;
         ++j) {
      const Sorting& added = sorting[j];
      auto at = std::find_if(placed.begin(), placed.end(), [&](const Sorting* e) {
        return e->key > added.key && names[e->index] > names[added.index];
      });
      placed.insert(at, &added);
    }
    for (const Sorting* e : placed) order.push_back(e->index);
    i = j;
  }
  return order;
}

void ScanStarDirectory(StarDirectory& dir, const std::string& folder) {
  if (!dir.empty()) return;
  dir.folder = folder;

  auto fixed = [](const char* name) {
    auto entry = std::make_unique<StarDirectoryEntry>();
    entry->name = name;
    return entry;
  };
  dir.Append(fixed("<neu>"));
  dir.Append(fixed("Sonne"));

  std::vector<platform::DirEntry> files = platform::ListDirectory(folder, "*.STV");
  std::vector<std::string> names;
  std::vector<std::size_t> fileOf;  // the file each name came from
  names.reserve(files.size());
  fileOf.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::string& fileName = files[i].name;
    // On a case-sensitive file system names come in any case; the catalogue
    // order and the picker's letter search work on upper-case names.
    std::string name = UpperAscii(fileName.substr(0, fileName.find('.')));
    if (name == "SONNE" || name.empty()) continue;
    names.push_back(LeftPart(name, ENTRY_NAME_LENGTH));
    fileOf.push_back(i);
  }
  for (const std::size_t i : CatalogueOrder(names)) {
    auto entry = std::make_unique<StarDirectoryEntry>();
    entry->name = std::move(names[i]);
    entry->fileName = std::move(files[fileOf[i]].name);
    dir.Append(std::move(entry));
  }
  dir.current = dir.NewEntry();
}

void ScanStarDirectory() { ScanStarDirectory(starDirectory, std::string()); }

}  // namespace brelkin
