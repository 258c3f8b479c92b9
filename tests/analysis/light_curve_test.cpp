#include "analysis/light_curve.h"

#include "analysis/chart_fixture.h"
#include "core/datetime.h"
#include "core/light_curve_model.h"
#include "core/temp_folder.h"
#include "core/texts.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/printer.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"
#include "ui/scripted_device.h"

namespace brelkin {
namespace {

constexpr JulianDate E = 2450000;

// The plot of the light curve on 640 x 480 with the 8 x 8 font.
constexpr int X0 = 40, TOP = 23, W = 589, H = 433;

class LightCurveWindow : public test::ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    ASSERT_TRUE(platform::FixClock("1997-08-03T20:30:00"));
    settings.timeZone = 0;
    SetStar("T Tst", 700, 900, 10, E);
    now = DateTextToJD("03.08.1997") + 20.0L / 24;
  }
  // The window the dialog gives for two typed lines.
  void Read(const std::string& first, const std::string& second, JulianDate& start, JulianDate& end,
            bool asksLength = true) {
    dev->Type(first).Push(KEY_ENTER);
    if (asksLength) dev->Type(second).Push(KEY_ENTER);
    ReadLightCurveWindow(start, end);
    EXPECT_TRUE(dev->ScriptEmpty()) << first << " / " << second;
  }
  test::ScriptedDeviceScope dev;
  JulianDate now = 0;  // today and the whole hours of the fixed clock, in UT
};

TEST_F(LightCurveWindow, StartAndLengthEntries) {
  Add(E + 1, 800);
  Add(E + 5, 800);
  Add(E + 9, 800);
  struct Case {
    std::string first, second;
    JulianDate start, end;
  } cases[] = {
      {"P2", "-", now - 20, now},
      {"p3 2", "-", now - 30, now - 10},
      {"T30", "-", now - 30, now},
      {"t1.5x", "-", now - 1.5L, now},
      {"01.01.1996", "100", DateTextToJD("01.01.1996"), DateTextToJD("01.01.1996") + 100},
      {"01.01.1996", "2.4", DateTextToJD("01.01.1996"), DateTextToJD("01.01.1996") + 2},
      {"01.01.1996", "2.5", DateTextToJD("01.01.1996"), DateTextToJD("01.01.1996") + 3},
      {"01.01.1996", "0", DateTextToJD("01.01.1996"), DateTextToJD("01.01.1996") + 1},
      {"01.01.1996", "11.01.1996", DateTextToJD("01.01.1996"), DateTextToJD("11.01.1996")},
      {"01.01.1996", "x", DateTextToJD("01.01.1996"), DateTextToJD("01.01.1996") + 1},
  };
  for (const Case& c : cases) {
    JulianDate start = 0, end = 0;
    Read(c.first, c.second, start, end, c.second != "-");
    EXPECT_NEAR(start, c.start, 1e-9) << c.first << " / " << c.second;
    EXPECT_NEAR(end, c.end, 1e-9) << c.first << " / " << c.second;
  }
}

TEST_F(LightCurveWindow, EmptyLinesFollowTheEstimatesAndTheDateWindow) {
  Add(E + 1, 800);
  Add(E + 5, 800);
  Add(E + 9, 800);
  JulianDate start = 0, end = 0;
  Read("", "", start, end);
  // From the first estimate, 1 % earlier, to one day after the last.
  EXPECT_NEAR(start, E + 1 - 0.01L * 9, 1e-9);
  EXPECT_NEAR(end, E + 10, 1e-9);
  settings.rangeFrom = E + 2;
  settings.rangeTo = E + 6;
  Read("", "", start, end);
  EXPECT_EQ(start, E + 5);
  EXPECT_EQ(end, E + 6);
  settings.rangeFrom = E + 20;  // nothing after: the last estimate
  settings.rangeTo = E;         // nothing before: one period
  Read("", "", start, end);
  EXPECT_EQ(start, E + 9);
  EXPECT_EQ(end, E + 19);
}

TEST_F(LightCurveWindow, TheDialogLinesOnTheTextScreen) {
  Add(E + 1, 800);
  JulianDate start = 0, end = 0;
  Read("01.01.1996", "5", start, end);
  EXPECT_EQ(dev->TextAt(2, 15, 16), "Helligkeitskurve");
  EXPECT_EQ(dev->TextAt(1, 16, 24), "Start-Datum ? 01.01.1996");
  EXPECT_EQ(dev->TextAt(1, 17, 39), "Berechnungslänge in Tagen oder Enddatum"_cp);
  EXPECT_EQ(dev->TextAt(1, 18, 4), " ? 5");
}

