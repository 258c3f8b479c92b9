#include "core/texts.h"

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

namespace brelkin {
namespace {

// Texts are at most 255 characters; formatting never builds longer ones.
constexpr std::size_t MAX_TEXT = 255;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr long double EXACT_POWERS[MAX_EXACT_POWER_OF_TEN + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};

// Most numbers read are plain decimals of a few digits (dates, magnitudes).
// Up to 19 digits make an exact integer and the power of ten is exact, so
// one division rounds once, just as the full decimal reader does. False,
// with nothing read, for anything else (an exponent, more digits, no digit,
// blanks after a minus sign): the full reader takes those.
bool ReadPlainDecimal(std::string_view s, long double& value) {
  std::size_t i = 0;
  const bool negative = !s.empty() && s[0] == '-';
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) ++i;
  uint64_t whole = 0;
  int digits = 0;
  int decimals = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i, ++digits) whole = whole * 10 + static_cast<uint64_t>(s[i] - '0');
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && IsDigit(s[i]); ++i, ++digits, ++decimals) {
      whole = whole * 10 + static_cast<uint64_t>(s[i] - '0');
    }
  }
  if (digits == 0 || digits > 19) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) return false;
  const long double magnitude = static_cast<long double>(whole) / EXACT_POWERS[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

// Rounds a plain decimal text ("-123.4567...", every digit exact) to `d`
// decimals, halves away from zero as a calculator does.
std::string RoundDecimal(const std::string& exact, int d) {
  std::string s = exact;
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.erase(0, 1);
  std::size_t point = s.find('.');
  if (point == std::string::npos) {
    point = s.size();
    s += '.';
  }
  const std::size_t keep = point + 1 + static_cast<std::size_t>(d);
  while (s.size() <= keep) s += '0';
  const bool roundUp = s[keep] >= '5';
  s.resize(keep);
  if (roundUp) {
    std::size_t i = s.size();
    bool carry = true;
    while (carry && i > 0) {
      --i;
      if (s[i] == '.') continue;
      if (s[i] == '9') {
        s[i] = '0';
      } else {
        ++s[i];
        carry = false;
      }
    }
    if (carry) s.insert(s.begin(), '1');
  }
  if (d == 0) s.pop_back();  // the point itself
  return negative ? "-" + s : s;
}

// Fixed-point text of x with d decimals and no padding.
std::string FixedText(long double x, int d) {
  if (std::isnan(x)) return "NaN";
  if (std::isinf(x)) return x < 0 ? "-Inf" : "Inf";
  if (x == 0) x = 0;  // no "-0.00" for a negative zero
  // Enough digits that the printed text is the exact binary value (a long
  // double above 2^-16 has at most 80 binary, hence decimal, fraction
  // digits); the own rounding then never rounds twice.
  const int precision = d + 81;
  const int size = std::snprintf(nullptr, 0, "%.*Lf", precision, x);
  if (size <= 0) return "0";
  std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
  std::snprintf(buffer.data(), buffer.size(), "%.*Lf", precision, x);
  std::string text = RoundDecimal(std::string(buffer.data(), static_cast<std::size_t>(size)), d);
  if (text.size() > MAX_TEXT) text.resize(MAX_TEXT);
  return text;
}

// The longest prefix of s that reads as a decimal number: optional sign,
// digits with an optional point (at least one digit), optional complete
// exponent. Returns its length, 0 when not even the first character fits.
std::size_t NumberPrefix(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  std::size_t end = i;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    std::size_t expDigits = 0;
    while (j < s.size() && IsDigit(s[j])) ++j, ++expDigits;
    if (expDigits > 0) end = j;
  }
  return end;
}

}  // namespace

std::string LeftPart(const std::string& s, int n) {
  if (n <= 0) return {};
  return s.substr(0, static_cast<std::size_t>(n));
}

std::string RightPart(const std::string& s, int n) {
  if (n <= 0) return {};
  if (static_cast<std::size_t>(n) >= s.size()) return s;
  return s.substr(s.size() - static_cast<std::size_t>(n));
}

std::string MidPart(const std::string& s, int pos, int n) {
  if (n <= 0 || pos < 1 || static_cast<std::size_t>(pos) > s.size()) return {};
  return s.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(n));
}

void ReplaceRange(std::string& s, int pos, int n, const std::string& t) {
  if (n <= 0) return;
  const long tail = static_cast<long>(s.size()) - pos - n + 1;
  s = LeftPart(s, pos > 0 ? pos - 1 : 0) + t + RightPart(s, tail > 0 ? static_cast<int>(tail) : 0);
}

