#include "core/relative_numbers.h"

#include <algorithm>

#include "core/texts.h"

namespace brelkin {

void RecomputeRelativeNumbers(SunData& sun, InstrumentStats& stats) {
  const int count = std::clamp<int>(sun.instrumentCount, 0, MAX_INSTRUMENTS);
  stats = InstrumentStats{};
  auto inTable = [count](int instrument) { return instrument >= 1 && instrument <= count; };

  for (const SunspotRecord& r : sun.records) {
    if (!inTable(r.instrument)) continue;
    const auto i = static_cast<std::size_t>(r.instrument);
    stats.instrumentUses[i] = static_cast<int16_t>(static_cast<uint16_t>(stats.instrumentUses[i]) + 1u);
    // Records without groups count in the number of uses but add nothing.
    if (r.groups > 0) stats.instrumentFactor[i] += static_cast<long double>(r.spots) / r.groups;
  }

  long double best = 0;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i) {
    if (stats.instrumentUses[i] > 0) stats.instrumentFactor[i] /= stats.instrumentUses[i];
    best = std::max(best, stats.instrumentFactor[i]);
  }
  for (std::size_t i = 1; i <= static_cast<std::size_t>(count); ++i) {
    long double& factor = stats.instrumentFactor[i];
    factor = factor == 0 ? 1.0L : best / factor;
  }

  for (SunspotRecord& r : sun.records) {
    const long double factor =
        inTable(r.instrument) ? stats.instrumentFactor[static_cast<std::size_t>(r.instrument)] : 1.0L;
    // Trunc saturates, and the sum is kept in 16 bits as the record holds it.
    const int64_t value = int64_t{10} * r.groups + Trunc(r.spots * factor);
    r.relativeNumber = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(value)));
  }
}

void RecomputeRelativeNumbers() { RecomputeRelativeNumbers(currentStar.sun, instrumentStats); }

}  // namespace brelkin