TEST_F(LightCurveWindow, PeriodEntriesOfAStarWithoutPeriodAskTheLength) {
  currentStar.record.period = 0;
  JulianDate start = 0, end = 0;
  Read("P2", "7", start, end);
  EXPECT_EQ(start, now);
  EXPECT_EQ(end, now + 7);
}

TEST_F(LightCurveWindow, AnEmptyStartWithoutEstimatesStartsToday) {
  JulianDate start = 0, end = 0;
  Read("", "", start, end);
  EXPECT_EQ(start, DateTextToJD("03.08.1997"));
  EXPECT_EQ(end, start + 1);
}

class LightCurveChart : public test::ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    SetStar("T Tst", 700, 900, 0, E);
    dev->SetKeyWaitingWhenExhausted(true);
    ASSERT_TRUE(OpenGraphics());
  }
  void TearDown() override {
    CloseGraphics();
    mouseDriver = MouseDriver{};
    lightCurveMouse = LightCurveMouse{};
    ChartTest::TearDown();
  }
  // Draws the window E .. E + 100 and answers `key`.
  bool DrawAndPress(KeyCode key) {
    dev->Push(key);
    return DrawLightCurve(start, end, lo, hi);
  }
  static int YOf(int b, int lo, int hi) { return TOP + Trunc((b - lo) * (static_cast<long double>(H) / (hi - lo))); }

  test::ScriptedDeviceScope dev;
  JulianDate start = E, end = E + 100;
  int16_t lo = 9999, hi = -9999;
};

TEST_F(LightCurveChart, FrameLabelsDatesAndEstimates) {
  settings.dateDisplayMode = 0;
  Add(E + 30, 760);
  Add(E + 70, 10840);
  Add(E + 90, 830);
  Add(E + 120, 500);  // outside the window
  EXPECT_FALSE(DrawAndPress('x'));
  EXPECT_EQ(lo, 750);
  EXPECT_EQ(hi, 850);
  EXPECT_TRUE(TextAt(320 - 20, 5, "T Tst"));
  EXPECT_TRUE(TextAt(20, 13, "mag"));
  EXPECT_TRUE(Ink(X0, TOP) && Ink(X0, TOP + H) && Ink(X0 + W, TOP + H));
  EXPECT_FALSE(Ink(X0, TOP - 1) || Ink(X0 + W + 1, TOP + H));
  // Grid rows at 7.5, 8.0 and 8.5 with ticks and labels.
  for (int i = 0; i <= 2; ++i) {
    const int y = TOP + Trunc(H * (i / 2.0L));
    EXPECT_TRUE(Ink(X0 - 2, y) && Ink(X0 + 2, y)) << i;
    if (i < 2) {
      EXPECT_TRUE(Ink(X0 + 100, y) && Ink(X0 + 101, y) && !Ink(X0 + 102, y)) << i;
    }
    EXPECT_TRUE(TextAt(5, TOP + 5 + Trunc(420 * (i / 2.0L)), RealText((750 + 50 * i) / 100.0L, 4, 1))) << i;
  }
  // Time axis: three ticks, the dates and their Julian Days.
  for (int x : {X0, X0 + W / 2, X0 + W}) EXPECT_TRUE(Ink(x, TOP + H + 2) && !Ink(x, TOP + H + 3)) << x;
  const std::string endText = FormatDate(E + 100);
  EXPECT_TRUE(TextAt(5, 462, FormatDate(E)));
  EXPECT_TRUE(TextAt(277, 462, FormatDate(E + 50)));
  EXPECT_TRUE(TextAt(W - 5 * static_cast<int>(endText.size()), 462, endText));
  EXPECT_TRUE(TextAt(5, 470, RealText(E, 7, 3)));
  EXPECT_TRUE(TextAt(277, 470, RealText(E + 50, 7, 3)));
  EXPECT_TRUE(TextAt(W - 45, 470, RealText(E + 100, 7, 3)));
  // kx = 5.89 pixels a day.
  EXPECT_TRUE(CircleAt(X0 + 176, YOf(760, 750, 850)));
  EXPECT_TRUE(FainterAt(X0 + 412, YOf(840, 750, 850)));
}

TEST_F(LightCurveChart, JulianDatesShowOneRowOnly) {
  settings.dateDisplayMode = 2;
  EXPECT_FALSE(DrawAndPress('x'));
  EXPECT_EQ(InkIn(0, 470, 639, 479), 0);
  EXPECT_TRUE(TextAt(5, 462, FormatDate(E)));
}