std::string UpperGerman(const std::string& s) {
  std::string r = s;
  for (char& c : r) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') {
      c = static_cast<char>(u - 'a' + 'A');
    } else if (u == 0x84) {  // ä
      c = static_cast<char>(0x8E);
    } else if (u == 0x94) {  // ö
      c = static_cast<char>(0x99);
    } else if (u == 0x81) {  // ü
      c = static_cast<char>(0x9A);
    }
  }
  return r;
}

std::string Blanks(int n) {
  if (n <= 0) return {};
  return std::string(std::min(static_cast<std::size_t>(n), MAX_TEXT), ' ');
}

std::string WithoutTrailingBlanks(std::string s) {
  const auto last = s.find_last_not_of(' ');
  s.erase(last == std::string::npos ? 0 : last + 1);
  return s;
}

std::string FixedWidth(const std::string& s, int n) {
  if (n <= 0) return {};
  std::string out = s.substr(0, static_cast<std::size_t>(n));
  out.resize(static_cast<std::size_t>(n), ' ');
  return out;
}

std::string IntText(int16_t i) { return std::to_string(i); }

std::string IntTextRight(int16_t i, int w) {
  w = std::min(w, static_cast<int>(MAX_TEXT));
  return RightPart(Blanks(w) + IntText(i), w);
}

std::string IntTextZero(int16_t i, int w) { return RightPart("00000" + IntText(i), w); }

std::string LongText(int32_t i) { return std::to_string(i); }

std::string RealText(long double x, int w, int d) {
  if (d < 0) d = 0;
  if (d > 60) d = 60;
  if (w > static_cast<int>(MAX_TEXT)) w = static_cast<int>(MAX_TEXT);
  std::string text = FixedText(x, d);
  if (static_cast<int>(text.size()) < w) text = Blanks(w - static_cast<int>(text.size())) + text;
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

std::string RealTextAligned(long double x, int w, int d) {
  if (d < 0) d = 0;
  if (d > 60) d = 60;
  std::string text = FixedText(x, d);
  const std::size_t dot = text.find('.');
  const long position = dot == std::string::npos ? 0 : static_cast<long>(dot) + 1;
  long k = static_cast<long>(w) + 1 - position;
  if (k >= 0) {
    if (k > static_cast<long>(MAX_TEXT)) k = static_cast<long>(MAX_TEXT);
    text = Blanks(static_cast<int>(k)) + text;
    if (text.size() > MAX_TEXT) text.resize(MAX_TEXT);
  } else if (static_cast<std::size_t>(-k) >= text.size()) {
    text.clear();
  } else {
    text.erase(0, static_cast<std::size_t>(-k));
  }
  return text;
}

int16_t TextToInt(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    negative = s[i] == '-';
    ++i;
  }
  uint16_t value = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(s[i] - '0'));
  }
  if (negative) value = static_cast<uint16_t>(0u - value);
  return static_cast<int16_t>(value);
}

int32_t TextToLong(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  uint32_t value = 0;
  for (; i < s.size() && IsDigit(s[i]); ++i) {
    value = value * 10u + static_cast<uint32_t>(s[i] - '0');
  }
  return static_cast<int32_t>(value);
}

long double ExactPowerOfTen(int k) { return EXACT_POWERS[std::clamp(k, 0, MAX_EXACT_POWER_OF_TEN)]; }

bool ReadRealPrefix(std::string_view s, long double& value) {
  value = 0;
  std::size_t start = 0;
  while (start < s.size() && s[start] == ' ') ++start;
  if (ReadPlainDecimal(s.substr(start), value)) return true;
  std::string t(s.substr(start));
  if (!t.empty() && t[0] == '-') {
    for (std::size_t i = 1; i < t.size() && t[i] == ' '; ++i) t[i] = '0';
  }
  std::size_t length = NumberPrefix(t);
  if (length == 0) return false;
  std::size_t first = 0;
  if (t[0] == '+') first = 1;  // from_chars takes no plus sign
  long double read = 0;
  const char* begin = t.data() + first;
  const char* end = t.data() + length;
  const auto result = std::from_chars(begin, end, read, std::chars_format::general);
  if (result.ec != std::errc() || result.ptr != end) return false;
  value = read;
  return true;
}

long double TextToReal(std::string_view s) {
  // Overflow and underflow read as unreadable numbers: 0, never infinity.
  long double value = 0;
  return ReadRealPrefix(s, value) ? value : 0;
}

long double Int(long double x) { return std::trunc(x); }

int32_t Trunc(long double x) {
  // Beyond the 32-bit range the value saturates; not-a-number gives 0.
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0L) return std::numeric_limits<int32_t>::max();
  if (x <= -2147483648.0L) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

long double FracPart(long double x) { return x - Int(x); }

long double CyclePhase(long double x) {
  if (x >= 0) return x - Int(x);
  return 1 + x - Int(x);
}

}  // namespace brelkin
