#include "core/light_curve_model.h"

#include <gtest/gtest.h>

#include <limits>

namespace brelkin {
namespace {

constexpr JulianDate E = 2450000;

CourseData Mira() { return {700, 1201, 100, E, 2, 98, 2, 98}; }

TEST(ModelBrightness, PeriodicStarThroughOneCycle) {
  struct Case {
    long double days;
    int16_t expected;
  } cases[] = {
      {0, 700},      // the date of maximum
      {25, 950},     // halfway down: f = 49, 700 + trunc(501 x 0.5)
      {50, 1201},    // f = 99, in the minimum phase
      {-0.5, 700},   // the first half of the maximum phase
      {99.5, 700},   // the next maximum phase
      {100, 700},    // one period on
      {-100, 700},   // one period back: CyclePhase(-1) = 1, f = 199 > 198
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ModelBrightness(E + c.days, Mira()), c.expected) << c.days;
  }
  // The rise mirrors the decline.
  EXPECT_EQ(ModelBrightness(E + 75, Mira()), 1201 - 250);
}

TEST(ModelBrightness, APhaseSumAbove200StaysAtMinimumThenJumpsToMaximum) {
  CourseData c{700, 1201, 100, E, 2, 98, 100, 0};
  EXPECT_EQ(ModelBrightness(E + 60, c), 1201);
  EXPECT_EQ(ModelBrightness(E + 99.4L, c), 1201);
  EXPECT_EQ(ModelBrightness(E + 99.6L, c), 700);
}

TEST(ModelBrightness, NoPeriodGivesTheMinimumEverywhere) {
  CourseData c{700, 1201, 0, E, 2, 98, 2, 98};
  for (long double d : {-1000.0L, 0.0L, 12.5L}) EXPECT_EQ(ModelBrightness(E + d, c), 1201);
}

TEST(ModelBrightness, Nova) {
  CourseData nova{600, 1500, -20, E, 2, 98, 2, 98};
  EXPECT_EQ(ModelBrightness(E - 7, nova), 1500);
  EXPECT_EQ(ModelBrightness(E - 30, nova), 1500);
  EXPECT_EQ(ModelBrightness(E - 4, nova), 1500 - 449);  // trunc(898 / 6 x 3)
  EXPECT_EQ(ModelBrightness(E - 0.5L, nova), 602);
  EXPECT_EQ(ModelBrightness(E, nova), 600);
  EXPECT_EQ(ModelBrightness(E + 20, nova), 900);
  EXPECT_EQ(ModelBrightness(E + 1e6L, nova), 1500);  // never fainter than the minimum
  CourseData fast{600, 1500, -1e-30L, E, 2, 98, 2, 98};
  EXPECT_EQ(ModelBrightness(E + 1, fast), 1500);
}

TEST(ModelBrightness, BothFormsAndTheCurrentStarAgree) {
  currentStar = CurrentStar{};
  StarRecord& star = currentStar.record;
  star.maxMag = 700;
  star.minMag = 1201;
  star.period = 100;
  star.maxDate = E;
  EXPECT_EQ(ModelBrightness(E + 25), 950);
  EXPECT_EQ(ModelBrightness(E + 25, 700, 1201, 100, E, 2, 98, 2, 98), 950);
  EXPECT_EQ(NextMaximum(E + 10), E + 100);
  currentStar = CurrentStar{};
}

TEST(ModelBrightness, DatesBeyondAnyPhaseGiveTheMinimum) {
  const long double inf = std::numeric_limits<long double>::infinity();
  EXPECT_EQ(ModelBrightness(inf, Mira()), 1201);
  EXPECT_EQ(ModelBrightness(std::numeric_limits<long double>::quiet_NaN(), Mira()), 1201);
}

TEST(NextMaximumAndMinimum, FollowTheDateOfMaximum) {
  EXPECT_EQ(NextMaximum(E, Mira()), E);
  EXPECT_NEAR(static_cast<double>(NextMaximum(E + 10, Mira())), static_cast<double>(E + 100), 1e-6);
  EXPECT_NEAR(static_cast<double>(NextMaximum(E - 10, Mira())), static_cast<double>(E), 1e-6);
  // The middle of the minimum lies (1 + 98 + 1) x 0.005 x 100 = 50 days on.
  EXPECT_NEAR(static_cast<double>(NextMinimum(E + 10, Mira())), static_cast<double>(E + 50), 1e-6);
  // After the maximum at E + 100 the nearer minimum is still E + 50.
  EXPECT_NEAR(static_cast<double>(NextMinimum(E + 60, Mira())), static_cast<double>(E + 150), 1e-6);
}

TEST(KindShown, ReadsTheBitOfTheKindCode) {
  EXPECT_TRUE(KindShown(0b010, 1));
  EXPECT_FALSE(KindShown(0b010, 2));
  EXPECT_TRUE(KindShown(0b010, 1 + 32));  // merged estimates keep their kind
  EXPECT_TRUE(KindShown(255, 0));
}

}  // namespace
}  // namespace brelkin
