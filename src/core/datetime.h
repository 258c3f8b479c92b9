// Julian Days and the date texts the user sees and types, in the time zone of
// the settings; today's date and time from the clock.
#pragma once

#include <string>

#include "core/settings.h"

namespace brelkin {

constexpr int TIME_ZONE_COUNT = 8;

// Name ("UT", "MEZ", ...) and offset in days (local = UT + offset) of a zone;
// a value outside the table counts as UT.
const char* TimeZoneNameOf(int zone);
long double TimeZoneOffset(int zone);

JulianDate DateTextToJD(const std::string& text);
std::string JDToDateText(JulianDate jd);
std::string FormatDate(JulianDate jd);
JulianDate EntryTextToJD(const std::string& text);
std::string TodayText();
std::string NowText();
std::string TimeZoneName();

// The settings' date window back to 01.01.1700 .. 01.01.2100, read in the time
// zone in force: at start-up and whenever a star is loaded.
void ResetDateWindow();

}  // namespace brelkin
