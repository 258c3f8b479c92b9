// The two layouts of catalogue lines and where each holds its fields. The
// old layout: blank-separated fixed columns, the key "R    AND" in columns
// 8-15. The GCVS 5.1 layout of "gcvs5.txt": fixed columns separated by "|",
// the designation as "R     And" in columns 9-17, the epoch as Julian Day
// minus 2400000, a minimum that may be an amplitude. A catalogue file may
// hold either, or both: every line is told apart on its own.
#pragma once

#include <string>
#include <string_view>

namespace brelkin {

// True for a line of the GCVS 5.1 layout: "|" in columns 8 and 20, where an
// old line holds the first character of the designation and a blank
// inside the position.
bool IsGcvs5Line(std::string_view line);

// Of a GCVS 5.1 line: the key in the old layout's form ("V0335 Cyg" gives
// "V 335CYG", "mu.   Cep" gives "MU   CEP"); 9 characters, which match no
// search key, when the designation fills all six of its columns.
std::string Gcvs5LineKey(std::string_view line);
// The constellation (columns 15-17) in capitals, as the old layout has it.
std::string Gcvs5Constellation(std::string_view line);
// The same test as comparing Gcvs5Constellation, without building it.
bool Gcvs5LineInConstellation(std::string_view line, std::string_view constellation);
// The constellation's first letter in capitals (blank on a short line).
unsigned char Gcvs5ConstellationLetter(std::string_view line);

// The catalogue fields of a line, as texts to be read by the filling rules;
// the same for a star in either layout where both hold the same values.
struct GcvsFields {
  std::string type;          // 9 characters; 10 when a GCVS 5.1 type fills its column
  std::string orderCode;     // hours and minutes, sign and degrees of the position, "*"
  std::string maxMag, minMag;
  bool minIsAmplitude = false;  // minMag holds the amplitude, to be added to maxMag
  long double epoch = 0;     // Julian Day; 0 when the line has none
  std::string period, duration, spectrum;
};
GcvsFields ReadGcvsFields(const std::string& line);

}  // namespace brelkin
