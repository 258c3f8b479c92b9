#include "core/texts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/cp437.h"

namespace brelkin {
namespace {

TEST(Texts, PartsAndReplace) {
  EXPECT_EQ(LeftPart("abcdef", 3), "abc");
  EXPECT_EQ(LeftPart("abc", 10), "abc");
  EXPECT_EQ(LeftPart("abc", 0), "");
  EXPECT_EQ(LeftPart("abc", -4), "");
  EXPECT_EQ(RightPart("abcdef", 2), "ef");
  EXPECT_EQ(RightPart("abc", 10), "abc");
  EXPECT_EQ(RightPart("abc", -1), "");

  struct Case {
    std::string s;
    int pos, n;
    std::string t, expected;
  };
  const Case cases[] = {
      {"abcdef", 3, 2, "XY", "abXYef"},   {"abcdef", 1, 1, "", "bcdef"},
      {"abcdef", 5, 10, "Z", "abcdZ"},    {"abcdef", 2, 0, "Z", "abcdef"},
      {"abcdef", 2, -3, "Z", "abcdef"},   {"abc", 9, 1, "Z", "abcZ"},
      {"abcdef", 6, 1, "XYZ", "abcdeXYZ"}, {"", 1, 1, "x", "x"},
      {"abc", 0, 1, "x", "xabc"},         {"abc", -2147483647 - 1, 2147483647, "x", "xabc"},
  };
  for (const Case& c : cases) {
    std::string s = c.s;
    ReplaceRange(s, c.pos, c.n, c.t);
    EXPECT_EQ(s, c.expected) << c.s << " " << c.pos << " " << c.n;
  }
}

TEST(Texts, UpperGermanKeepsSharpS) {
  EXPECT_EQ(UpperGerman("Größe über ärger ß az{"_cp), "GRÖSSE ÜBER ÄRGER ß AZ{"_cp.replace(3, 2, "ß"_cp));
  EXPECT_EQ(UpperGerman("äöüÄÖÜé"_cp), "ÄÖÜÄÖÜé"_cp);
}

TEST(Texts, IntegerTexts) {
  EXPECT_EQ(Blanks(3), "   ");
  EXPECT_EQ(Blanks(0), "");
  EXPECT_EQ(Blanks(-2), "");
  EXPECT_EQ(Blanks(2147483647).size(), 255u);
  EXPECT_EQ(IntTextRight(5, 2147483647).size(), 255u);
  EXPECT_EQ(IntText(-32768), "-32768");
  EXPECT_EQ(IntText(0), "0");
  EXPECT_EQ(LongText(-2147483647 - 1), "-2147483648");
  EXPECT_EQ(IntTextZero(7, 2), "07");
  EXPECT_EQ(IntTextZero(1997, 2), "97");
  EXPECT_EQ(IntTextZero(5, 8), "000005");  // at most five zeros are added
  EXPECT_EQ(IntTextZero(-5, 3), "0-5");
  EXPECT_EQ(IntTextRight(5, 2), " 5");
  EXPECT_EQ(IntTextRight(12345, 3), "345");
  EXPECT_EQ(IntTextRight(-12, 5), "  -12");
  EXPECT_EQ(IntTextRight(7, 0), "");
}

TEST(Texts, RealTextLikeFixedPointFormatting) {
  struct Case {
    long double x;
    int w, d;
    const char* expected;
  };
  const Case cases[] = {
      {12.5L, 7, 2, " 12.50"},   {12.5L, 0, 2, "12.50"},     {12.5L, 6, 2, "12.50"},
      {-3.25L, 7, 1, "  -3.3"},  {0.125L, 1, 2, "0.13"},     {2.5L, 1, 0, "3"},
      {-2.5L, 1, 0, "-3"},       {9.995L, 1, 2, "9.99"},     {9.999L, 1, 2, "10.00"},
      {0.0L, 5, 3, "0.000"},     {-0.0L, 1, 1, "0.0"},       {-0.001L, 1, 2, "-0.00"},
      {2450664.396L, 7, 3, "2450664.396"},                   {1e20L, 1, 1, "100000000000000000000.0"},
      {3.0L, 1, -4, "3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RealText(c.x, c.w, c.d), c.expected) << static_cast<double>(c.x) << ":" << c.w << ":" << c.d;
  }
}

TEST(Texts, RealTextSurvivesNonFiniteAndHugeValues) {
  EXPECT_EQ(RealText(std::numeric_limits<long double>::quiet_NaN(), 5, 2), " NaN");
  EXPECT_EQ(RealText(std::numeric_limits<long double>::infinity(), 1, 2), "Inf");
  EXPECT_EQ(RealText(-std::numeric_limits<long double>::infinity(), 1, 2), "-Inf");
  const std::string huge = RealText(std::numeric_limits<long double>::max(), 1000, 200);
  EXPECT_LE(huge.size(), 255u);
  EXPECT_EQ(huge.substr(0, 4), "1189");
  EXPECT_LE(RealTextAligned(std::numeric_limits<long double>::max(), 1000, 3).size(), 255u);
}

TEST(Texts, RealTextAlignedPutsThePointInColumn) {
  EXPECT_EQ(RealTextAligned(3.5L, 2, 5), " 3.50000");
  EXPECT_EQ(RealTextAligned(1997.25L, 2, 2), "97.25");
  EXPECT_EQ(RealTextAligned(-1.5L, 3, 1), " -1.5");
  EXPECT_EQ(RealTextAligned(12345.5L, 0, 1), ".5");
  EXPECT_EQ(RealTextAligned(12345.5L, -9, 1), "");
  EXPECT_EQ(RealTextAligned(5.0L, 1, 0), "  5");    // no point: as if it stood at position 0
}

TEST(Texts, TextToIntWrapsInSixteenBits) {
  struct Case {
    const char* s;
    int16_t expected;
  };
  const Case cases[] = {
      {"  -12ab", -12}, {"+7", 7},         {"", 0},           {"abc", 0},        {"-", 0},
      {"32767", 32767}, {"32768", -32768}, {"65536", 0},      {"70000", 4464},   {"-32768", -32768},
      {"0012", 12},     {" 1 2", 1},       {"\t5", 0},        {"99999999999999", 16383},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInt(c.s), c.expected) << c.s;
}

TEST(Texts, TextToLongReadsDigitsOnly) {
  EXPECT_EQ(TextToLong("-7"), 0);
  EXPECT_EQ(TextToLong("+7"), 0);
  EXPECT_EQ(TextToLong("  2450663x"), 2450663);
  EXPECT_EQ(TextToLong("2147483647"), 2147483647);
  EXPECT_EQ(TextToLong("2147483648"), -2147483647 - 1);
  EXPECT_EQ(TextToLong("4294967297"), 1);
}

TEST(Texts, TextToRealReadsTheLongestNumberPrefix) {
  struct Case {
    const char* s;
    long double expected;
  };
  const Case cases[] = {
      {"12.5m", 12.5L},   {"3#4", 3},          {"1,5", 1},           {".854", 0.854L},
      {"abc", 0},         {"", 0},             {"   7.25", 7.25L},    {"-  5", -5},
      {"- 1.5", -1.5L},   {"-x", 0},           {"+2.5", 2.5L},       {"5.", 5},
      {"1e3", 1000},      {"2.5E-1x", 0.25L},  {"1e", 1},            {"1e+", 1},
      {"1.5.3", 1.5L},    {".", 0},            {"-.", 0},            {"1e99999", 0},
      {"1e-99999", 0},    {"0.1", 0.1L},       {"2450663.354", 2450663.354L},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToReal(c.s), c.expected) << c.s;
}

TEST(Texts, TruncationAndPhases) {
  EXPECT_EQ(Int(-1.75L), -1);
  EXPECT_EQ(Int(1.75L), 1);
  EXPECT_EQ(Trunc(-1.75L), -1);
  EXPECT_EQ(Trunc(1e30L), 2147483647);
  EXPECT_EQ(Trunc(-1e30L), -2147483647 - 1);
  EXPECT_EQ(Trunc(std::nanl("")), 0);
  EXPECT_EQ(Trunc(2147483646.9L), 2147483646);
  EXPECT_EQ(FracPart(-1.25L), -0.25L);
  EXPECT_EQ(FracPart(2.75L), 0.75L);
  EXPECT_EQ(CyclePhase(-0.25L), 0.75L);
  EXPECT_EQ(CyclePhase(-1), 1);
  EXPECT_EQ(CyclePhase(2.5L), 0.5L);
  EXPECT_EQ(CyclePhase(0), 0);
}

}  // namespace
}  // namespace brelkin
