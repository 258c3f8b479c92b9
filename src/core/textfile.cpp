#include "core/textfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/texts.h"

namespace brelkin {
namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) < 32; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Powers of ten that an extended real holds exactly (5^27 < 2^64).
constexpr long double EXACT_POWERS[] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
    1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L,
    1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L,
};
constexpr int MAX_EXACT_POWER = 27;

// The written form: 15 digits make an exact integer and the power of ten is
// exact too, so one multiplication or division rounds once, exactly as a
// correctly rounding decimal reader does.
bool ReadWrittenReal(const std::string& t, long double& value) {
  if (t.size() != FILE_REAL_WIDTH) return false;
  if ((t[0] != ' ' && t[0] != '-') || t[2] != '.' || t[17] != 'E' || (t[18] != '+' && t[18] != '-')) return false;
  uint64_t mantissa = 0;
  for (int i = 1; i < 17; ++i) {
    if (i == 2) continue;
    if (!IsDigit(t[i])) return false;
    mantissa = mantissa * 10 + static_cast<uint64_t>(t[i] - '0');
  }
  int exponent = 0;
  for (int i = 19; i < 23; ++i) {
    if (!IsDigit(t[i])) return false;
    exponent = exponent * 10 + (t[i] - '0');
  }
  if (t[18] == '-') exponent = -exponent;
  const int k = exponent - 14;
  if (k > MAX_EXACT_POWER || k < -MAX_EXACT_POWER) return false;
  const long double m = static_cast<long double>(mantissa);
  value = k >= 0 ? m * EXACT_POWERS[k] : m / EXACT_POWERS[-k];
  if (t[0] == '-') value = -value;
  return true;
}

}  // namespace

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  if (AtEnd()) return false;
  const char* start = data_.data() + pos_;
  const std::size_t rest = data_.size() - pos_;
  const void* lf = std::memchr(start, '\n', rest);
  std::size_t length = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : rest;
  pos_ += lf ? length + 1 : length;
  while (length > 0 && start[length - 1] == '\r') --length;

  std::size_t i = 0;
  while (i < length && !IsControl(start[i])) ++i;
  if (i == length) {
    line.assign(start, std::min<std::size_t>(length, MAX_LINE_LENGTH));
    return true;
  }
  line.assign(start, std::min<std::size_t>(i, MAX_LINE_LENGTH));
  for (; i < length && line.size() < static_cast<std::size_t>(MAX_LINE_LENGTH); ++i) {
    if (!IsControl(start[i])) line.push_back(start[i]);
  }
  return true;
}

bool TextReader::HasMoreContent() const {
  TextReader rest = *this;
  std::string line;
  while (rest.ReadLine(line)) {
    if (!line.empty()) return true;
  }
  return false;
}

std::string ReadFileLine(TextReader& file) {
  std::string line;
  file.ReadLine(line);
  return line;
}

std::string RealFileText(long double x) {
  if (!std::isfinite(x)) x = 0;
  char digits[64];
  // "d.dddddddddddddde+XX": the exponent has two or more digits.
  const int n = std::snprintf(digits, sizeof digits, "%.14Le", x);
  const char* p = digits;
  std::string text;
  text.reserve(FILE_REAL_WIDTH);
  if (*p == '-') {
    text.push_back('-');
    ++p;
  } else {
    text.push_back(' ');
  }
  const char* e = std::strchr(p, 'e');
  if (n <= 0 || e == nullptr) return " 0.00000000000000E+0000";
  text.append(p, static_cast<std::size_t>(e - p));
  text.push_back('E');
  text.push_back(e[1]);
  const std::size_t expDigits = std::strlen(e + 2);
  if (expDigits < 4) text.append(4 - expDigits, '0');
  text.append(e + 2);
  return text;
}

long double FileTextToReal(const std::string& text) {
  long double value = 0;
  if (ReadWrittenReal(text, value)) return value;
  return TextToReal(text);
}

int64_t FileTextToWideInt(const std::string& text) {
  constexpr int64_t LIMIT = int64_t{1} << 40;
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    if (value < LIMIT) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

void AppendTextLine(std::string& out, std::string_view text) {
  for (char c : text) {
    if (!IsControl(c)) out.push_back(c);
  }
  out.append("\r\n");
}

void AppendIntLine(std::string& out, long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
  out.append("\r\n");
}

void AppendRealLine(std::string& out, long double value) {
  out.append(RealFileText(value));
  out.append("\r\n");
}

}  // namespace brelkin
