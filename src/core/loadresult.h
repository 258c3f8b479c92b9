// What a reader of the star data files did with a file, for its caller: the
// readers never stop on bad data, they report it here, and a result that
// NeedsWarning() asks for the "Warnung!" box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brelkin {

// Largest star or sun file read: 32767 estimates take under 2 MB, so
// anything near this is no star file, and it is not read into memory.
constexpr std::size_t MAX_STAR_FILE_BYTES = std::size_t{64} << 20;

// Reals of a file that are no number ("NaN", an exponent beyond the range):
// they read as 0 and would be written back so.
struct BadNumbers {
  bool period = false;
  bool maxDate = false;
  bool distance = false;
  int32_t dates = 0;                 // estimates (or sun records) whose date is no number
  std::vector<int32_t> firstRecords;  // the first few of them, counted from 1

  bool Any() const { return period || maxDate || distance || dates > 0; }
};

struct LoadResult {
  bool found = false;       // the file was there and has been read
  bool unreadable = false;  // a file of that name exists but could not be read
  bool tooLarge = false;    // larger than MAX_STAR_FILE_BYTES: not read
  int64_t announced = 0;    // the count of records the file gives, unwrapped
  int32_t loaded = 0;       // records now in memory
  bool countOutOfRange = false;  // a count below 0 or above 32767, or too small
  bool truncated = false;        // records past 32767 were left in the file
  bool shortFile = false;        // the file ended early; missing lines read as empty
  bool headerCut = false;        // the file ended inside its header lines
  bool recordsMissing = false;   // fewer records in the file than its count says
  bool incomplete = false;       // writing back would lose data: saving is refused
  // Every estimate's date stood in the form a save writes, so saving and
  // reading the file again leaves each date as it is.
  bool datesAsWritten = true;
  BadNumbers badNumbers;

  bool NeedsWarning() const {
    return unreadable || tooLarge || countOutOfRange || truncated || headerCut || recordsMissing ||
           badNumbers.Any();
  }
};

// The result of a load whose file could not be read. Something of that name
// that exists but cannot be read (a folder, a device, no permission, a file
// too large) is `unreadable` and `incomplete`: it must not be replaced by
// what the user builds from an empty star.
LoadResult UnreadFileResult(const std::string& path);

// Reads a star or sun file into `data` through the bounded read of the file
// layer. False with `result` filled in when it could not be read.
bool ReadStarDataFile(const std::string& path, std::string& data, LoadResult& result);

// The lines of the "Warnung!" box for a load (code page 437), each of at most
// 38 characters.
std::vector<std::string> LoadWarningLines(const LoadResult& result);

}  // namespace brelkin
