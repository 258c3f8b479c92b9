// The sun file reader and the relative numbers over arbitrary bytes: no
// crash, no undefined behaviour, the table limits hold, and a load and save
// cycle is stable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/sunfile.h"
#include "core/relative_numbers.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace brelkin;
  using fuzz::Check;
  const std::string_view text = fuzz::InputText(data, size);

  SunData sun;
  const LoadResult result = ParseSunFile(text, sun);
  Check(sun.recordCount() <= MAX_OBSERVATIONS && result.loaded == sun.recordCount());
  Check(sun.instrumentCount >= 0 && sun.instrumentCount <= MAX_INSTRUMENTS);
  Check(sun.surplusInstruments.empty() || sun.instrumentCount == MAX_INSTRUMENTS);
  for (const std::string& name : sun.instruments) Check(name.size() <= INSTRUMENT_LENGTH);
  InstrumentStats stats;
  RecomputeRelativeNumbers(sun, stats);

  const std::string written = FormatSunFile(sun);
  SunData again;
  const LoadResult reread = ParseSunFile(written, again);
  Check(!reread.NeedsWarning() && !reread.shortFile);
  Check(again.records.size() == sun.records.size());
  Check(FormatSunFile(again) == written);
  return 0;
}
