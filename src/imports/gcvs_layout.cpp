#include "imports/gcvs_layout.h"

#include <cstddef>

#include "core/texts.h"
#include "imports/gcvs_catalogue.h"

namespace brelkin {
namespace {

// Column ranges (1-based) of the old layout's fields.
namespace old_layout {
constexpr int RA_FIRST = 17, RA_LAST = 20;
constexpr int DEC_FIRST = 23, DEC_LAST = 25;
constexpr int TYPE_FIRST = 65, TYPE_LAST = 73;
constexpr int MAX_MAG_FIRST = 75, MAX_MAG_LAST = 81;
constexpr int MIN_MAG_FIRST = 83, MIN_MAG_LAST = 88;
constexpr int EPOCH_FIRST = 94, EPOCH_LAST = 107;
constexpr int PERIOD_FIRST = 117, PERIOD_LAST = 132;
constexpr int DURATION_FIRST = 136, DURATION_LAST = 138;
constexpr int SPECTRUM_FIRST = 141, SPECTRUM_LAST = 142;
}  // namespace old_layout

// Column ranges (1-based) of the GCVS 5.1 layout. The marks beside the
// numbers (limits "<" ">", uncertainty ":", notes) have columns of their
// own, so the number columns hold the plain numbers.
namespace gcvs5 {
constexpr std::size_t FIRST_BAR = 8, SECOND_BAR = 20;
constexpr int DESIGNATION_FIRST = 9, DESIGNATION_LAST = 14;
constexpr int CONSTELLATION_FIRST = 15, CONSTELLATION_LAST = 17;
constexpr int RA_FIRST = 21, RA_LAST = 24;  // hours and minutes
constexpr int DEC_SIGN = 31;
constexpr int DEC_FIRST = 32, DEC_LAST = 33;  // degrees
constexpr int TYPE_FIRST = 42, TYPE_LAST = 51;
constexpr int MAX_MAG_FIRST = 54, MAX_MAG_LAST = 59;
constexpr int MIN_LIMIT_FIRST = 63, MIN_LIMIT_LAST = 64;  // "(" when the minimum is an amplitude
constexpr int MIN_MAG_FIRST = 65, MIN_MAG_LAST = 70;
constexpr int EPOCH_FIRST = 92, EPOCH_LAST = 102;  // Julian Day - 2400000
constexpr int PERIOD_FIRST = 112, PERIOD_LAST = 127;
constexpr int DURATION_FIRST = 132, DURATION_LAST = 134;
constexpr int SPECTRUM_FIRST = 138, SPECTRUM_LAST = 139;
}  // namespace gcvs5

constexpr int OLD_TYPE_WIDTH = old_layout::TYPE_LAST - old_layout::TYPE_FIRST + 1;
constexpr int DESIGNATION_LENGTH = 5;  // of the old layout and the search key
constexpr long REDUCED_JD_BASE = 2400000;

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

char ColumnAt(std::string_view line, int column) {
  const auto at = static_cast<std::size_t>(column - 1);
  return at < line.size() ? line[at] : ' ';
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The epoch as a full Julian Day. 2400000 is added to the whole days of the
// text and the result read as one number, so that it is the very value the
// old layout's full Julian Day gives ("42947.009" reads as "2442947.009").
long double FullJulianDay(const std::string& reduced) {
  long double value = 0;
  if (!ReadRealPrefix(reduced, value) || value == 0) return 0;
  std::size_t first = reduced.find_first_not_of(' ');
  std::size_t end = first;
  while (end < reduced.size() && IsDigit(reduced[end])) ++end;
  const std::string rest = reduced.substr(end);
  const bool plain = end > first && end - first <= 7 && rest.find_first_of("eE+-") == std::string::npos;
  if (!plain) return value + REDUCED_JD_BASE;
  const long whole = std::stol(reduced.substr(first, end - first)) + REDUCED_JD_BASE;
  return TextToReal(std::to_string(whole) + rest);
}

GcvsFields OldLayoutFields(const std::string& line) {
  using namespace old_layout;
  GcvsFields f;
  f.type = GcvsColumns(line, TYPE_FIRST, TYPE_LAST);
  f.orderCode = GcvsColumns(line, RA_FIRST, RA_LAST) + GcvsColumns(line, DEC_FIRST, DEC_LAST) + "*";
  f.maxMag = GcvsColumns(line, MAX_MAG_FIRST, MAX_MAG_LAST);
  f.minMag = GcvsColumns(line, MIN_MAG_FIRST, MIN_MAG_LAST);
  f.epoch = TextToReal(GcvsColumns(line, EPOCH_FIRST, EPOCH_LAST));
  f.period = GcvsColumns(line, PERIOD_FIRST, PERIOD_LAST);
  f.duration = GcvsColumns(line, DURATION_FIRST, DURATION_LAST);
  f.spectrum = GcvsColumns(line, SPECTRUM_FIRST, SPECTRUM_LAST);
  return f;
}

GcvsFields Gcvs5Fields(const std::string& line) {
  using namespace gcvs5;
  GcvsFields f;
  // As wide as the old layout's type, unless a type fills all ten columns.
  f.type = GcvsColumns(line, TYPE_FIRST, TYPE_LAST);
  if (f.type.back() == ' ') f.type.resize(OLD_TYPE_WIDTH);
  f.orderCode = GcvsColumns(line, RA_FIRST, RA_LAST) + GcvsColumns(line, DEC_SIGN, DEC_SIGN) +
                GcvsColumns(line, DEC_FIRST, DEC_LAST) + "*";
  f.maxMag = GcvsColumns(line, MAX_MAG_FIRST, MAX_MAG_LAST);
  f.minMag = GcvsColumns(line, MIN_MAG_FIRST, MIN_MAG_LAST);
  f.minIsAmplitude = GcvsColumns(line, MIN_LIMIT_FIRST, MIN_LIMIT_LAST).find('(') != std::string::npos;
  f.epoch = FullJulianDay(GcvsColumns(line, EPOCH_FIRST, EPOCH_LAST));
  f.period = GcvsColumns(line, PERIOD_FIRST, PERIOD_LAST);
  f.duration = GcvsColumns(line, DURATION_FIRST, DURATION_LAST);
  f.spectrum = GcvsColumns(line, SPECTRUM_FIRST, SPECTRUM_LAST);
  return f;
}

}  // namespace

bool IsGcvs5Line(std::string_view line) {
  return line.size() >= gcvs5::SECOND_BAR && line[gcvs5::FIRST_BAR - 1] == '|' && line[gcvs5::SECOND_BAR - 1] == '|';
}

std::string Gcvs5Constellation(std::string_view line) {
  std::string c = GcvsColumns(line, gcvs5::CONSTELLATION_FIRST, gcvs5::CONSTELLATION_LAST);
  for (char& ch : c) ch = Upper(ch);
  return c;
}

bool Gcvs5LineInConstellation(std::string_view line, std::string_view constellation) {
  constexpr int width = gcvs5::CONSTELLATION_LAST - gcvs5::CONSTELLATION_FIRST + 1;
  if (constellation.size() != static_cast<std::size_t>(width)) return false;
  for (int i = 0; i < width; ++i) {
    if (Upper(ColumnAt(line, gcvs5::CONSTELLATION_FIRST + i)) != constellation[static_cast<std::size_t>(i)]) return false;
  }
  return true;
}

unsigned char Gcvs5ConstellationLetter(std::string_view line) {
  return static_cast<unsigned char>(Upper(ColumnAt(line, gcvs5::CONSTELLATION_FIRST)));
}

std::string Gcvs5LineKey(std::string_view line) {
  std::string d = GcvsColumns(line, gcvs5::DESIGNATION_FIRST, gcvs5::DESIGNATION_LAST);
  const std::size_t first = d.find_first_not_of(' ');
  d = first == std::string::npos ? std::string() : d.substr(first, d.find_last_not_of(' ') - first + 1);
  for (char& ch : d) ch = Upper(ch);
  // The two-letter Greek letters are written with a point ("mu.", "nu.",
  // "pi."); typed names and the old layout have none.
  if (d.size() > 1 && d.back() == '.') d.pop_back();
  // Numbered variables have four digits ("V0335"); the old layout writes
  // V1 to V999 with the number right-aligned behind the "V" ("V 335").
  if (d.size() > 1 && d[0] == 'V' && d.find_first_not_of("0123456789", 1) == std::string::npos) {
    const std::size_t digits = d.find_first_not_of('0', 1);
    const std::string number = digits == std::string::npos ? std::string() : d.substr(digits);
    if (!number.empty() && number.size() <= 3) d = "V" + Blanks(DESIGNATION_LENGTH - 1 - static_cast<int>(number.size())) + number;
  }
  if (d.size() < static_cast<std::size_t>(DESIGNATION_LENGTH)) d += Blanks(DESIGNATION_LENGTH - static_cast<int>(d.size()));
  return d + Gcvs5Constellation(line);
}

GcvsFields ReadGcvsFields(const std::string& line) {
  return IsGcvs5Line(line) ? Gcvs5Fields(line) : OldLayoutFields(line);
}

}  // namespace brelkin
