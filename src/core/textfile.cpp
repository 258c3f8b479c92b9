#include "core/textfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "core/texts.h"

namespace brelkin {
namespace {

bool IsControl(char c) { return static_cast<unsigned char>(c) < 32; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The written form: 15 digits make an exact integer and the power of ten is
// exact too, so one multiplication or division rounds once, exactly as a
// correctly rounding decimal reader does.
bool ReadWrittenReal(std::string_view t, long double& value) {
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
  if (k > MAX_EXACT_POWER_OF_TEN || k < -MAX_EXACT_POWER_OF_TEN) return false;
  const long double m = static_cast<long double>(mantissa);
  value = k >= 0 ? m * ExactPowerOfTen(k) : m / ExactPowerOfTen(-k);
  if (t[0] == '-') value = -value;
  return true;
}

__extension__ typedef unsigned __int128 Wide;

constexpr uint64_t POW10_15 = 1000000000000000ULL;


constexpr uint64_t POW10[20] = {
    1ULL,
    10ULL,
    100ULL,
    1000ULL,
    10000ULL,
    100000ULL,
    1000000ULL,
    10000000ULL,
    100000000ULL,
    1000000000ULL,
    10000000000ULL,
    100000000000ULL,
    1000000000000ULL,
    10000000000000ULL,
    100000000000000ULL,
    1000000000000000ULL,
    10000000000000000ULL,
    100000000000000000ULL,
    1000000000000000000ULL,
    10000000000000000000ULL,
};

// round(a / b), ties to the even neighbour.
uint64_t DivideRounded(Wide a, Wide b) {
  const Wide q = a / b;
  const Wide r = a % b;
  const Wide rest = b - r;  // r > rest means r > b / 2, without overflow
  Wide n = q;
  if (r > rest || (r == rest && (q & 1) != 0)) ++n;
  return static_cast<uint64_t>(n);
}

// An extended real's parts: ax = mantissa x 2^b, the 64 mantissa bits
// (leading bit included) read straight from the x87 layout.
static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended reals expected");

void Decompose(long double ax, uint64_t& mantissa, int& b) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &ax, sizeof bytes);
  std::memcpy(&mantissa, bytes, sizeof mantissa);
  const int biased = (bytes[8] | (bytes[9] << 8)) & 0x7fff;
  b = biased - 16383 - 63;
}

// The 15 significant digits of a normal ax > 0 for the decimal exponent e,
// that is round(ax x 10^(14 - e)), computed exactly from the binary
// mantissa. False when the numbers would leave 128 bits.
bool ScaledDigits(uint64_t mantissa, int b, int e, uint64_t& digits) {
  const int s = 14 - e;
  if (s > 19 || s < -19 || b > 63 || b < -127) return false;
  Wide num = mantissa;
  Wide den = 1;
  if (s >= 0) {
    num *= POW10[s];
    if (b < 0) {
      // Dividing by a power of two: the common case, kept free of division.
      const int shift = -b;
      const Wide q = num >> shift;
      const Wide r = num & ((Wide{1} << shift) - 1);
      const Wide half = Wide{1} << (shift - 1);
      digits = static_cast<uint64_t>(q + ((r > half || (r == half && (q & 1) != 0)) ? 1 : 0));
      return true;
    }
  } else {
    den = POW10[-s];
  }
  if (b >= 0) {
    if (num > (~Wide{0} >> b)) return false;
    num <<= b;
  } else {
    if (den > (~Wide{0} >> -b)) return false;
    den <<= -b;
  }
  digits = DivideRounded(num, den);
  return true;
}

// The layout for the reals a star file holds (dates, periods, distances):
// the digits are what printf's "%.14Le" gives, rounded to nearest with ties
// to even, found without printf. False outside the range handled.
bool FastRealText(long double x, char* out) {
  const long double ax = std::fabs(x);
  if (ax == 0) {
    std::memcpy(out, " 0.00000000000000E+0000", FILE_REAL_WIDTH);
    if (std::signbit(x)) out[0] = '-';
    return true;
  }
  if (!(ax >= 1e-5L && ax < 1e33L)) return false;
  uint64_t mantissa = 0;
  int b = 0;
  Decompose(ax, mantissa, b);
  // floor(binary exponent x log10 2) is the decimal exponent or one below
  // it; the loop below settles it.
  int e = ((b + 63) * 78913) >> 18;
  uint64_t digits = 0;
  for (int tries = 0;; ++tries) {
    if (tries > 2 || !ScaledDigits(mantissa, b, e, digits)) return false;
    if (digits >= POW10_15) {
      ++e;
    } else if (digits < POW10_15 / 10) {
      --e;
    } else {
      break;
    }
  }
  out[0] = std::signbit(x) ? '-' : ' ';
  for (int i = 16; i >= 1; --i) {
    if (i == 2) continue;
    out[i] = static_cast<char>('0' + digits % 10);
    digits /= 10;
  }
  out[2] = '.';
  out[17] = 'E';
  out[18] = e < 0 ? '-' : '+';
  int ae = e < 0 ? -e : e;
  for (int i = 22; i >= 19; --i) {
    out[i] = static_cast<char>('0' + ae % 10);
    ae /= 10;
  }
  return true;
}

}  // namespace

