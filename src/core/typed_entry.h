// Numbers and dates as the observer types them into an entry, checked before
// anything is stored: a text that is no number, a number out of its range or
// a date that is not in the calendar is refused (false), so that the entry can
// say so and ask again. Star files and imports keep their own, lenient
// reading (TextToReal, DateTextToJD).
#pragma once

#include <cstdint>
#include <string>

#include "core/settings.h"

namespace brelkin {

struct NumberRange {
  long double low;
  long double high;
};

// The ranges the entries accept (both ends included).
inline constexpr NumberRange BRIGHTNESS_RANGE{-10, 30};       // mag
inline constexpr NumberRange PERIOD_RANGE{-99999, 99999};     // days; negative for a nova
inline constexpr NumberRange DISTANCE_RANGE{0, 999999};       // light years
inline constexpr NumberRange SUNSPOT_GROUP_RANGE{0, 99};
inline constexpr NumberRange SUNSPOT_SPOT_RANGE{0, 999};

// A decimal number at the start of the text (after blanks), with a point or
// a comma as the decimal mark ("7,2" is 7.2); text after the number is left
// to the caller (a unit such as "p" for parsecs). False for a text that does
// not begin with a number and for a number outside the range.
bool ReadTypedNumber(const std::string& text, NumberRange range, long double& value);

// TextToReal for a number field of a dialog that takes what it can read:
// a comma is the decimal point ("0,6" is 0.6), nothing is refused.
long double TypedTextToReal(const std::string& text);

// A count as TextToInt reads it (a text without digits is 0), but refused
// when it is negative or beyond the range instead of wrapping around.
bool ReadTypedCount(const std::string& text, NumberRange range, int32_t& value);

// True when the text is a calendar date in one of the typed forms
// DD.MM.YYYY or YYYY/MM/DD (blank-padded fields allowed), optionally
// followed by a time ",hh.mm" or "~hh.mm" (hours 0..23, minutes 0..59; the
// "h" the date display puts behind it allowed) or a day fraction ".ddd".
bool IsCalendarDateText(const std::string& text);

// The checking form of EntryTextToJD for a typed date: a calendar date as
// above, or a Julian Day (full, or shortened by 2400000 as "50663.354") of
// the years 1 to 9999. Trailing blanks are ignored.
bool TypedDateToJD(const std::string& text, JulianDate& jd);

// A two-digit year as a user gives it: 00..79 are 2000..2079, 80..99 are
// 1980..1999.
int FullYear(int twoDigitYear);

}  // namespace brelkin
