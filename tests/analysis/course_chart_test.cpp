#include "analysis/course_chart.h"

#include "analysis/chart_fixture.h"
#include "core/texts.h"
#include "platform/cp437.h"
#include "ui/keyboard.h"
#include "ui/screen_text.h"
#include "ui/scripted_device.h"

namespace brelkin {
namespace {

constexpr JulianDate E = 2450000;
constexpr long double P = 100;

// The plot of the course screen on 640 x 480 with the 8 x 8 font: the
// estimates' frame starts at x = 45 and has its base at y = 459, 589 wide
// and 430 high; the magnitude labels run on their own scale from y = 18.
constexpr int X0 = 45, Y0 = 459, W = 589;

class CourseChart : public test::ChartTest {
 protected:
  // The height of a brightness b in a range lo..hi, on the estimates' scale.
  static int Y(int b, int lo, int hi) { return Y0 - Trunc((hi - b) * (430.0L / (hi - lo))); }
  // A circle centred on the magnitude axis: the axis runs through it.
  static bool CircleOnAxis(int y) {
    return Ink(X0 + 2, y) && Ink(X0 - 2, y) && !Ink(X0 + 1, y) && !Ink(X0 - 1, y);
  }

  // Maximum 7.00, minimum 9.00, model on: the range 700..950 in steps of 50.
  void SetUp() override {
    ChartTest::SetUp();
    SetStar("T Tst", 700, 900, P, E);
  }
};

TEST_F(CourseChart, AxesLabelsTicksAndGrid) {
  Add(E + 1, 800);
  ASSERT_TRUE(DrawCourse());
  EXPECT_TRUE(TextAt(319 - 15 * 8, 5, "Berechnung des Verlaufs: T Tst"_cp));
  // Axes: from (45, 5) down to the base and along it to x = 634.
  for (int y : {5, 100, 459}) EXPECT_TRUE(Ink(X0, y)) << y;
  EXPECT_FALSE(Ink(X0, 4));
  EXPECT_TRUE(Ink(634, Y0));
  EXPECT_FALSE(Ink(635, Y0));
  // Six labels 7.0 .. 9.5, 88 pixels apart from y = 18 (440 / 250 x 50).
  for (int i = 0; i <= 5; ++i) {
    const int y = 18 + 88 * i;
    EXPECT_TRUE(TextAt(2, y, RealText((700 + 50 * i) / 100.0L, 5, 1))) << i;
    for (int x = 43; x <= 47; ++x) EXPECT_TRUE(Ink(x, y)) << x << "," << y;
    // The dotted grid: two pixels inked in every five.
    EXPECT_TRUE(Ink(300, y) && Ink(301, y)) << y;
    EXPECT_FALSE(Ink(302, y) || Ink(303, y) || Ink(304, y)) << y;
  }
  EXPECT_EQ(InkIn(0, 0, 42, 17), 0);
  // Phase axis: 0, 25, 50, 75 percent with ticks and dotted verticals.
  for (int i = 0; i <= 3; ++i) {
    const int offset = W * i / 4;
    EXPECT_TRUE(TextAt(offset + 37, Y0 + 5, RealText(25 * i, 2, 0))) << i;
    EXPECT_TRUE(Ink(X0 + offset, Y0 + 2));
    EXPECT_FALSE(Ink(X0 + offset, Y0 + 3));
    EXPECT_TRUE(Ink(X0 + offset, Y0 - 3) && Ink(X0 + offset, Y0 - 4) && Ink(X0 + offset, Y0 - 8));
    if (i > 0) {
      EXPECT_FALSE(Ink(X0 + offset, Y0 - 5) || Ink(X0 + offset, Y0 - 6));
    }
  }
  EXPECT_FALSE(Ink(X0 + W, Y0 + 2));  // nothing at phase 1
}

TEST_F(CourseChart, EstimatesFoldedOverThePeriod) {
  settings.showModelCurve = false;
  Add(E + 30 - 3 * P, 800);        // phase 0.3, three cycles back
  Add(E + 60 + 2 * P, 10850);      // fainter than 8.50 at phase 0.6
  Add(E + 75, 900, KIND_UNKNOWN);  // phase 0.75, not shown, yet in the range
  settings.kindsShown = 2;         // visual only
  ASSERT_TRUE(DrawCourse());
  // The range takes every estimate: 800..900, rounded to 800..950.
  EXPECT_TRUE(CircleAt(X0 + 176, Y(800, 800, 950)));
  EXPECT_TRUE(FainterAt(X0 + 353, Y(850, 800, 950)));
  EXPECT_FALSE(Ink(X0 + 443, Y(900, 800, 950))) << "an unknown kind is not drawn";
}

TEST_F(CourseChart, ModelCurveAndScale) {
  Add(E + 30, 800);
  Add(E + 60, 10850);
  ASSERT_TRUE(DrawCourse());
  EXPECT_TRUE(CircleAt(X0 + 176, Y(800, 700, 950)));
  EXPECT_TRUE(FainterAt(X0 + 353, Y(850, 700, 950)));
  // The model from the maximum (7.00 at the top of the frame) to the
  // minimum at half the period.
  EXPECT_TRUE(Ink(X0, Y(700, 700, 950)));
  EXPECT_TRUE(Ink(X0 + 294, Y(900, 700, 950)));
}

TEST_F(CourseChart, DatesOnTheEdgesOfTheWindowAreLeftOut) {
  settings.showModelCurve = false;
  settings.rangeFrom = E + 25;
  settings.rangeTo = E + 75;
  Add(E + 25, 800);
  Add(E + 50, 800);
  Add(E + 75, 800);
  ASSERT_TRUE(DrawCourse());
  const int y = Y(800, 800, 850);
  EXPECT_TRUE(CircleAt(X0 + 294, y));
  EXPECT_FALSE(Ink(X0 + 149, y));
  EXPECT_FALSE(Ink(X0 + 443, y));
}

TEST_F(CourseChart, OnlyFainterEstimatesWithoutModelLeaveTheMagnitudeAxisEmpty) {
  settings.showModelCurve = false;
  Add(E + 60, 10850);
  ASSERT_TRUE(DrawCourse());
  // lo 9950, hi -9900: no labels, ticks or grid lines.
  EXPECT_EQ(InkIn(0, 14, 42, 455), 0);
  EXPECT_FALSE(Ink(300, 18));
  EXPECT_TRUE(Ink(X0, 200) && Ink(600, Y0));
  EXPECT_TRUE(FainterAt(X0 + 353, Y0 - Trunc((-9900 - 850) * (430.0L / (-9900 - 9950)))));
}

TEST_F(CourseChart, WithoutDateOfMaximumTheBrightestEstimateSetsPhaseZero) {
  currentStar.record.maxDate = 0;
  settings.showModelCurve = false;
  Add(E + 10, 850);
  Add(E + 35, 800);
  ASSERT_TRUE(DrawCourse());
  EXPECT_TRUE(CircleOnAxis(Y(800, 800, 900)));
  EXPECT_TRUE(CircleAt(X0 + Trunc(W * 0.75L), Y(850, 800, 900)));
}

TEST_F(CourseChart, WithoutDateOfMaximumOrBrighterEstimateTheFirstDrawnSetsPhaseZero) {
  currentStar.record.maxDate = 0;
  Add(E - 10, 850, KIND_UNKNOWN);  // not shown
  Add(E + 10, 850);
  Add(E + 35, 900);
  settings.kindsShown = 2;
  ASSERT_TRUE(DrawCourse());
  EXPECT_TRUE(CircleOnAxis(Y(850, 700, 950)));
  EXPECT_TRUE(CircleAt(X0 + Trunc(W * 0.25L), Y(900, 700, 950)));
}

TEST_F(CourseChart, GridStepFollowsTheRange) {
  struct Case {
    int16_t faintest;
    int labelsBelow;  // labels after the first
    int labelStep;   // pixels between them
  } cases[] = {
      {999, 6, 73},    // 299: steps of 50, 700..1000
      {1000, 4, 110},  // 300: steps of 100, 700..1100
  };
  for (const Case& c : cases) {
    PrepareCanvas(platform::GraphicsScreen());
    currentStar.observations.Clear();
    settings.showModelCurve = false;
    Add(E + 1, 700);
    Add(E + 2, c.faintest);
    ASSERT_TRUE(DrawCourse());
    int labels = 0;
    for (int y = 18; y < 470; ++y) labels += (Ink(43, y) && Ink(47, y)) ? 1 : 0;
    EXPECT_EQ(labels, c.labelsBelow + 1) << c.faintest;
    EXPECT_TRUE(Ink(43, 18 + c.labelStep)) << c.faintest;
  }
}

TEST_F(CourseChart, NoEstimatesOrNoPeriodGiveTheTitleOnly) {
  EXPECT_FALSE(DrawCourse());
  Add(E, 800);
  currentStar.record.period = -20;
  PrepareCanvas(platform::GraphicsScreen());
  EXPECT_FALSE(DrawCourse());
  EXPECT_TRUE(TextAt(199, 5, "Berechnung des Verlaufs: T Tst"_cp));
  EXPECT_EQ(InkIn(0, 20, 639, 479), 0);
}

TEST_F(CourseChart, NoGraphicsSaysSoOnLine25AndWaitsForAKey) {
  test::ScriptedDeviceScope dev;
  dev->Push('x');
  Add(E, 800);
  platform::SetGraphicsOutput(platform::GraphicsOutput::None);
  ShowCourse();
  platform::SetGraphicsOutput(platform::GraphicsOutput::Automatic);
  EXPECT_EQ(dev->TextAt(1, 25, 49), "FEHLER: Kann Grafik-Treiber *.BGI nicht finden...");
  EXPECT_EQ(dev->KeysRead(), 1);
}

}  // namespace
}  // namespace brelkin
