#include "core/typed_entry.h"

#include <algorithm>
#include <cmath>

#include "core/datetime.h"
#include "core/texts.h"

namespace brelkin {
namespace {

// Julian Days of 01.01.0001 and 01.01.10000, 0 h UT: the four-digit years.
constexpr long double FIRST_JD = 1721423.5L;
constexpr long double END_JD = 5373484.5L;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool InRange(long double value, NumberRange range) {
  return std::isfinite(value) && value >= range.low && value <= range.high;
}

// Blanks in front of the digits are padding; at least one digit.
bool ReadField(const std::string& s, std::size_t pos, std::size_t length, int& value) {
  value = 0;
  std::size_t i = pos;
  const std::size_t end = pos + length;
  while (i < end && s[i] == ' ') ++i;
  if (i == end) return false;
  for (; i < end; ++i) {
    if (!IsDigit(s[i])) return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

// Digits only, blanks read as zeros (as DateTextToJD reads them); may be empty.
bool DigitsOrBlanks(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return IsDigit(c) || c == ' '; });
}

bool IsLeapYear(int year) {
  // Up to 1582 the program reckons in the Julian calendar.
  if (year <= 1582) return year % 4 == 0;
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, int year) {
  static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  return DAYS[month - 1];
}

// ",hh.mm" or "~hh.mm": the one or two digits after the point are minutes
// ("20.3" is 20 h 30 min). A missing time is midnight; the "h" of the date display may
// follow. Blanks read as zeros, as DateTextToJD reads them.
bool IsTimeText(std::string t) {
  if (!t.empty() && t.back() == 'h') t.pop_back();
  std::replace(t.begin(), t.end(), ' ', '0');
  const std::size_t point = t.find('.');
  const std::string hours = t.substr(0, point);
  const std::string minutes = point == std::string::npos ? std::string() : t.substr(point + 1);
  if (!DigitsOrBlanks(hours) || !DigitsOrBlanks(minutes) || minutes.size() > 2) return false;
  long double h = 0;
  long double m = 0;
  ReadRealPrefix(hours, h);
  ReadRealPrefix("0." + minutes, m);
  return h < 24 && m * 100 < 60;
}

}  // namespace

bool ReadTypedNumber(const std::string& text, NumberRange range, long double& value) {
  std::string t = text;
  std::replace(t.begin(), t.end(), ',', '.');
  long double read = 0;
  if (!ReadRealPrefix(t, read) || !InRange(read, range)) return false;
  value = read;
  return true;
}

long double TypedTextToReal(const std::string& text) {
  std::string t = text;
  std::replace(t.begin(), t.end(), ',', '.');
  return TextToReal(t);
}

bool ReadTypedCount(const std::string& text, NumberRange range, int32_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long double read = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) read = read * 10 + (text[i] - '0');
  if (negative) read = -read;
  if (!InRange(read, range)) return false;
  value = static_cast<int32_t>(read);
  return true;
}

bool IsCalendarDateText(const std::string& text) {
  const std::string s = WithoutTrailingBlanks(text);
  if (s.size() < 10) return false;
  int day = 0;
  int month = 0;
  int year = 0;
  bool fields = false;
  if (s[4] == '/') {
    fields = s[7] == '/' && ReadField(s, 0, 4, year) && ReadField(s, 5, 2, month) && ReadField(s, 8, 2, day);
  } else if (s[2] == '.') {
    fields = s[5] == '.' && ReadField(s, 0, 2, day) && ReadField(s, 3, 2, month) && ReadField(s, 6, 4, year);
  }
  if (!fields || year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year)) return false;
  // The Gregorian calendar follows 04.10.1582 with 15.10.1582.
  if (year == 1582 && month == 10 && day > 4 && day < 15) return false;

  const std::string rest = s.substr(10);
  if (rest.empty()) return true;
  if (rest[0] == ',' || rest[0] == '~') return IsTimeText(rest.substr(1));
  if (rest[0] == '.') return DigitsOrBlanks(rest.substr(1));  // a fraction of the day
  return false;
}

bool TypedDateToJD(const std::string& text, JulianDate& jd) {
  const std::string s = WithoutTrailingBlanks(text);
  if (s.size() >= 3 && (s[2] == '.' || (s.size() >= 5 && s[4] == '/'))) {
    if (!IsCalendarDateText(s)) return false;
    jd = EntryTextToJD(s);
    return true;
  }
  // A Julian Day: digits with at most one decimal mark, nothing else.
  std::string t = s;
  std::replace(t.begin(), t.end(), ',', '.');
  std::size_t start = 0;
  while (start < t.size() && t[start] == ' ') ++start;
  t = t.substr(start);
  if (t.empty() || std::count(t.begin(), t.end(), '.') > 1 ||
      !std::all_of(t.begin(), t.end(), [](char c) { return IsDigit(c) || c == '.'; }) || t == ".") {
    return false;
  }
  const JulianDate read = EntryTextToJD(t);
  if (!std::isfinite(read) || read < FIRST_JD || read >= END_JD) return false;
  jd = read;
  return true;
}

int FullYear(int twoDigitYear) { return twoDigitYear < 80 ? 2000 + twoDigitYear : 1900 + twoDigitYear; }

}  // namespace brelkin
