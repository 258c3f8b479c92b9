#include "reports/maxima_events.h"

#include <algorithm>

#include "core/datetime.h"
#include "core/light_curve_model.h"
#include "core/stardirectory.h"
#include "core/texts.h"

namespace brelkin {
namespace {

// A star whose maximum phase takes more than a quarter of its period has no
// maximum worth a date, only its minima.
constexpr int16_t LONGEST_LISTED_MAXIMUM_PHASE = 50;

bool AddPass(const StarRecord& star, bool maxima, JulianDate t, const MaximaFilter& filter,
             std::vector<MaximaEvent>& events) {
  const std::string name = LeftPart(star.name + Blanks(20), 20);
  for (; t < filter.dateTo; t += star.period) {
    if (events.size() >= MAX_MAXIMA_EVENTS) return false;
    events.push_back({name, star.maxMag, maxima, star.period, t});
  }
  return true;
}

}  // namespace

bool StarTakesPart(const StarRecord& star, const MaximaFilter& filter) {
  const int amplitude = star.minMag - star.maxMag;
  return star.period > 0 && star.period >= filter.periodFrom && star.period <= filter.periodTo &&
         star.maxMag <= filter.maxBrightnessLimit && amplitude >= filter.amplitudeFrom &&
         amplitude <= filter.amplitudeTo;
}

bool AddStarEvents(const StarRecord& star, const MaximaFilter& filter, std::vector<MaximaEvent>& events) {
  const CourseData course = CourseOf(star);
  if (!AddPass(star, false, NextMinimum(filter.dateFrom, course), filter, events)) return false;
  if (star.phaseMax > LONGEST_LISTED_MAXIMUM_PHASE) return true;
  return AddPass(star, true, NextMaximum(filter.dateFrom, course), filter, events);
}

MaximaCollection CollectMaximaEvents(const MaximaFilter& filter) {
  MaximaCollection result;
  StarRecord star;
  int position = StarDirectory::FIRST_STAR;
  for (const StarDirectoryEntry* entry; (entry = starDirectory.At(position)) != nullptr; ++position) {
    if (filter.constellationFrom > entry->name) continue;
    if (entry->name > filter.constellationTo) break;
    if (!ReadReportStar(starDirectory, *entry, star, nullptr, result.skipped)) continue;
    if (!StarTakesPart(star, filter)) continue;
    if (!AddStarEvents(star, filter, result.events)) {
      result.bounded = true;
      break;
    }
  }
  // Events of equal time keep the order in which they were made.
  if (filter.sortByDate) {
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const MaximaEvent& a, const MaximaEvent& b) { return a.time < b.time; });
  }
  return result;
}

std::vector<std::string> MaximaHeadingLines(const MaximaFilter& filter) {
  return {"Periode: " + RealText(filter.periodFrom, 5, 1) + " bis " + RealText(filter.periodTo, 5, 1) + " Tage",
          "Amplitude: " + RealText(filter.amplitudeFrom / 100.0L, 5, 2) + " bis " +
              RealText(filter.amplitudeTo / 100.0L, 5, 2) + "mag",
          "", MAXIMA_HEADER};
}

std::string MaximaEventLine(const MaximaEvent& event) {
  return event.starName + "  " + RealTextAligned(event.maxBrightness / 100.0L, 4, 2) + "   " +
         RealTextAligned(event.period, 4, 1) + "   " + (event.isMaximum ? "MAX" : "min") + ": " +
         FormatDate(event.time);
}

}  // namespace brelkin
