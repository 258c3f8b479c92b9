#include "analysis/bav_chart.h"

#include <filesystem>

#include "analysis/chart_fixture.h"
#include "analysis/hardcopy.h"
#include "analysis/picture_decoders.h"
#include "core/config.h"
#include "core/datetime.h"
#include "core/temp_folder.h"
#include "core/texts.h"
#include "platform/clock.h"
#include "platform/cp437.h"
#include "platform/printer.h"
#include "support/working_directory.h"
#include "ui/keyboard.h"
#include "ui/scripted_device.h"

namespace brelkin {
namespace {

constexpr JulianDate E = 2450000;
constexpr long double S = 3.94L;
// The plot's corner on the card with the 8 x 8 font: (4w, 6h).
constexpr int X0 = 32, Y0 = 48;

TEST(DefaultCardScales, ByTypeDaysAndMagnitudes) {
  struct Case {
    const char* type;
    long double days;
    int magnitudes;
    long double mmPerDay, mmPerMag;
  } cases[] = {
      {"M", 330, 1, 1.0L, 20.0L},       {"mira", 5, 12, 1.0L, 20.0L},  {"RR Lyr", 330, 1, 480.0L, 50.0L},
      {"RRAB", 0.5L, 9, 480.0L, 50.0L}, {"rr", 0.5L, 1, 100.0L, 50.0L}, {"R", 601, 10, 0.1L, 5.0L},
      {"EA", 600, 12, 0.2L, 5.0L},      {"EA", 400.5L, 5, 0.2L, 10.0L}, {"EA", 400, 4, 0.3L, 20.0L},
      {"EA", 250, 3, 0.5L, 20.0L},      {"EA", 120, 2, 1.0L, 40.0L},    {"EA", 80, 1, 1.5L, 50.0L},
      {"EA", 60, 0, 2.0L, 50.0L},       {"EA", 25, 0, 5.0L, 50.0L},     {"EA", 12, 0, 10.0L, 50.0L},
      {"EA", 7, 0, 20.0L, 50.0L},       {"EA", 2.5L, 0, 50.0L, 50.0L},  {"EA", 1, 0, 100.0L, 50.0L},
      {"", 0, 0, 100.0L, 50.0L},
  };
  for (const Case& c : cases) {
    const CardScales s = DefaultCardScales(c.type, c.days, c.magnitudes);
    EXPECT_EQ(s.mmPerDay, c.mmPerDay) << c.type << " " << c.days;
    EXPECT_EQ(s.mmPerMag, c.mmPerMag) << c.type << " " << c.magnitudes;
  }
}

class BavCard : public test::ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    SetStar("R Tst", 700, 1000, 100, E);
    currentStar.record.chart = "AAVSO 1234";
    observerConfig.observerName = "Erika Muster   ";
    observerConfig.bavCode = "MUE ";
  }
  // A card from E to E + 40 at 2 mm a day and 20 mm a magnitude.
  CardLayout Layout() {
    CardLayout card;
    card.left = E;
    card.right = E + 40;
    FitCardRange(card);
    card.scales = {2.0L, 20.0L};
    return card;
  }
  static int YOf(const CardLayout& card, int b) {
    const long double ky = Trunc(S * 20 * (card.hi - card.lo) * 0.01L) / static_cast<long double>(card.hi - card.lo);
    return Y0 + Trunc((b - card.lo) * ky);
  }
};

TEST_F(BavCard, RangeAndCountFromTheWindow) {
  Add(E - 1, 500);    // before the window
  Add(E, 760);        // on its first day
  Add(E + 40, 880);   // on its last
  Add(E + 20, 10900); // fainter than: not counted
  Add(E + 10, 600, KIND_UNKNOWN);
  settings.kindsShown = 2;
  CardLayout card = Layout();
  EXPECT_EQ(card.count, 2);
  EXPECT_EQ(card.lo, 750);
  EXPECT_EQ(card.hi, 900);
  currentStar.observations.Clear();
  card = Layout();
  EXPECT_EQ(card.count, 0);
  EXPECT_EQ(card.lo, 700) << "the star's maximum and minimum";
  EXPECT_EQ(card.hi, 1050);
}

TEST_F(BavCard, FrameTitleObserverScalesAndCount) {
  Add(E + 10, 760);
  Add(E + 30, 880);
  DrawBavCard(Layout());
  // The frame of 149 x 105 mm: 587 x 413 pixels.
  for (int y : {0, 200, 413}) EXPECT_TRUE(Ink(0, y) && Ink(587, y)) << y;
  for (int x : {0, 300, 587}) EXPECT_TRUE(Ink(x, 0) && Ink(x, 413)) << x;
  EXPECT_FALSE(Ink(588, 200) || Ink(300, 414));
  // The name three times as large, underlined twice.
  EXPECT_TRUE(TextAt(4, 4, "R Tst", 3, 23)) << "the underline crosses the last row";
  const int tw = 5 * 24;
  for (int y : {27, 30}) EXPECT_TRUE(Ink(1, y) && Ink(tw, y) && !Ink(tw + 1, y)) << y;
  EXPECT_TRUE(TextAt(tw + 16, 8, "Beobachter: Erika Muster (MUE)"));
  EXPECT_TRUE(TextAt(tw + 16, 16, "Karte: AAVSO 1234"));
  EXPECT_TRUE(TextAt(587 - 88, 8, "20.0mm/mag"));
  EXPECT_TRUE(TextAt(587 - 88, 16, "2.0mm/Tag"));
  EXPECT_TRUE(TextAt(587 - 88, 24, "n= 2"));
}

