// Sunspot relative numbers reduced between instruments: every instrument's
// mean number of spots per group is scaled up to that of the instrument that
// shows the most, so counts made with smaller instruments compare with the
// best one's.
#pragma once

#include <array>
#include <cstdint>

#include "core/stardata.h"

namespace brelkin {

// Per instrument, positions 1..9 (0 unused); valid after
// RecomputeRelativeNumbers for the records it was given.
struct InstrumentStats {
  std::array<int16_t, MAX_INSTRUMENTS + 1> instrumentUses{};
  std::array<long double, MAX_INSTRUMENTS + 1> instrumentFactor{};
};

// The program's instance, for the loaded sun file.
inline InstrumentStats instrumentStats;

// Derives every record's relativeNumber = 10 x groups + trunc(spots x factor
// of its instrument). An instrument without a mean (no records, or no spots
// in them) gets the factor 1: its counts are taken as they are. So does a
// record whose instrument number lies outside the table.
void RecomputeRelativeNumbers(SunData& sun, InstrumentStats& stats);

// The current star's sun data into instrumentStats.
void RecomputeRelativeNumbers();

}  // namespace brelkin
