// Number texts from files and typing: the readers, and the fixed-point texts
// of what they read at several widths.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/brightness_entry.h"
#include "core/texts.h"
#include "core/typed_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brelkin;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const int16_t i = TextToInt(text);
  const int32_t l = TextToLong(text);
  const long double x = TextToReal(text);
  // Width and decimals come from the first bytes, as a caller's would vary.
  const int w = size > 0 ? static_cast<int8_t>(data[0]) : 7;
  const int d = size > 1 ? static_cast<int8_t>(data[1]) % 24 : 2;
  const std::string texts[] = {
      IntText(i), IntTextRight(i, w), IntTextZero(i, w), LongText(l),
      RealText(x, w, d), RealText(x, 7, 3), RealText(x, 0, 0), RealTextAligned(x, w, d),
      RealTextAligned(x, 2, 2), RealText(l, w, d), UpperGerman(text),
  };
  for (const std::string& t : texts) {
    if (t.size() > 255 && t.size() > text.size()) __builtin_trap();
  }
  // A number shown with decimals reads back as the number it shows.
  const std::string shown = RealText(x, 1, 3);
  if (shown != "NaN" && shown != "Inf" && shown != "-Inf" && shown.size() < 200 && x < 1e15L && x > -1e15L) {
    const long double back = TextToReal(shown);
    const long double diff = back - x;
    const long double bound = 0.0005L + (x < 0 ? -x : x) * 1e-18L + 1e-15L;
    if (diff > bound || diff < -bound) __builtin_trap();
  }
  // The checking forms of typed numbers take only finite values in range.
  long double typed = 0;
  if (ReadTypedNumber(text, PERIOD_RANGE, typed) && !(typed >= PERIOD_RANGE.low && typed <= PERIOD_RANGE.high)) {
    __builtin_trap();
  }
  int32_t count = 0;
  if (ReadTypedCount(text, SUNSPOT_SPOT_RANGE, count) && (count < 0 || count > SUNSPOT_SPOT_RANGE.high)) {
    __builtin_trap();
  }
  int16_t mag = 0;
  if (ReadTypedBrightness(text, mag) && mag > 3000 && mag < 10000) __builtin_trap();
  TypedTextToReal(text);
  Trunc(x);
  CyclePhase(x);
  FracPart(x);
  std::string s = text;
  ReplaceRange(s, w, d, "xy");
  LeftPart(text, w);
  RightPart(text, w);
  return 0;
}