TEST_F(BavCard, AxesTicksGridAndEstimates) {
  Add(E + 10, 760);
  Add(E + 25, 10880);
  Add(E + 30, 880);
  const CardLayout card = Layout();  // 750..900
  DrawBavCard(card);
  const int pw = Trunc(S * 2 * 40);          // 315
  const int ph = Trunc(S * 20 * 150 * 0.01L);  // 118
  EXPECT_TRUE(Ink(X0, Y0) && Ink(X0, Y0 + ph) && Ink(X0 + pw, Y0 + ph));
  EXPECT_FALSE(Ink(X0, Y0 - 1) || Ink(X0 + pw + 1, Y0 + ph));
  EXPECT_TRUE(TextAt(X0 - 2, Y0 - 8, "mag"));
  // Whole magnitudes 8 and 9 (7 lies above the plot).
  for (int m : {8, 9}) {
    const int y = Trunc((100 * m - 750) * (static_cast<long double>(ph) / 150));
    EXPECT_TRUE(Ink(X0 - 2, Y0 + y) && Ink(X0 + 2, Y0 + y)) << m;
    EXPECT_TRUE(TextAt(X0 - 27, Y0 + y - 4, IntTextRight(static_cast<int16_t>(m), 3))) << m;
  }
  EXPECT_EQ(InkIn(1, Y0 - 12, X0 - 3, Y0 + 12), 0) << "no label for 7";
  // The grid: dashes of 1 mm every 5 mm on rows 10 mm apart, the same
  // downwards from the foot on columns 10 mm apart.
  const int row = Y0 + Trunc(10 * S);
  EXPECT_TRUE(Ink(X0 + Trunc(5 * S), row) && Ink(X0 + Trunc(6 * S), row));
  EXPECT_FALSE(Ink(X0 + Trunc(7 * S), row));
  const int column = X0 + Trunc(20 * S);
  EXPECT_TRUE(Ink(column, Y0 + Trunc(ph - S)) && Ink(column, Y0 + ph - 1));
  EXPECT_FALSE(Ink(column, Y0 + Trunc(ph - 2.5L * S)));
  EXPECT_TRUE(Ink(column, Y0 + Trunc(ph - 6 * S)));
  // Time axis: ticks at both ends and the middle, Julian Days below.
  for (int x : {X0, X0 + pw / 2, X0 + pw}) EXPECT_TRUE(Ink(x, Y0 + ph + 4) && !Ink(x, Y0 + ph + 5)) << x;
  EXPECT_TRUE(TextAt(X0 - 24, Y0 + ph + 8, RealText(E, 10, 3)));
  EXPECT_TRUE(TextAt(X0 + pw - 88, Y0 + ph + 8, RealText(E + 40, 10, 3)));
  // kx = 315 / 40 pixels a day.
  EXPECT_TRUE(CircleAt(X0 + Trunc(10 * 315 / 40.0L), YOf(card, 760)));
  EXPECT_TRUE(CircleAt(X0 + Trunc(30 * 315 / 40.0L), YOf(card, 880)));
  EXPECT_TRUE(FainterAt(X0 + Trunc(25 * 315 / 40.0L), YOf(card, 880)));
}

TEST_F(BavCard, ScalesOfAHundredMillimetresADayAndMoreShowPerHour) {
  CardLayout card = Layout();
  card.scales.mmPerDay = 480;
  DrawBavCard(card);
  EXPECT_TRUE(TextAt(587 - 88, 16, "20.0mm/h"));
}

TEST_F(BavCard, AHugeScaleDrawsWhatFitsOnTheScreen) {
  Add(E + 1, 800);
  CardLayout card = Layout();
  card.scales = {999999, 999999};
  DrawBavCard(card);
  EXPECT_TRUE(Ink(X0, 470) && Ink(X0 + Trunc(5 * S), Y0));
}

