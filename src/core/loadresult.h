// What a reader of the star data files did with a file, for its caller: the
// readers never stop on bad data, they report it here, and a result that
// NeedsWarning() asks for the "Warnung!" box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace brelkin {

struct LoadResult {
  bool found = false;       // the file was there and has been read
  bool unreadable = false;  // a file of that name exists but could not be read
  int64_t announced = 0;    // the count of records the file gives, unwrapped
  int32_t loaded = 0;       // records now in memory
  bool countOutOfRange = false;  // a count below 0 or above 32767
  bool truncated = false;        // records past 32767 were left in the file
  bool shortFile = false;        // the file ended early; missing lines read as empty
  bool incomplete = false;       // writing back would lose data: saving is refused

  bool NeedsWarning() const { return unreadable || countOutOfRange || truncated; }
};

// The result of a load whose file could not be read. Something of that name
// that exists but cannot be read (a folder, no permission) is `unreadable`
// and `incomplete`: it must not be replaced by what the user builds from an
// empty star.
LoadResult UnreadFileResult(const std::string& path);

// The lines of the "Warnung!" box for a load (code page 437), at most three
// of at most 38 characters.
std::vector<std::string> LoadWarningLines(const LoadResult& result);

}  // namespace brelkin
