// The star files of the data directory: "<neu>" (no star), "Sonne" (the
// sunspot counts), then every *.STV file in catalogue order (grouped by first
// letter; within a letter by constellation and designation), scanned once at
// start-up; the new-file command links further entries in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace brelkin {

constexpr int ENTRY_NAME_LENGTH = 12;

struct StarDirectoryEntry {
  std::string name;  // file name without extension, at most 12 characters
  // The file the scan found, as stored on disk ("cygrr.stv"); empty for the
  // fixed entries and for new stars not yet saved, whose file is name + ".STV"
  // in whatever case it exists.
  std::string fileName;
};

// The entries in order; positions count from 0 ("<neu>" 0, "Sonne" 1, the
// first star file 2), as the file picker does. Entries have stable addresses
// for the life of the directory.
class StarDirectory {
 public:
  static constexpr int FIRST_STAR = 2;

  bool empty() const { return entries_.empty(); }
  int size() const { return static_cast<int>(entries_.size()); }

  // The entry at a position, or nullptr outside 0..size()-1.
  StarDirectoryEntry* At(int position) const;
  // The position of an entry, or -1 when it is not linked in.
  int PositionOf(const StarDirectoryEntry* entry) const;

  StarDirectoryEntry* NewEntry() const { return At(0); }
  StarDirectoryEntry* SunEntry() const { return At(1); }
  bool IsNew(const StarDirectoryEntry* entry) const { return entry != nullptr && entry == NewEntry(); }
  bool IsSun(const StarDirectoryEntry* entry) const { return entry != nullptr && entry == SunEntry(); }

  // The new-file command's entry: linked behind "Sonne", before the first
  // star entry whose name is greater in plain character order. Returns the
  // linked entry (the directory owns it). The directory must have been built.
  StarDirectoryEntry* Link(std::unique_ptr<StarDirectoryEntry> entry);
  StarDirectoryEntry* LinkNewEntry(const std::string& name);

  // Appends at the end; the scan builds the list with it.
  StarDirectoryEntry* Append(std::unique_ptr<StarDirectoryEntry> entry);

  void Clear();

  // The entry the commands work on: "<neu>" when no star is loaded. It may
  // point to an entry the new-file command has not linked in yet.
  StarDirectoryEntry* current = nullptr;

  // The folder the star files live in; "" is the working directory.
  std::string folder;
  // A file name joined to the folder.
  std::string PathOf(const std::string& fileName) const;

 private:
  std::vector<std::unique_ptr<StarDirectoryEntry>> entries_;
};

// The program's directory; tests reset it with `starDirectory.Clear()`.
inline StarDirectory starDirectory;

// Builds `dir` from the *.STV files (any case) of `folder` ("" = working
// directory) and makes "<neu>" current; does nothing when `dir` already has
// entries. Names are upper-cased, cut at their first "." and to 12
// characters; the sun's file is left out whatever its case.
void ScanStarDirectory(StarDirectory& dir, const std::string& folder);
void ScanStarDirectory();  // the program's directory, from the working directory

// The catalogue order of upper-cased star file names (cut to 12
// characters) given in the order the scan found them: the indices of the
// names as the directory lists them. The same order as placing each name in
// turn in front of the first entry of its letter that SortsAfter it.
std::vector<std::size_t> CatalogueOrder(const std::vector<std::string>& names);

// Sort key of the designation (characters 4 to 8) of a star file name:
// R..Z 0..8, RR..ZZ 10..90, AA..QZ 100..589, numbers 1000 and up, anything
// else 200000 and up.
int32_t DesignationKey(const std::string& name);

// True when the existing entry belongs after the new name in catalogue order.
bool SortsAfter(const std::string& existing, const std::string& added);

}  // namespace brelkin
