// The VSNET reports: "Einzelstern-VSNET" writes the reportable estimates of
// the star in memory to NAME.lst, "Tagesliste" those of every star file in a
// date window to vsnet.lst, with the counts of positive and fainter-than
// estimates. Both files are written whole into the data directory.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/settings.h"
#include "core/stardata.h"
#include "reports/star_scan.h"

namespace brelkin {

inline constexpr const char* DAILY_LIST_FILE = "vsnet.lst";

// A visual estimate with a remark that does not begin with "_".
bool IsReportable(const Observation& obs);

// One line of a report: name, UT date with the day's fraction, brightness,
// and with `markUncertain` a ":" when the remark holds a capital I.
std::string VsnetLine(const std::string& name, const Observation& obs, bool markUncertain);

// The daily list's form of a star name: in capitals, and with a blank the
// three characters after it before the part in front ("R And" -> "ANDR").
std::string VsnetDailyName(const std::string& name);

// The two empty lines and the two lines that name the observer.
std::string VsnetTrailer();

// The contents of the single-star report for a star's estimates.
std::string SingleStarReport(const std::string& name, const ObservationList& list);

struct DailyList {
  std::string data;  // the contents of vsnet.lst
  int32_t positiveCount = 0;  // estimates written with a brightness
  int32_t negativeCount = 0;  // fainter-than estimates written
  SkippedStarFiles skipped;
};

// The daily list of every star file with an order code, estimates from
// dayStart to dayEnd (both included); `mark` is called after every tenth line.
DailyList BuildDailyList(JulianDate dayStart, JulianDate dayEnd, const std::function<void()>& mark);

void WriteSingleStarReport();
void WriteDailyList();

}  // namespace brelkin