TEST_F(LightCurveChart, ModelCurveForPeriodicStarsAndNovae) {
  // One point of the curve per pixel column: t = E + i / kx.
  const long double kx = W / 100.0L;
  for (long double period : {100.0L, -20.0L}) {
    PrepareCanvas(Canvas());
    currentStar.record.period = period;
    lo = 700;
    hi = 900;
    EXPECT_FALSE(DrawAndPress('x'));
    for (int i : {30, 294}) {
      const int y = YOf(ModelBrightness(E + i / kx), 700, 900);
      if (y < TOP + H) {
        EXPECT_TRUE(Ink(X0 + i, y)) << period << " " << i;
      }
    }
  }
  // No period: no curve; the plot holds the grid rows alone.
  PrepareCanvas(Canvas());
  currentStar.record.period = 0;
  EXPECT_FALSE(DrawAndPress('x'));
  int off_grid = 0;
  for (int y = TOP + 1; y < TOP + H - 2; ++y) {
    if (!Ink(X0 + 5, y)) off_grid += InkIn(X0 + 3, y, X0 + W, y);
  }
  EXPECT_EQ(off_grid, 0);
}

TEST_F(LightCurveChart, RangeOnlyWidens) {
  lo = 9999;
  hi = -9999;
  EXPECT_FALSE(DrawAndPress('x'));
  EXPECT_EQ(lo, 9950);
  EXPECT_EQ(hi, -9900);
  EXPECT_EQ(InkIn(0, 21, 39, 460), 0) << "no labels or ticks";
  PrepareCanvas(Canvas());
  EXPECT_FALSE(DrawAndPress('x'));
  EXPECT_EQ(lo, 9950);
  EXPECT_EQ(hi, -9900);
  Add(E + 10, 820);
  lo = 800;
  hi = 900;
  PrepareCanvas(Canvas());
  EXPECT_FALSE(DrawAndPress('x'));
  EXPECT_EQ(lo, 800) << "unchanged multiples stay";
  EXPECT_EQ(hi, 900);
}

TEST_F(LightCurveChart, ARangeOfNoHeightGetsOneStep) {
  lo = 800;
  hi = 800;
  EXPECT_FALSE(DrawAndPress('x'));
  EXPECT_EQ(lo, 800);
  EXPECT_EQ(hi, 850);
}

TEST_F(LightCurveChart, AWindowOfNoLengthBecomesOneDay) {
  start = end = E + 5;
  EXPECT_FALSE(DrawAndPress('x'));
  EXPECT_EQ(start, E + 4.5L);
  EXPECT_EQ(end, E + 5.5L);
}

TEST_F(LightCurveChart, KeysMoveTheWindowAndSwitchWhatIsShown) {
  struct Case {
    KeyCode key;
    JulianDate start, end;
  } moves[] = {
      {'+', E + 25, E + 75}, {'-', E - 50, E + 150}, {KEY_LEFT, E - 50, E + 50}, {KEY_RIGHT, E + 50, E + 150},
  };
  for (const Case& c : moves) {
    start = E;
    end = E + 100;
    EXPECT_TRUE(DrawAndPress(c.key)) << c.key;
    EXPECT_EQ(start, c.start) << c.key;
    EXPECT_EQ(end, c.end) << c.key;
  }
  start = E;
  end = E + 100;
  EXPECT_TRUE(DrawAndPress('+'));
  EXPECT_TRUE(DrawAndPress('+'));
  EXPECT_EQ(start, E + 37.5L) << "twice + shows the middle quarter";
  EXPECT_EQ(end, E + 62.5L);

  EXPECT_TRUE(DrawAndPress('k'));
  EXPECT_FALSE(settings.showFainter);
  EXPECT_TRUE(DrawAndPress('K'));
  EXPECT_TRUE(settings.showFainter);
  EXPECT_TRUE(DrawAndPress('t'));
  EXPECT_FALSE(settings.showModelCurve);
  EXPECT_TRUE(DrawAndPress('u'));
  EXPECT_EQ(settings.kindsShown, 254);
  EXPECT_TRUE(DrawAndPress('U'));
  EXPECT_EQ(settings.kindsShown, 255);
  EXPECT_FALSE(DrawAndPress(KEY_ESC));
  EXPECT_FALSE(DrawAndPress(KEY_UP));
}

