// The coming maxima and minima of all stars in a date window: the filter the
// maxima list's dialog fills, the events of the stars that pass it, sorted
// by star or by date, and the lines the list shows. No screen here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/stardata.h"
#include "reports/star_scan.h"

namespace brelkin {

// Past this many events the list stops and says so: a very short period over
// a long window would otherwise fill the memory.
inline constexpr std::size_t MAX_MAXIMA_EVENTS = 100000;

struct MaximaFilter {
  long double periodFrom = 0.000001L;  // days
  long double periodTo = 10000000000.0L;
  int16_t amplitudeFrom = 0;  // hundredths of a magnitude
  int16_t amplitudeTo = 9999;
  int16_t maxBrightnessLimit = 9999;
  std::string constellationFrom = "A";  // compared with the file names
  std::string constellationTo = "ZZZ";
  JulianDate dateFrom = 0;
  JulianDate dateTo = 1;
  bool sortByDate = true;
};

struct MaximaEvent {
  std::string starName;  // exactly 20 characters
  int16_t maxBrightness = 0;
  bool isMaximum = false;
  long double period = 0;
  JulianDate time = 0;
};

struct MaximaCollection {
  std::vector<MaximaEvent> events;  // in list order
  bool bounded = false;             // stopped at MAX_MAXIMA_EVENTS
  SkippedStarFiles skipped;
};

// Whether a star's catalogue data pass the filter. A star without a positive
// period never does: its events cannot be computed.
bool StarTakesPart(const StarRecord& star, const MaximaFilter& filter);

// Appends the star's minima in time order, then its maxima, inside
// [dateFrom, dateTo); false when the bound was reached first.
bool AddStarEvents(const StarRecord& star, const MaximaFilter& filter, std::vector<MaximaEvent>& events);

// Reads the star files named between the filter's constellation bounds (once
// each) and collects the events of those that pass, in list order.
MaximaCollection CollectMaximaEvents(const MaximaFilter& filter);

// The list's heading lines and the one line of an event.
std::vector<std::string> MaximaHeadingLines(const MaximaFilter& filter);
std::string MaximaEventLine(const MaximaEvent& event);
inline constexpr const char* MAXIMA_HEADER = "   Stern               MaxHell  Periode  Ereignis";

}  // namespace brelkin
