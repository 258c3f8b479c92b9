// The light-curve model: the brightness a star is expected to have at a date,
// from its catalogue data (brightness at maximum and minimum, period, date of
// maximum and the four phases of its course), and the dates of its next
// maximum and minimum. A periodic star runs through maximum, decline, minimum
// and rise; a nova (negative period) rises over the week before its date of
// maximum and fades along a square root; a star without a period stays at
// its minimum. The charts, the type estimation and the reports share it.
#pragma once

#include <cstdint>

#include "core/datetime.h"
#include "core/stardata.h"

namespace brelkin {

// The values of one star that the model reads.
struct CourseData {
  int16_t maxMag = 0;  // hundredths of a magnitude
  int16_t minMag = 0;
  long double period = 0;  // days; < 0: nova fading 3 mag in -period days
  JulianDate maxDate = 0;
  int16_t phaseMax = 2;  // two-hundredths of the period
  int16_t phaseDecline = 98;
  int16_t phaseMin = 2;
  int16_t phaseRise = 98;
};

CourseData CourseOf(const StarRecord& star);

// Model brightness in hundredths of a magnitude at date `t`: of the current
// star, or of the star whose values are passed (for stars not loaded).
int16_t ModelBrightness(JulianDate t);
int16_t ModelBrightness(JulianDate t, int16_t maxMag, int16_t minMag, long double period,
                        JulianDate maxDate, int16_t phaseMax, int16_t phaseDecline,
                        int16_t phaseMin, int16_t phaseRise);
int16_t ModelBrightness(JulianDate t, const CourseData& course);

// For a periodic star: the first date at or after `t` that lies a whole
// number of periods from the date of maximum, and the middle of the nearest
// minimum phase. Of the current star, or of the star passed.
JulianDate NextMaximum(JulianDate t);
JulianDate NextMinimum(JulianDate t);
JulianDate NextMaximum(JulianDate t, const CourseData& course);
JulianDate NextMinimum(JulianDate t, const CourseData& course);

// True when bit (kind and 31) of `kinds` is set: whether the charts show an
// estimate of that kind (bit 0 unknown, bit 1 visual, bit 2 photographic).
bool KindShown(uint32_t kinds, int kind);

}  // namespace brelkin