TEST_F(LightCurveChart, HiddenFainterAndUnknownEstimates) {
  settings.showFainter = false;
  settings.kindsShown = 6;
  settings.showModelCurve = false;
  Add(E + 30, 10820);
  Add(E + 60, 980, KIND_UNKNOWN);
  lo = 700;
  hi = 900;
  EXPECT_FALSE(DrawAndPress('x'));
  EXPECT_EQ(hi, 900) << "the unknown estimate is left out of the range";
  EXPECT_FALSE(Ink(X0 + 176, YOf(820, 700, 900) - 1));
  EXPECT_FALSE(Ink(X0 + 355, YOf(980, 700, 900)));
  EXPECT_EQ(InkIn(X0 + 3, TOP + 1, X0 + W, TOP + H - 3) - InkIn(X0 + 3, YOf(750, 700, 900), X0 + W, YOf(750, 700, 900)) -
                InkIn(X0 + 3, YOf(800, 700, 900), X0 + W, YOf(800, 700, 900)) -
                InkIn(X0 + 3, YOf(850, 700, 900), X0 + W, YOf(850, 700, 900)),
            0);
}

class LightCurveMouseTest : public LightCurveChart {
 protected:
  void SetUp() override {
    LightCurveChart::SetUp();
    dev->SetHasMouse(true);
    mouseDriver.mousePresent = true;
    lo = 700;
    hi = 900;
  }
  // Each loop takes the position and the buttons from one look at the mouse.
  void Hold(int x, int y, int buttons, int reads = 1) {
    for (int i = 0; i < reads; ++i) dev->PushMouse({x, y, buttons});
  }
  // The press, then the wait for the release and the next loop.
  void Click(int x, int y, int button) {
    Hold(x, y, button);
    Hold(x, y, 0, 2);
  }
  JulianDate DateAt(int pixel) const { return E + 100.0L / W * (pixel + 1 - X0); }
};

TEST_F(LightCurveMouseTest, MarkTwoDatesShowsTheirDifferenceAndTheRightButtonZooms) {
  Click(200, 100, 1);
  Click(300, 120, 1);
  Click(250, 100, 2);
  EXPECT_TRUE(DrawLightCurve(start, end, lo, hi));
  EXPECT_EQ(dev->LastMousePositionSet(), std::make_pair(319, 199)) << "the pointer starts at (320, 200)";
  EXPECT_EQ(lightCurveMouse.column, 251);
  EXPECT_EQ(lightCurveMouse.row, 101);
  EXPECT_EQ(start, DateAt(250));
  EXPECT_EQ(end, DateAt(300));
  // The status line above the plot as the zoom left it: the read-out at
  // the pointer and the difference of the two marked dates.
  const long double ky = H / 200.0L;
  EXPECT_TRUE(TextAt(180, 14, FormatDate(DateAt(250)) + "   mag= " + RealText((700 + (101 - TOP) / ky) / 100, 5, 2)));
  EXPECT_TRUE(TextAt(450, 14, "DeltaT= " + RealText(DateAt(300) - DateAt(200), 7, 3)));
}

TEST_F(LightCurveMouseTest, AKeyEndsTheLoopAndClearsTheStatusLine) {
  Hold(200, 100, 0);
  dev->Push('x');
  EXPECT_FALSE(DrawLightCurve(start, end, lo, hi));
  EXPECT_EQ(InkIn(180, 14, 600, 21), 0);
  EXPECT_FALSE(mouseDriver.pointerShown);
}

TEST_F(LightCurveMouseTest, OtherButtonsEndTheChartUnlessAKeyWaits) {
  dev->SetKeyWaitingWhenExhausted(false);
  Hold(200, 100, 2);  // the right button with nothing marked
  EXPECT_FALSE(DrawLightCurve(start, end, lo, hi));
  Hold(200, 100, 4);  // the middle button, with a key waiting after it
  dev->Push('+');
  EXPECT_TRUE(DrawLightCurve(start, end, lo, hi));
  EXPECT_EQ(end - start, 50);
}

}  // namespace
}  // namespace brelkin

namespace brelkin {
namespace {

TEST_F(LightCurveWindow, TheTimeZoneComesBackWhenNoGraphicsCanBeShown) {
  settings.timeZone = 2;
  Add(E + 1, 800);
  dev->Push(KEY_ENTER).Push(KEY_ENTER).Push('x');
  platform::SetGraphicsOutput(platform::GraphicsOutput::None);
  ShowLightCurve();
  platform::SetGraphicsOutput(platform::GraphicsOutput::Automatic);
  EXPECT_EQ(settings.timeZone, 2);
  EXPECT_EQ(dev->TextAt(1, 25, 49), "FEHLER: Kann Grafik-Treiber *.BGI nicht finden...");
  EXPECT_TRUE(dev->ScriptEmpty());
}

}  // namespace
}  // namespace brelkin
