// "Monatsliste": one calendar month of the observer's visual estimates from
// all star files. Either printed on the BAV's monthly report form (with the
// insets of the form, a test page, and on request the AFOEV and AAVSO report
// files in the data directory), or listed star by star through the report
// pager, on the screen or the printer as the settings say.
#pragma once

#include <functional>
#include <string>

#include "reports/monthly_data.h"

namespace brelkin {

// The list's lines of one star: its two heading lines, then one line per
// estimate.
std::string MonthListHeading1(const StarRecord& star);
std::string MonthListHeading2(const StarRecord& star);
std::string MonthListLine(const Observation& obs);

// Writes the month's stars through the pager (PagerBegin and PagerEnd are the
// caller's). A star's heading never stands on the last two lines of a page.
// `onStar` is told each star as its lines begin.
void PageMonthList(const MonthData& data, const std::function<void(const StarRecord&)>& onStar = {});

void MonthlyList();

}  // namespace brelkin
