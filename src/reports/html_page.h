// The web page of coming maxima, vs_lp.html, and its plain-text companion
// vs_lp.txt: the stars marked for the page whose next maximum falls into a
// window of weeks around today or that are bright enough now, each with the
// month of that maximum and the observer's weekly means of the last weeks.
// The page is framed by the user's head.html and tail.html. This module
// builds the texts; the command (reports/html_command.h) asks for the values
// and writes the files.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings.h"
#include "core/stardata.h"

namespace brelkin {

// The statistics hold at most this many weekly columns.
constexpr int MAX_STAT_WEEKS = 11;

struct HtmlPageValues {
  JulianDate today = 0;           // today at 0 h local time, in UT
  JulianDate maxWindowStart = 0;  // next maxima are looked for from here
  JulianDate maxWindowEnd = 0;    // ... to here
  int statWeeks = 4;              // weekly columns, 0..MAX_STAT_WEEKS
  int16_t limitMag = 1000;        // hundredths; 9999 for no limit
  std::string todayText;          // "03.08.1997"
  std::string clockText;          // "20:30"
};

// The values of the dialog's texts: weeks before and after today (reals),
// the statistics weeks, the limiting magnitude in whole magnitudes (0 = no
// limit). today, todayText and clockText come from the clock.
HtmlPageValues MakeHtmlPageValues(long double weeksBefore, long double weeksAfter, int statWeeks, int limit);

// The first day of the statistics: the Sunday among the seven days that
// follow today - 7 x statWeeks, so every column begins on a Sunday and the
// last one holds today.
JulianDate StatisticsStart(JulianDate today, int statWeeks);

class HtmlPageBuilder {
 public:
  // Starts both texts; `head` is the contents of head.html.
  HtmlPageBuilder(const HtmlPageValues& values, std::string_view head);

  // Adds the star's row when it qualifies; `fileName` is its directory name
  // (it places the constellation anchors). Stars come in directory order.
  // Returns true when a row was written.
  bool AddStar(const std::string& fileName, const StarRecord& star, const ObservationList& list);

  // Closes the page with the contents of tail.html, or with "</BODY>" and
  // "</HTML>" when there is no tail (`hasTail` false).
  void Finish(std::string_view tail, bool hasTail);

  const std::string& html() const { return html_; }
  const std::string& text() const { return text_; }

 private:
  HtmlPageValues values_;
  JulianDate statStart_ = 0;
  std::size_t nextKey_ = 1;  // the first key's anchor stands before the table
  std::string html_;
  std::string text_;
};

}  // namespace brelkin
