#include "core/light_curve_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/texts.h"

namespace brelkin {
namespace {

// trunc of a real that may lie far beyond any brightness (a nova of a tiny
// fading time long after its maximum): cut to a range that no 16-bit result
// can leave, so that the conversion to an integer stays defined.
int TruncatedBounded(long double value) {
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::trunc(std::clamp(value, -1.0e6L, 1.0e6L)));
}

int16_t PeriodicBrightness(JulianDate t, const CourseData& c) {
  const long double f = CyclePhase((t - c.maxDate) / c.period) * 200 - c.phaseMax * 0.5L;
  // A date or period so far out that no phase can be told: the star is
  // taken at its minimum, as with no course at all.
  if (!std::isfinite(f)) return c.minMag;
  const int range = c.minMag - c.maxMag;
  if (f < 0) return c.maxMag;
  if (f > c.phaseDecline + c.phaseMin + c.phaseRise) return c.maxMag;
  if (f < c.phaseDecline) {
    const long double share = 0.5L - 0.5L * std::cos(std::numbers::pi_v<long double> * f / c.phaseDecline);
    return static_cast<int16_t>(c.maxMag + TruncatedBounded(range * share));
  }
  const long double g = f - c.phaseDecline;
  if (g < c.phaseMin || c.phaseRise == 0) return c.minMag;
  const long double share =
      0.5L - 0.5L * std::cos(std::numbers::pi_v<long double> * (g - c.phaseMin) / c.phaseRise);
  return static_cast<int16_t>(c.minMag - TruncatedBounded(range * share));
}

int16_t NovaBrightness(JulianDate t, const CourseData& c) {
  const long double fading = -c.period;
  if (t < c.maxDate - 7) return c.minMag;
  if (t < c.maxDate - 1) {
    const long double rise = (c.minMag - c.maxMag - 2) / 6.0L * (t - c.maxDate + 7);
    return static_cast<int16_t>(c.minMag - TruncatedBounded(rise));
  }
  if (t < c.maxDate) return static_cast<int16_t>(c.maxMag + 2);
  const int b = c.maxMag + TruncatedBounded(300 * std::sqrt((t - c.maxDate) / fading));
  return static_cast<int16_t>(std::min(b, static_cast<int>(c.minMag)));
}

}  // namespace

CourseData CourseOf(const StarRecord& star) {
  return {star.maxMag,    star.minMag,       star.period,   star.maxDate,
          star.phaseMax,  star.phaseDecline, star.phaseMin, star.phaseRise};
}

int16_t ModelBrightness(JulianDate t, const CourseData& course) {
  if (course.period > 0) return PeriodicBrightness(t, course);
  if (course.period < 0) return NovaBrightness(t, course);
  return course.minMag;
}

int16_t ModelBrightness(JulianDate t, int16_t maxMag, int16_t minMag, long double period,
                        JulianDate maxDate, int16_t phaseMax, int16_t phaseDecline,
                        int16_t phaseMin, int16_t phaseRise) {
  return ModelBrightness(t, CourseData{maxMag, minMag, period, maxDate, phaseMax, phaseDecline,
                                       phaseMin, phaseRise});
}

int16_t ModelBrightness(JulianDate t) { return ModelBrightness(t, CourseOf(currentStar.record)); }

JulianDate NextMaximum(JulianDate t, const CourseData& course) {
  return t + CyclePhase((course.maxDate - t) / course.period) * course.period;
}

JulianDate NextMinimum(JulianDate t, const CourseData& course) {
  const JulianDate m =
      NextMaximum(t, course) +
      (course.phaseMax * 0.5L + course.phaseDecline + course.phaseMin * 0.5L) * 0.005L * course.period;
  return m - course.period > t ? m - course.period : m;
}

JulianDate NextMaximum(JulianDate t) { return NextMaximum(t, CourseOf(currentStar.record)); }
JulianDate NextMinimum(JulianDate t) { return NextMinimum(t, CourseOf(currentStar.record)); }

bool KindShown(uint32_t kinds, int kind) { return (kinds >> (static_cast<unsigned>(kind) & 31u)) & 1u; }

}  // namespace brelkin
