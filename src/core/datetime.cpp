#include "core/datetime.h"

#include "core/texts.h"
#include "platform/clock.h"

namespace brelkin {
namespace {

struct TimeZone {
  const char* name;
  long double offset;  // days; local time = UT + offset
};

constexpr TimeZone kTimeZones[TIME_ZONE_COUNT] = {
    {"UT", 0.0L},         {"MEZ", 1.0L / 24},  {"MESZ", 2.0L / 24}, {"OEZ", 2.0L / 24},
    {"EST", -5.0L / 24},  {"CST", -0.25L},     {"MST", -7.0L / 24}, {"PST", -8.0L / 24},
};

// A zone value outside the table (a damaged setting) is taken as UT, name and
// offset alike, so that what is shown and what is computed agree.
const TimeZone& ZoneOf(int zone) {
  if (zone < 0 || zone >= TIME_ZONE_COUNT) return kTimeZones[0];
  return kTimeZones[zone];
}

long double CurrentOffset() { return ZoneOf(settings.timeZone).offset; }

// The character at position `pos` (1-based), or 0 beyond the text.
char At(const std::string& s, int pos) {
  if (pos < 1 || static_cast<std::size_t>(pos) > s.size()) return '\0';
  return s[static_cast<std::size_t>(pos - 1)];
}

int16_t ToInt16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v))); }

}  // namespace

const char* TimeZoneNameOf(int zone) { return ZoneOf(zone).name; }

long double TimeZoneOffset(int zone) { return ZoneOf(zone).offset; }

std::string TimeZoneName() { return TimeZoneNameOf(settings.timeZone); }

JulianDate DateTextToJD(const std::string& text) {
  std::string s = LeftPart(text, 255);  // texts hold at most 255 characters
  if (s.size() < 10) return 0;
  // Blank-padded fields (" 5.15", " 3. 8.1997") read as zero-padded ones.
  for (char& c : s) {
    if (c == ' ') c = '0';
  }
  long double year;
  long double month;
  long double day;
  if (At(s, 5) == '/') {
    year = TextToInt(MidPart(s, 1, 4));
    month = TextToInt(MidPart(s, 6, 2));
    day = TextToInt(MidPart(s, 9, 2));
  } else {
    day = TextToInt(MidPart(s, 1, 2));
    month = TextToInt(MidPart(s, 4, 2));
    year = TextToInt(MidPart(s, 7, 4));
  }
  if (month <= 2) {
    year = year - 1;
    month = month + 12;
  }
  // Before 15 October 1582 the Julian calendar holds. The date is compared
  // as a whole (year, then month, then day), so that the second half of a
  // month before the reform is Julian as well.
  long double b;
  if (year < 1582 || (year == 1582 && (month < 10 || (month == 10 && day < 15)))) {
    b = -2;
  } else {
    b = Int(year * 0.0025L) - Int(year * 0.01L);
  }
  JulianDate jd = Int(365.25L * year) + Int(30.6001L * (month + 1)) + b + 1720996.5L + day;

  const char separator = At(s, 11);
  const int length = static_cast<int>(s.size());
  if (separator == '~' || separator == ',') {
    // hh.mm: the digits after the point are minutes.
    const long double t = TextToReal(RightPart(s, length - 11));
    jd = jd + (Trunc(t) + FracPart(t) * 10 / 6) / 24;
  } else if (separator == '.') {
    // .ddd: a fraction of the day.
    jd = jd + TextToReal(RightPart(s, length - 10));
  }
  // A bare date is local midnight, so the zone applies to it too.
  return jd - CurrentOffset();
}

std::string JDToDateText(JulianDate jd) {
  // 0.000006 day (about half a second) keeps a value stored as 20.30h from
  // showing as 20.29h.
  const long double j = jd + CurrentOffset() + 0.000006L;
  const long double z = Int(j + 0.5L);
  long double b;
  if (z < 2299161) {
    b = z + 1524;
  } else {
    const long double a = Int((z - 1867216.25L) / 36524.25L);
    b = z + a - Int(a * 0.25L) + 1525;
  }
  const long double c = Int((b - 122.1L) / 365.25L);
  const long double d = Int(365.25L * c);
  const long double e = Int((b - d) / 30.6001L);
  const long double day = b - d - Int(30.6001L * e) + FracPart(j + 0.5L);
  const long double month = Int(e - 1 - Int(e / 14) * 12);
  const long double year = c - 4715 - Int((month + 7.000001L) * 0.1L);
  const long double hours = FracPart(day) * 24 + 0.005L;
  return IntTextZero(ToInt16(Trunc(day)), 2) + "." + IntTextZero(ToInt16(Trunc(month)), 2) + "." +
         IntTextZero(ToInt16(Trunc(year)), 4) + ", " + IntTextRight(ToInt16(Trunc(hours)), 2) + "." +
         IntTextZero(ToInt16(Trunc(FracPart(hours) * 60)), 2) + "h";
}

std::string FormatDate(JulianDate jd) {
  switch (settings.dateDisplayMode) {
    case 1: {
      // The day fraction comes from the hour and minute shown, so it is
      // local time like the date.
      const std::string t = LeftPart(JDToDateText(jd), 20);
      long double h = TextToReal(MidPart(t, 13, 2)) + TextToReal(MidPart(t, 16, 2)) / 60;
      // The last seconds of a day show as 24.00h; as a fraction that would
      // read .000 of the same day, a whole day early.
      if (h >= 24) h = 23 + 59.0L / 60;
      return MidPart(t, 7, 4) + "/" + MidPart(t, 4, 2) + "/" + MidPart(t, 1, 2) + MidPart(RealText(h / 24, 1, 3), 2, 4);
    }
    case 2:
      return RealText(jd + CurrentOffset(), 7, 3);
    default:
      return JDToDateText(jd);
  }
}

JulianDate EntryTextToJD(const std::string& text) {
  if (At(text, 3) == '.' || At(text, 5) == '/') return DateTextToJD(text);
  // A shortened Julian Day such as 50663.354.
  if (At(text, 6) == '.') return TextToReal(text) + 2400000;
  return TextToReal(text);
}

void ResetDateWindow() {
  settings.rangeFrom = DateTextToJD("01.01.1700");
  settings.rangeTo = DateTextToJD("01.01.2100");
}

std::string TodayText() {
  const platform::LocalTime now = platform::Now();
  return IntTextZero(ToInt16(now.day), 2) + "." + IntTextZero(ToInt16(now.month), 2) + "." +
         IntText(ToInt16(now.year));
}

std::string NowText() {
  const platform::LocalTime now = platform::Now();
  return IntTextZero(ToInt16(now.hour), 2) + ":" + IntTextZero(ToInt16(now.minute), 2) + ":" +
         IntTextZero(ToInt16(now.second), 2);
}

}  // namespace brelkin
