// The dialog of the light curve: the start date and the length of the
// window, typed on the text screen below the data sheet.
#include <cmath>
#include <string>

#include "analysis/light_curve.h"
#include "core/datetime.h"
#include "core/stardata.h"
#include "core/texts.h"
#include "core/typed_entry.h"
#include "platform/cp437.h"
#include "ui/plain_input.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

JulianDate NowJD() { return DateTextToJD(TodayText()) + TextToReal(NowText()) / 24; }

// The first estimate not before the window of the settings, else the last.
JulianDate FirstEstimateInWindow(const ObservationList& list) {
  for (const Observation& obs : list) {
    if (obs.jd >= settings.rangeFrom) return obs.jd;
  }
  return list.At(list.count())->jd;
}

// The text with its first character read as "0", as a number.
long double NumberAfterLetter(std::string text) {
  text[0] = '0';
  return TypedTextToReal(text);
}

}  // namespace

void ReadLightCurveWindow(JulianDate& start, JulianDate& end) {
  const StarRecord& star = currentStar.record;
  const ObservationList& list = currentStar.observations;
  const long double period = star.period;

  WriteAt(2, 15, "Helligkeitskurve");
  WriteAt(1, 16, "Start-Datum ? ");
  const std::string first = ReadPlainLine();
  long double span = 0;
  if (first.empty()) {
    // Without estimates no date offers itself: the window starts today.
    start = list.empty() ? DateTextToJD(TodayText()) : FirstEstimateInWindow(list);
  } else if (first[0] == 'P' || first[0] == 'p') {
    span = NumberAfterLetter(first) * period;
    start = NowJD() - span;
    const std::size_t blank = first.find(' ');
    if (blank != std::string::npos) span = TypedTextToReal(first.substr(blank + 1, 10)) * period;
  } else if (first[0] == 'T' || first[0] == 't') {
    span = NumberAfterLetter(first);
    start = NowJD() - span;
  } else {
    start = DateTextToJD(first);
  }

  if (span == 0) {
    Write("Berechnungslänge in Tagen oder Enddatum"_cp);
    NewLine();
    Write(" ? ");
    const std::string length = ReadPlainLine();
    if (length.empty() && !list.empty()) {
      const Observation* last = nullptr;
      for (int n = list.count(); n >= 1 && last == nullptr; --n) {
        if (list.At(n)->jd <= settings.rangeTo) last = list.At(n);
      }
      if (last != nullptr)
        span = last->jd - start + 1;
      else
        span = period != 0 ? period : 10;
      // A window that opens on the first estimate opens 1 % earlier, so
      // that estimate does not sit on the axis.
      if (start == list.begin()->jd) {
        start -= 0.01L * span;
        span *= 1.01L;
      }
    } else if (length.size() == 10) {
      span = DateTextToJD(length) - start;
    } else {
      span = Int(TypedTextToReal(length) + 0.5L);
    }
  }
  // Also a span that is no number at all (a date that did not parse).
  if (!(span >= 1)) span = 1;
  end = start + span;
}

}  // namespace brelkin
