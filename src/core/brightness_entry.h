// Brightness as the user types and reads it: magnitudes with two decimals,
// stored in hundredths; "<" before the value marks a fainter-than estimate,
// stored with FAINTER_OFFSET added.
#pragma once

#include <cstdint>
#include <string>

namespace brelkin {

// value x 100 rounded to the nearest hundredth, halves away from zero (so
// that "-1.46" is -146 like "1.46" is 146), held within 16 bits.
int16_t RoundedHundredths(long double value);

// The brightness of an estimate typed as "8.5", "12.34" or "<11.2". A
// fainter-than limit is never negative; a seen brightness stays below
// FAINTER_OFFSET, so that the two kinds can never be mistaken for each
// other. Unreadable text gives 0 (or the limit 0).
int16_t BrightnessFromEntry(const std::string& text);

// The checking form of the same reading for what the user types: a comma is
// the decimal point ("7,2"), and a text that is no brightness within
// BRIGHTNESS_RANGE is refused (false, mag untouched). A fainter-than limit
// below 0 is 0.
bool ReadTypedBrightness(const std::string& text, int16_t& mag);

// The brightness of an estimate as the editor offers it: "8.50", "<11.20".
std::string BrightnessEntryText(int16_t mag);

}  // namespace brelkin
