// Text and number helpers with the exact widths and padding of the screens,
// files and reports. Texts are code page 437 byte strings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brelkin {

std::string LeftPart(const std::string& s, int n);
std::string RightPart(const std::string& s, int n);
// The n characters from position pos (1-based); fewer at the end of s, empty
// when n <= 0 or pos lies outside s.
std::string MidPart(const std::string& s, int pos, int n);
void ReplaceRange(std::string& s, int pos, int n, const std::string& t);
std::string UpperGerman(const std::string& s);
std::string Blanks(int n);  // at most 255, the longest text
std::string WithoutTrailingBlanks(std::string s);
// s padded with blanks and cut to exactly n characters (the report columns).
std::string FixedWidth(const std::string& s, int n);

std::string IntText(int16_t i);
std::string IntTextRight(int16_t i, int w);
std::string IntTextZero(int16_t i, int w);
std::string LongText(int32_t i);
// Fixed point with d decimals (halves rounded away from zero), right-aligned in
// at least w columns, then one leading blank dropped; "NaN", "Inf", "-Inf"
// for values that are not numbers.
std::string RealText(long double x, int w, int d);
std::string RealTextAligned(long double x, int w, int d);

int16_t TextToInt(std::string_view s);
int32_t TextToLong(std::string_view s);
// The longest leading decimal number (sign, digits, point, exponent); 0 when
// there is none or it overflows the extended range.
long double TextToReal(std::string_view s);
// The same reading, saying whether there was a number: false when the text
// does not begin with one or it lies beyond the extended range (value 0).
bool ReadRealPrefix(std::string_view s, long double& value);
// 10^k for 0 <= k <= MAX_EXACT_POWER_OF_TEN, each held exactly by an
// extended real (5^27 < 2^64).
constexpr int MAX_EXACT_POWER_OF_TEN = 27;
long double ExactPowerOfTen(int k);

long double Int(long double x);      // truncation towards zero, kept as a real
int32_t Trunc(long double x);        // truncation towards zero as a 32-bit integer,
                                     // saturated at its limits; NaN gives 0
long double FracPart(long double x);
long double CyclePhase(long double x);

}  // namespace brelkin