TextReader::TextReader(std::string_view data) : data_(data) {
  std::size_t end = data_.size();
  while (end > 0 && static_cast<unsigned char>(data_[end - 1]) <= ' ') --end;
  contentEnd_ = end;
  // A DOS end-of-file mark behind the text: the file ends there, whatever
  // padding follows it.
  const std::size_t mark = data_.find('\x1A', contentEnd_);
  if (mark != std::string_view::npos) data_ = data_.substr(0, mark);
}

bool TextReader::NextRawLine(std::string_view& line) {
  line = {};
  if (AtEnd()) return false;
  const char* const begin = data_.data();
  const std::size_t size = data_.size();
  // Lines are short: one pass looking for either line end beats searching
  // for each of them. It notes on the way whether the line holds other
  // control characters, which ReadLine drops.
  std::size_t end = pos_;
  while (end < size && !IsControl(begin[end])) ++end;
  lastHasControls_ = false;
  while (end < size && begin[end] != '\n' && begin[end] != '\r') {
    lastHasControls_ = true;
    ++end;
  }
  std::size_t next = end + 1;
  if (end < size && begin[end] == '\r' && end >= loneCrEnd_) {
    std::size_t q = end;
    while (q < size && begin[q] == '\r') ++q;
    if (q < size && begin[q] == '\n') {
      next = q + 1;  // CR LF, or CRs before an LF: one line end
    } else {
      loneCrEnd_ = q;  // each CR of the run ends a line of its own
    }
  }
  line = data_.substr(pos_, end - pos_);
  pos_ = std::min(next, size);
  return true;
}

bool TextReader::ReadLine(std::string_view& line, std::string& buffer) {
  line = {};
  std::string_view raw;
  if (!NextRawLine(raw)) return false;
  if (!lastHasControls_) {
    line = raw.substr(0, MAX_LINE_LENGTH);
    return true;
  }
  const char* start = raw.data();
  const std::size_t length = raw.size();
  std::size_t i = 0;
  while (i < length && !IsControl(start[i])) ++i;
  buffer.assign(start, std::min<std::size_t>(i, MAX_LINE_LENGTH));
  for (; i < length && buffer.size() < static_cast<std::size_t>(MAX_LINE_LENGTH); ++i) {
    if (!IsControl(start[i])) buffer.push_back(start[i]);
  }
  line = buffer;
  return true;
}

bool TextReader::ReadLine(std::string& line) {
  std::string_view view;
  const bool read = ReadLine(view, line);
  if (view.data() != line.data()) line.assign(view);
  return read;
}

std::string ReadFileLine(TextReader& file) {
  std::string line;
  file.ReadLine(line);
  return line;
}

std::string RealFileText(long double x) {
  if (!std::isfinite(x)) x = 0;
  char fast[FILE_REAL_WIDTH];
  if (FastRealText(x, fast)) return std::string(fast, FILE_REAL_WIDTH);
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

long double FileTextToReal(std::string_view text) {
  bool asWritten = false;
  return FileTextToReal(text, asWritten);
}

long double FileTextToReal(std::string_view text, bool& asWritten) {
  long double value = 0;
  asWritten = ReadWrittenReal(text, value);
  return asWritten ? value : TextToReal(text);
}

bool FileTextIsNoNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i == text.size()) return false;
  if (FileTextToReal(text) != 0) return false;
  // It read as 0: a written zero, a value too small to hold, or no number.
  if (text[i] == '+') {
    ++i;
  } else if (text[i] == '-') {
    ++i;
    while (i < text.size() && text[i] == ' ') ++i;  // "-  5" reads as -005
  }
  std::size_t digits = 0;
  bool nonZero = false;
  auto mantissa = [&] {
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) nonZero |= text[i] != '0';
  };
  mantissa();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa();
  }
  if (digits == 0) return true;
  if (!nonZero) return false;
  const bool smallExponent = i + 1 < text.size() && (text[i] == 'E' || text[i] == 'e') && text[i + 1] == '-';
  return !smallExponent;
}

int64_t FileTextToWideInt(std::string_view text) {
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
  if (std::none_of(text.begin(), text.end(), IsControl)) {
    out.append(text);
  } else {
    for (char c : text) {
      if (!IsControl(c)) out.push_back(c);
    }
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
  char fast[FILE_REAL_WIDTH];
  if (std::isfinite(value) && FastRealText(value, fast)) {
    out.append(fast, FILE_REAL_WIDTH);
  } else {
    out.append(RealFileText(value));
  }
  out.append("\r\n");
}

}  // namespace brelkin
