#include "core/textfile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/texts.h"

namespace brelkin {
namespace {

std::vector<std::string> AllLines(std::string_view data) {
  TextReader in(data);
  std::vector<std::string> lines;
  std::string line;
  while (in.ReadLine(line)) lines.push_back(line);
  return lines;
}

TEST(TextFileLines, LineEndsAndControlCharacters) {
  using Lines = std::vector<std::string>;
  EXPECT_EQ(AllLines("a\r\nb\r\n"), (Lines{"a", "b"}));
  EXPECT_EQ(AllLines("a\nb\n"), (Lines{"a", "b"}));
  EXPECT_EQ(AllLines("a\r\n\nb"), (Lines{"a", "", "b"}));  // the end of the data ends a line
  EXPECT_EQ(AllLines("x\ty\rz\x01!\n"), (Lines{"xy", "z!"}));  // a CR alone ends a line too
  EXPECT_EQ(AllLines("\x84\x94\x81\n"), (Lines{"\x84\x94\x81"}));  // code page 437 umlauts stay
  EXPECT_EQ(AllLines(""), Lines{});

  TextReader in("only\n");
  EXPECT_EQ(ReadFileLine(in), "only");
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(ReadFileLine(in), "");
}

// Old editors and transfers leave every kind of line end; each is one.
TEST(TextFileLines, CrLfAndCrLfEachEndALine) {
  using Lines = std::vector<std::string>;
  const struct {
    const char* data;
    Lines lines;
  } cases[] = {
      {"a\rb\r", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"a\r\rb", {"a", "", "b"}},
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\r\nb\r\r\n", {"a", "b"}},  // converted twice: still one line end
      {"\r", {""}},
      {"a\r\r", {"a", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(AllLines(c.data), c.lines) << c.data;

  // The raw line keeps what ReadLine drops.
  TextReader in("x\ty\rz");
  std::string_view raw;
  ASSERT_TRUE(in.NextRawLine(raw));
  EXPECT_EQ(raw, "x\ty");
  ASSERT_TRUE(in.NextRawLine(raw));
  EXPECT_EQ(raw, "z");
  EXPECT_FALSE(in.NextRawLine(raw));
}

// A file of CR-only lines must not be searched for an LF once per line.
TEST(TextFileLines, CrOnlyFilesAreReadInOnePass) {
  std::string data;
  for (int i = 0; i < 200000; ++i) data += "12\r";
  data += std::string(200000, '\r');
  EXPECT_EQ(AllLines(data).size(), 400000u);
}

TEST(TextFileLines, BlankLinesAndTheEofMarkAfterTheTextAreNoContent) {
  using Lines = std::vector<std::string>;
  const struct {
    std::string data;
    Lines lines;
  } cases[] = {
      {"a\r\n\x1a", {"a"}},
      {"a\x1a", {"a"}},
      {"a\r\n\x1a\r\n\x1a  \r\n", {"a"}},
      {"a\r\n\x1a" "b\r\n", {"a", "b"}},  // text after it: an ordinary control character
      {"a\r\n\r\n\x1a", {"a", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(AllLines(c.data), c.lines) << c.data;

  TextReader in("a\r\n   \r\n\t\r\n\x1a");
  EXPECT_TRUE(in.HasMoreContent());
  std::string line;
  in.ReadLine(line);
  EXPECT_FALSE(in.HasMoreContent());
  EXPECT_FALSE(in.AtEnd());  // the blank lines are still there to be read
  EXPECT_TRUE(TextReader(" x \r\n").HasMoreContent());
  EXPECT_FALSE(TextReader(" \t\x1a").HasMoreContent());
}

TEST(TextFileLines, LongLinesAreCutAndTheirRestSkipped) {
  const std::string longLine = std::string(300, 'x') + "\tend";
  const auto lines = AllLines(longLine + "\r\nnext\r\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(255, 'x'));
  EXPECT_EQ(lines[1], "next");
  // Dropped control characters do not count towards the 255.
  const auto tabbed = AllLines(std::string(10, '\t') + std::string(255, 'y'));
  EXPECT_EQ(tabbed[0], std::string(255, 'y'));
}

TEST(TextFileNumbers, RealLayout) {
  const struct {
    long double x;
    const char* text;
  } cases[] = {
      {2450664.354L, " 2.45066435400000E+0006"},
      {-12.5L, "-1.25000000000000E+0001"},
      {0, " 0.00000000000000E+0000"},
      {-0.0L, "-0.00000000000000E+0000"},
      {2451544.5L, " 2.45154450000000E+0006"},
      {0.000125L, " 1.25000000000000E-0004"},
      {9.999999999999999L, " 1.00000000000000E+0001"},
      {1e-300L, " 1.00000000000000E-0300"},
      {-3e4000L, "-3.00000000000000E+4000"},
      {std::numeric_limits<long double>::infinity(), " 0.00000000000000E+0000"},
      {std::numeric_limits<long double>::quiet_NaN(), " 0.00000000000000E+0000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RealFileText(c.x), c.text);
    EXPECT_EQ(RealFileText(c.x).size(), 23u);
  }
  EXPECT_EQ(FileTextToReal(" 2.45066435400000E+0006"), 2450664.354L);
  EXPECT_EQ(FileTextToReal("-1.25000000000000E+0001"), -12.5L);
  EXPECT_EQ(FileTextToReal("2450664.354"), 2450664.354L);
  EXPECT_EQ(FileTextToReal("417.5 Tage"), 417.5L);
  EXPECT_EQ(FileTextToReal(""), 0);
}

// The direct reading of the written form must give exactly what the general
// reader gives, bit for bit, or a load followed by a save would change dates.
TEST(TextFileNumbers, DirectReadingAgreesWithTheGeneralReader) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 20000; ++i) {
    const long double mantissa = static_cast<long double>(random() | 1);
    const int exponent = static_cast<int>(random() % 220) - 160;  // about 1e-29 .. 1e+18
    long double x = std::ldexp(mantissa, exponent);
    if (random() % 2) x = -x;
    const std::string text = RealFileText(x);
    ASSERT_EQ(FileTextToReal(text), TextToReal(text)) << text;
  }
  for (const char* text : {" 9.99999999999999E+0027", " 1.00000000000000E-0027", " 1.23456789012345E+0041",
                           "-5.00000000000000E-0020", " 0.00000000000000E+0000"}) {
    EXPECT_EQ(FileTextToReal(text), TextToReal(text)) << text;
  }
}

// The writer finds the digits of the usual reals without printf; they must
// be exactly printf's, ties to even included.
TEST(TextFileNumbers, DigitsAgreeWithPrintf) {
  auto printfText = [](long double x) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14Le", x);
    std::string t = buffer;
    if (t[0] != '-') t.insert(0, " ");
    const std::size_t e = t.find('e');
    std::string exponent = t.substr(e + 2);
    return t.substr(0, e) + "E" + t[e + 1] + std::string(4 - exponent.size(), '0') + exponent;
  };
  std::mt19937_64 random(7);
  std::vector<long double> values = {2450664.354L, 0.1L, 1e-5L, 9.99999999999999e-6L, 1e33L, 0.99999999999999995L};
  for (int k = 1; k < 200; k += 2) {
    for (int shift = 15; shift <= 70; ++shift) values.push_back(std::ldexp(static_cast<long double>(k), -shift));
  }
  // Exact ties: K x 2^-n with K x 5^n of 16 digits ends in a 5 just past
  // the 15 digits written.
  uint64_t five = 1;
  for (int n = 1; n <= 22; ++n) {
    five *= 5;
    const uint64_t first = (1000000000000000ULL + five - 1) / five;
    for (uint64_t k = first | 1; k < first + 40 && k * five < 10000000000000000ULL; k += 2) {
      values.push_back(std::ldexp(static_cast<long double>(k), -n));
    }
  }
  for (int i = 0; i < 50000; ++i) {
    const long double mantissa = static_cast<long double>(random() | (uint64_t{1} << 63));
    values.push_back(std::ldexp(mantissa, static_cast<int>(random() % 200) - 190));
  }
  for (long double x : values) {
    ASSERT_EQ(RealFileText(x), printfText(x)) << static_cast<double>(x);
    ASSERT_EQ(RealFileText(-x), printfText(-x)) << static_cast<double>(x);
  }
}

// A value that reads as 0 only because it is no number is told apart from a
// written 0 and from a missing value.
TEST(TextFileNumbers, NoNumber) {
  const struct {
    const char* text;
    bool noNumber;
  } cases[] = {
      {"NaN", true},
      {" 9.99999999999999E+9999", true},
      {"1e99999", true},
      {"inf", true},
      {"abc", true},
      {"-", true},
      {".", true},
      {"", false},
      {"   ", false},
      {" 0.00000000000000E+0000", false},
      {"-0", false},
      {"0x12", false},
      {"1E-9999", false},  // too small to hold: 0 is its value
      {" 2.45066435400000E+0006", false},
      {"12abc", false},    // a readable start
      {"-  5", false},
  };
  for (const auto& c : cases) EXPECT_EQ(FileTextIsNoNumber(c.text), c.noNumber) << c.text;
}

TEST(TextFileNumbers, WideIntegers) {
  EXPECT_EQ(FileTextToWideInt("40000"), 40000);
  EXPECT_EQ(FileTextToWideInt("  -5"), -5);
  EXPECT_EQ(FileTextToWideInt("+7x"), 7);
  EXPECT_EQ(FileTextToWideInt("abc"), 0);
  EXPECT_EQ(FileTextToWideInt(""), 0);
  EXPECT_GT(FileTextToWideInt(std::string(60, '9')), int64_t{1} << 40);
}

TEST(TextFileWriting, LinesEndWithCrLfAndLoseControlCharacters) {
  std::string out;
  AppendTextLine(out, "a\tb\nc");
  AppendIntLine(out, -150);
  AppendIntLine(out, 10450);
  AppendRealLine(out, -12.5L);
  EXPECT_EQ(out, "abc\r\n-150\r\n10450\r\n-1.25000000000000E+0001\r\n");
}

}  // namespace
}  // namespace brelkin
