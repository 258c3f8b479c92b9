// The GCVS catalogue file as the lookup reads it: one star a line in fixed
// columns, lines ordered so that the first letter of the constellation never
// decreases. Offers the line reader, the 8-character search keys built from a
// typed star name or a star file name, the tests of the search loop and the
// rules that turn a catalogue line into a star's catalogue data. Columns are
// 1-based; a line shorter than a column reads blanks there.
#pragma once

#include <cstdint>
#include <istream>
#include <string>

#include "core/stardata.h"

namespace brelkin {

// Characters of a catalogue line that are kept; the rest of a longer line is
// skipped.
constexpr int GCVS_LINE_LENGTH = 180;
// Designation (5, blank-padded) and constellation (3): the search key.
constexpr int GCVS_KEY_LENGTH = 8;

// Reads catalogue lines from a stream: up to the next LF, a CR before it
// dropped, at most GCVS_LINE_LENGTH characters kept. Any byte is taken as it
// is; a line without LF at the end of the file still counts.
class GcvsLineReader {
 public:
  explicit GcvsLineReader(std::istream& in) : in_(in) {}
  // False (and `line` empty) when the file is at its end.
  bool Next(std::string& line);

 private:
  std::istream& in_;
};

// Columns from..to of a line, blank-padded where the line is shorter.
std::string GcvsColumns(const std::string& line, int from, int to);

// Columns 8-15: designation and constellation, compared with the key.
std::string GcvsLineKey(const std::string& line);
// Columns 13-15: the constellation.
std::string GcvsConstellation(const std::string& line);
// True when the line lies past the constellations that can hold `key`: its
// column 13 is greater (by code) than the key's first constellation letter.
bool GcvsSearchPassed(const std::string& line, const std::string& key);

// The key of a typed star name ("R And", "V335 Cyg", "V1500 Cyg"): upper-cased
// designation padded to 5 characters, then the 3 characters after the first
// blank. Numbered stars V1 to V999 have their number right-aligned behind the
// "V" ("V 335CYG", "V  12CYG"), as the catalogue writes them. A name without
// a blank, or with a designation longer than 5, gives a key that is not 8
// characters long and so matches no line.
std::string GcvsKeyFromName(const std::string& typedName);

// The key of a star file name, constellation first ("CYGRS" gives
// "RS   CYG", "CYGV335" gives "V 335CYG", "CYGV1500" gives "V1500CYG").
std::string GcvsKeyFromFileName(const std::string& fileName);

// Copies the catalogue data of a line into `star`: type, position code,
// period (negative for nova-like types without a period), epoch of maximum
// (the default epoch when the line has none), brightness at maximum and
// minimum in rounded hundredths, spectral class and the phases from the rise
// or eclipse duration. Name, chart, distance, web flag and estimates stay.
void FillFromGcvsLine(const std::string& line, StarRecord& star);

}  // namespace brelkin
