#include "core/brightness_entry.h"

#include <algorithm>
#include <cstdint>

#include "core/stardata.h"
#include "core/texts.h"
#include "core/typed_entry.h"

namespace brelkin {
namespace {

int32_t Hundredths(long double value) {
  // Truncating value x 100 + 0.5 would round -1.46 to -1.45.
  return value < 0 ? -Trunc(-value * 100 + 0.5L) : Trunc(value * 100 + 0.5L);
}

int16_t Clamped(int32_t value, int32_t low, int32_t high) {
  return static_cast<int16_t>(std::clamp(value, low, high));
}

}  // namespace

int16_t RoundedHundredths(long double value) { return Clamped(Hundredths(value), INT16_MIN, INT16_MAX); }

int16_t BrightnessFromEntry(const std::string& text) {
  if (!text.empty() && text[0] == '<') {
    const int32_t limit = Hundredths(TextToReal(text.substr(1)));
    return static_cast<int16_t>(Clamped(limit, 0, INT16_MAX - FAINTER_OFFSET) + FAINTER_OFFSET);
  }
  return Clamped(Hundredths(TextToReal(text)), INT16_MIN, FAINTER_OFFSET - 1);
}

bool ReadTypedBrightness(const std::string& text, int16_t& mag) {
  const bool fainter = !text.empty() && text[0] == '<';
  long double value = 0;
  if (!ReadTypedNumber(fainter ? text.substr(1) : text, BRIGHTNESS_RANGE, value)) return false;
  if (fainter) {
    mag = static_cast<int16_t>(Clamped(Hundredths(value), 0, INT16_MAX - FAINTER_OFFSET) + FAINTER_OFFSET);
  } else {
    mag = static_cast<int16_t>(Hundredths(value));
  }
  return true;
}

std::string BrightnessEntryText(int16_t mag) {
  if (mag >= FAINTER_OFFSET) return "<" + RealText((mag - FAINTER_OFFSET) * 0.01L, 5, 2);
  return RealText(mag * 0.01L, 5, 2);
}

}  // namespace brelkin