TEST_F(BavCard, TheListOfEstimatesInOneOrTwoColumns) {
  for (int i = 0; i < 3; ++i) Add(E + i, static_cast<int16_t>(800 + i));
  Add(E + 3, 10850);
  CardLayout card = Layout();
  DrawCardList(card);
  EXPECT_TRUE(Ink(587, 100) && Ink(100, 413));
  EXPECT_TRUE(TextAt(40, 24, RealText(E, 10, 3) + ": " + RealTextAligned(8.0L, 2, 1)));
  EXPECT_TRUE(TextAt(40, 48, RealText(E + 3, 10, 3) + ":<" + RealTextAligned(8.5L, 2, 1)));

  // 40 estimates: two columns of 20 lines.
  PrepareCanvas(Canvas());
  currentStar.observations.Clear();
  for (int i = 0; i < 40; ++i) Add(E + i * 0.5L, 800);
  card = Layout();
  ASSERT_EQ(card.count, 40);
  DrawCardList(card);
  EXPECT_TRUE(TextAt(40, 24, RealText(E, 10, 3) + ": " + RealTextAligned(8.0L, 2, 1)));
  EXPECT_TRUE(TextAt(40, 22 * 8, RealText(E + 9.5L, 10, 3) + ": " + RealTextAligned(8.0L, 2, 1)));
  EXPECT_TRUE(TextAt(45 * 8, 24, RealText(E + 10, 10, 3) + ": " + RealTextAligned(8.0L, 2, 1)));

  // Hidden fainter-than estimates leave no line.
  PrepareCanvas(Canvas());
  currentStar.observations.Clear();
  settings.showFainter = false;
  Add(E + 1, 10850);
  Add(E + 2, 800);
  card = Layout();
  DrawCardList(card);
  EXPECT_TRUE(TextAt(40, 24, RealText(E + 2, 10, 3) + ": " + RealTextAligned(8.0L, 2, 1)));
}

TEST_F(BavCard, CentreOfTheCard) {
  ASSERT_TRUE(platform::FixClock("1997-08-03T20:30:00"));
  const JulianDate now = DateTextToJD(TodayText());
  currentStar.record.maxDate = now - 130;  // 30 days into a cycle of 100
  currentStar.record.phaseMax = 10;       // half of it: 2.5 days
  EXPECT_NEAR(CardCentre("m"), now - 30 + 2.5L, 1e-6);
  EXPECT_NEAR(CardCentre("m2"), now - 230 + 2.5L, 1e-6);
  EXPECT_EQ(CardCentre("M"), DateTextToJD("M")) << "only a small m";
  EXPECT_EQ(CardCentre("01.01.1996"), DateTextToJD("01.01.1996"));
  currentStar.record.period = 0;
  EXPECT_EQ(CardCentre("m"), now);
}

class BavCommand : public BavCard {
 protected:
  void SetUp() override {
    BavCard::SetUp();
    ASSERT_TRUE(platform::FixClock("1997-08-03T20:30:00"));
    std::filesystem::current_path(folder.path());
    platform::SetPrinterTarget(folder.PathOf("LPT1.prn"));
    Add(E + 10, 760);
    Add(E + 30, 880);
  }
  void TearDown() override {
    platform::SetPrinterTarget("");
    BavCard::TearDown();
  }
  // The dialog answered: centre date, days, mm/Tag, mm/mag (each line's
  // preset kept when the text is empty), then the key on the chart.
  void Run(const std::string& centre, KeyCode key) {
    dev->Type(centre).Push(KEY_ENTER).Push(KEY_ENTER).Push(KEY_ENTER).Push(KEY_ENTER).Push(key);
    ShowBavChart();
  }
  testing::TempFolder folder{"bavcard"};
  test::WorkingDirectoryScope workingDirectory;
  test::ScriptedDeviceScope dev;
};

TEST_F(BavCommand, SaveWritesTheCardAsGif) {
  Run(JDToDateText(E + 20), 's');
  const test::Bitmap decoded = test::DecodeGif(folder.Read("TSTX.gif"));
  EXPECT_TRUE(test::SameBitmap(decoded, test::InkOf(Picture(), 588, 414)));
}

TEST_F(BavCommand, PrintSendsTheCardThenTheListAndAFormFeed) {
  Run(JDToDateText(E + 20), 'd');
  const test::PclPrintout printout = test::DecodePcl(folder.Read("LPT1.prn"));
  ASSERT_EQ(printout.error, "");
  ASSERT_EQ(printout.pages.size(), 2u);
  EXPECT_EQ(printout.formFeeds, 1);
  EXPECT_EQ(printout.pages[0].width, 592);
  EXPECT_EQ(printout.pages[0].height, 416);
  // The screen holds the second page now.
  EXPECT_TRUE(test::SameBitmap(printout.pages[1], test::InkOf(Picture(), 591, 415)));
  EXPECT_FALSE(test::SameBitmap(printout.pages[0], test::InkOf(Picture(), 591, 415)));
}

TEST_F(BavCommand, NothingWithoutEstimatesAndPeriodOrWithoutDays) {
  currentStar.observations.Clear();
  currentStar.record.period = 0;
  ShowBavChart();
  EXPECT_EQ(dev->KeysRead(), 0);
  Add(E, 800);
  // Zero days: the dialog closes and nothing is drawn.
  dev->Type(JDToDateText(E)).Push(KEY_ENTER).Push(KEY_ENTER).Push(KEY_ENTER).Push(KEY_ENTER);
  PrepareCanvas(Canvas());
  ShowBavChart();
  EXPECT_TRUE(dev->ScriptEmpty());
  EXPECT_EQ(InkIn(0, 0, 639, 479), 0);
}

}  // namespace
}  // namespace brelkin
