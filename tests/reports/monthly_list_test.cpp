#include "reports/monthly_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config.h"
#include "core/datetime.h"
#include "core/texts.h"
#include "platform/printer.h"
#include "reports/bav_form.h"
#include "reports/month_files.h"
#include "reports/monthly_data.h"
#include "reports/report_fixture.h"
#include "reports/report_pager.h"
#include "reports/visual_format_check.h"
#include "ui/keycodes.h"
#include "ui/keyboard.h"
#include "ui/screen_text.h"
#include <algorithm>
#include <filesystem>
#include <cmath>

namespace brelkin::test {
namespace {

const std::string ESC_EQ = "\x1b=";
const std::string CRLF = "\r\n";
const std::string B = " ";  // one blank, to count blanks in expectations

std::string N(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

StarRecord Star(const std::string& name, const std::string& orderCode, const std::string& chart = "AAVSO") {
  StarRecord star;
  star.name = name;
  star.orderCode = orderCode;
  star.chart = chart;
  star.starType = "UGSS";
  star.period = 49.5L;
  star.maxMag = 820;
  star.minMag = 1210;
  return star;
}

class MonthlyListTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    observerConfig.observerName = "Erika Mustermann";
    observerConfig.street = "Sternweg 7";
    observerConfig.city = "Musterstadt";
    observerConfig.country = "Deutschland";
    observerConfig.zip = "12345";
    observerConfig.instrumentText = "Refraktor 80";
    observerConfig.aavsoCode = "MUE";
    observerConfig.afoevCode = "MUE";
    reportPager = ReportPager{};
    platform::SetPrinterTarget(folder_.PathOf("printer.prn"));
  }
  void TearDown() override {
    platform::SetPrinterTarget("");
    reportPager = ReportPager{};
    ReportTest::TearDown();
  }

  static BavFormLayout Layout() {
    BavFormLayout layout;
    layout.month = "08";
    layout.year = "1997";
    return layout;
  }

  // The month of August 1997 in BAV mode from stars given in directory order.
  using Estimates_ = std::vector<Observation>;
  static ObservationList ToList(const Estimates_& estimates) {
    ObservationList list;
    for (const Observation& obs : estimates) list.Append(obs);
    return list;
  }
  static MonthData August(const std::vector<std::pair<StarRecord, Estimates_>>& stars, bool bav = true,
                          bool sortByOrder = true) {
    MonthCollector collector(MonthOf(1997, 8, bav), sortByOrder);
    for (const auto& [star, estimates] : stars) collector.Add(star, ToList(estimates));
    return collector.Take();
  }

  static Estimates_ Estimates(int count, const std::string& remark = "B") {
    Estimates_ list;
    for (int i = 0; i < count; ++i) {
      Observation obs = Estimate("03.08.1997", static_cast<int16_t>(800 + i), KIND_VISUAL, remark);
      obs.jd += i * 0.1L;
      list.push_back(obs);
    }
    return list;
  }
};

TEST_F(MonthlyListTest, RemarkSplitsIntoCodesAndRest) {
  struct Case {
    const char* remark;
    const char* codes;
    const char* rest;
  } cases[] = {
      {"*B 85 92", "B ", "85 92"}, {"IB", "IB", ""}, {"", "", ""}, {"12 x", "", "12 x"}, {"**A1", "*A", "1"},
  };
  for (const Case& c : cases) {
    const RemarkParts parts = SplitRemark(c.remark);
    EXPECT_EQ(parts.codes, c.codes) << c.remark;
    EXPECT_EQ(parts.rest, c.rest) << c.remark;
  }
}

TEST_F(MonthlyListTest, WhichEstimatesQualify) {
  const MonthWindow bav = MonthOf(1997, 8, true);
  const MonthWindow list = MonthOf(1997, 8, false);
  struct Case {
    const char* what;
    Observation obs;
    bool inBav;
    bool inList;
  } cases[] = {
      {"first day 0 h", Estimate("01.08.1997", 800), true, true},
      {"before the month", Observation{DateTextToJD("01.08.1997") - 0.001L, 800, KIND_VISUAL, "B"}, false, false},
      {"next month's first day 0 h", Estimate("01.09.1997", 800), true, true},
      {"after that", Observation{DateTextToJD("01.09.1997") + 0.001L, 800, KIND_VISUAL, "B"}, false, false},
      {"unknown kind", Estimate("03.08.1997", 800, KIND_UNKNOWN), false, false},
      {"photographic", Estimate("03.08.1997", 800, KIND_PHOTOGRAPHIC), false, false},
      {"empty remark", Estimate("03.08.1997", 800, KIND_VISUAL, ""), false, true},
      {"private remark", Estimate("03.08.1997", 800, KIND_VISUAL, "_x"), false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QualifiesForMonth(c.obs, bav), c.inBav) << c.what;
    EXPECT_EQ(QualifiesForMonth(c.obs, list), c.inList) << c.what;
  }
}

TEST_F(MonthlyListTest, InnerSanctumsAreSeenEstimatesFainterThan1380) {
  Estimates_ list;
  for (int16_t mag : {1380, 1381, 11500, 1500, 900}) list.push_back(Estimate("03.08.1997", mag));
  const MonthData data = August({{Star("SS Cyg", "2138+43"), list}});
  EXPECT_EQ(data.totalObservations, 5);
  EXPECT_EQ(data.innerSanctums, 2);
}

TEST_F(MonthlyListTest, StarsWithTheSameOrderKeyComeInReverseDirectoryOrder) {
  const Estimates_ one = Estimates(1);
  const MonthData data = August({{Star("first", "2138+43 AAAAAAAX"), one},
                                 {Star("later", "0100+10"), one},
                                 {Star("second", "2138+43 AAAAAAAY"), one},  // same first 15 characters
                                 {Star("none", "0000"), Estimates_{}}});
  std::vector<std::string> names;
  for (const MonthStar& star : data.stars) names.push_back(star.record.name);
  EXPECT_EQ(names, (std::vector<std::string>{"later", "second", "first"}));

  const MonthData unsorted = August({{Star("b", "2"), one}, {Star("a", "1"), one}}, false, false);
  EXPECT_EQ(unsorted.stars[0].record.name, "b");
}

TEST_F(MonthlyListTest, PageHeadCarriesPageMonthAndAddress) {
  EXPECT_EQ(BavPageHeader(observerConfig, Layout(), 1, 2),
            ESC_EQ + ESC_EQ + N(9) + "1" + N(7) + "2" + CRLF +  //
                CRLF +                                          //
                N(16) + "08" + N(13) + "1997" + CRLF +          //
                N(64) + "MUE" + CRLF +                          //
                N(10) + "Erika Mustermann" + "\n" + CRLF +      //
                N(10) + "Sternweg 7" + ESC_EQ + CRLF +          //
                N(7) + "Musterstadt" + ESC_EQ + CRLF +          //
                N(9) + "Deutschland    " + N(6) + "12345" + "\n" + CRLF +
                N(22) + "UT" + ESC_EQ + CRLF +  //
                N(12) + "Refraktor 80" + CRLF + //
                ESC_EQ + "\n" + CRLF);
  BavFormLayout moved = Layout();
  moved.columnInset = 0;
  moved.halfLineInset = 0;
  EXPECT_EQ(BavPageHeader(observerConfig, moved, 3, 4).substr(0, 18), N(7) + "3" + N(7) + "4" + CRLF);
}

TEST_F(MonthlyListTest, RowsOfSeenAndFainterEstimates) {
  const StarRecord star = Star("SS Cygni long", "2138+43 extra");
  EXPECT_EQ(BavRow(Layout(), true, star, Estimate("03.08.1997", 850, KIND_VISUAL, "*B 85 92")),
            ESC_EQ + N(2) + "2138+43 " + B + "SS Cygni" + "2450663.46" + B + " 8.5" + N(2) + "B " + N(15) + B +
                "85 92" + N(5) + "AAVSO" + CRLF);
  EXPECT_EQ(BavRow(Layout(), false, star, Estimate("03.08.1997", 11250, KIND_VISUAL, "IB")),
            ESC_EQ + N(2) + N(17) + "2450663.46" + B + "<12.5" + B + "IB" + N(15) + B + N(10) + "AAVSO" + CRLF);
}

TEST_F(MonthlyListTest, ThirtyEstimatesFillTwoPages) {
  const StarRecord a = Star("SS Cyg", "2138+43");
  const StarRecord b = Star("R Leo", "0947+11", "BAV");
  const MonthData data = August({{a, Estimates(20)}, {b, Estimates(10)}}, true, false);
  const BavFormLayout layout = Layout();
  const std::string form = BavForm(observerConfig, layout, data);
  const std::string footer = CRLF + N(29) + N(4) + "0" + N(35) + "30" + CRLF;
  EXPECT_EQ(BavFooter(layout, 0, 30), footer);

  std::string expected = BavPageHeader(observerConfig, layout, 1, 2);
  const Estimates_ aList = Estimates(20);
  const Estimates_ bList = Estimates(10);
  for (int i = 0; i < 20; ++i) expected += BavRow(layout, i == 0, a, aList[i]);
  for (int i = 0; i < 5; ++i) expected += BavRow(layout, i == 0, b, bList[i]);
  expected += footer + "\f";
  expected += BavPageHeader(observerConfig, layout, 2, 2);
  // R Leo runs over the page end: its code and name again at the top.
  for (int i = 5; i < 10; ++i) expected += BavRow(layout, i == 5, b, bList[i]);
  for (int i = 0; i < 20; ++i) expected += ESC_EQ + CRLF;
  expected += footer + "\f";
  EXPECT_EQ(form, expected);
}

TEST_F(MonthlyListTest, AFullLastPageLeavesNoEmptyPageBehind) {
  const MonthData data = August({{Star("SS Cyg", "2138+43"), Estimates(25)}});
  const std::string form = BavForm(observerConfig, Layout(), data);
  EXPECT_EQ(std::count(form.begin(), form.end(), '\f'), 1);
  EXPECT_EQ(form.substr(form.size() - 3), CRLF + "\f");
  const MonthData empty = August({});
  const std::string blank = BavForm(observerConfig, Layout(), empty);
  EXPECT_EQ(blank, BavPageHeader(observerConfig, Layout(), 1, 0) + [] {
    std::string rows;
    for (int i = 0; i < 25; ++i) rows += ESC_EQ + CRLF;
    return rows;
  }() + BavFooter(Layout(), 0, 0) + "\f");
}

TEST_F(MonthlyListTest, TestPageShowsASampleRowWhereTheFirstRowLands) {
  const BavFormLayout layout = Layout();
  std::string expected = BavPageHeader(observerConfig, layout, 1, 0);
  expected += ESC_EQ + N(2) + "0000+00 " + B + "TEST    " + "2440000.00" + B + " 8.9" + N(2) + "B " + N(15) + B +
              "1234567890" + "Karte" + CRLF;
  for (int i = 1; i < 25; ++i) expected += ESC_EQ + CRLF;
  expected += CRLF + N(29) + N(4) + "0" + N(35) + "1" + CRLF + "\f";
  EXPECT_EQ(BavTestPage(observerConfig, layout), expected);
}

TEST_F(MonthlyListTest, AfoevAndAavsoLines) {
  const Estimates_ list{Estimate("03.08.1997", 850, KIND_VISUAL, "*IB 85 92"),
                        Estimate("04.08.1997", 11250, KIND_VISUAL, "B")};
  const MonthData data = August({{Star("SS Cygni long", "2138+43"), list}});
  const MonthFiles files = MakeMonthFiles(observerConfig, "08", "1997", data);
  EXPECT_EQ(files.afoev, "Observations by Erika Mustermann (MUE)" + CRLF + "Month: 1997/08" + CRLF + CRLF +
                             "SS Cygni  MUE50663.46:  85D" + CRLF + "SS Cygni  MUE50664.46 <125D" + CRLF);
  const std::string start1 = "2138+43 " + N(5) + "SS CYGNI L" + N(5) + "  2450663.458" + N(4) + "  8.5" + B + "IB  ";
  const std::string start2 = "2138+43 " + N(5) + "SS CYGNI L" + N(5) + "  2450664.458" + N(4) + "<12.5" + B + "B   ";
  EXPECT_EQ(files.raw, start1 + N(5) + "MUE" + CRLF + start2 + N(5) + "MUE" + CRLF);
  EXPECT_EQ(files.sum, "Erika Mustermann" + CRLF + "Sternweg 7" + CRLF + "12345 Musterstadt   Deutschland" + CRLF +
                           CRLF + "Report Number:" + CRLF + "Observations for 1997/08" + CRLF +
                           "Instruments: Refraktor 80" + CRLF + "Total Observations: 2" + CRLF +
                           "Total Inner Sanctums: 0" + CRLF + "AAVSO Observer Initials: MUE" + CRLF +
                           std::string(32, '-') + CRLF + start1 + B + "85 92" + CRLF + start2 + B + CRLF);
}

TEST_F(MonthlyListTest, AavsoFileNameIsAPlainName) {
  const JulianDate march = DateTextToJD("01.03.1996");
  EXPECT_EQ(AavsoFileBase("ABCD", march), "ABC0396");
  EXPECT_EQ(AavsoFileBase("../x", march), "0396");
  EXPECT_EQ(AavsoFileBase("A/B", march), "AB0396");
}

TEST_F(MonthlyListTest, ListModeLinesThroughThePrinterPager) {
  settings.printOutput = true;
  const Estimates_ list{Estimate("03.08.1997", 850, KIND_VISUAL, ""),
                        Estimate("04.08.1997", 10850, KIND_VISUAL, "_privat"),
                        Estimate("05.08.1997", 11234, KIND_VISUAL, "*B 85")};
  StarRecord plain = Star("R Leo", "0947+11", "BAV");
  plain.starType = "";
  const MonthData data = August({{Star("SS Cyg", "2138+43"), list}, {plain, Estimates(1)}}, false, false);
  PagerBegin();
  PageMonthList(data);
  EXPECT_EQ(reportPager.printJob,
            "    SS Cyg [2138+43] (UGSS) [AAVSO]" + CRLF +           //
                "      Typ: 8.20 bis 12.10 in 49.500 Tagen." + CRLF +  //
                "      2450663.46    8.5mag: " + CRLF +                  //
                "      2450664.46  <08.5mag: _privat" + CRLF +          //
                "      2450665.46  <12.3mag: *B 85" + CRLF +            //
                "    R Leo [0947+11] [BAV]" + CRLF +                    //
                "      Typ: 8.20 bis 12.10 in 49.500 Tagen." + CRLF +  //
                "      2450663.46    8.0mag: B" + CRLF);
}

TEST_F(MonthlyListTest, AStarHeadingNeverStandsOnThePageLastTwoLines) {
  settings.printOutput = true;
  struct Case {
    int linesBefore;
    bool newPage;
  } cases[] = {{56, false}, {57, true}, {58, true}};
  for (const Case& c : cases) {
    PagerBegin();
    reportPager.pagerLineCount = static_cast<int16_t>(c.linesBefore);
    PageMonthList(August({{Star("SS Cyg", "2138+43"), Estimates(1)}}, false));
    EXPECT_EQ(reportPager.printJob.substr(0, 1) == "\f", c.newPage) << c.linesBefore;
  }
  settings.printOutput = false;
  struct ScreenCase {
    int linesBefore;
    bool waits;
  } screenCases[] = {{21, false}, {22, true}};
  for (const ScreenCase& c : screenCases) {
    PagerBegin();
    reportPager.pagerLineCount = static_cast<int16_t>(c.linesBefore);
    device_->Push(KEY_ENTER);
    PageMonthList(August({{Star("SS Cyg", "2138+43"), Estimates(1)}}, false));
    EXPECT_EQ(device_->ScriptEmpty(), c.waits) << c.linesBefore;
    while (!device_->ScriptEmpty()) WaitKey();
  }
}

// The whole command: BAV mode with the report files, insets changed.
TEST_F(MonthlyListTest, BavModeFromTheDialogPrintsTheFormAndWritesTheFiles) {
  WriteStar("CYGSS", Star("SS Cyg", "2138+43"), ToList(Estimates(3)));
  WriteStar("LEOR", Star("R Leo", "0947+11"), ToList(Estimates(2, "")));  // no remark: not reported
  UseStars({"CYGSS", "LEOR"});
  device_->Push(KEY_CTRL_ENTER).Type("1997/08").Push(KEY_ENTER);
  device_->Type("j").Type("J");
  device_->Push(KEY_CTRL_ENTER).Type("5").Push(KEY_ENTER).Push(KEY_ENTER);  // insets 5 and 2
  device_->Type("j");  // a test page
  device_->Push(KEY_ENTER).Push(KEY_ENTER).Type("n");
  MonthlyList();
  EXPECT_TRUE(device_->ScriptEmpty());
  EXPECT_FALSE(settings.printOutput);
  BavFormLayout layout = Layout();
  layout.columnInset = 5;
  const MonthData data = August({{Star("SS Cyg", "2138+43"), Estimates(3)}});
  EXPECT_EQ(folder_.Read("printer.prn"), BavTestPage(observerConfig, layout) + BavForm(observerConfig, layout, data));
  const MonthFiles files = MakeMonthFiles(observerConfig, "08", "1997", data);
  EXPECT_EQ(folder_.Read("afoev.lst"), files.afoev);
  EXPECT_EQ(folder_.Read("MUE0897.raw"), files.raw);
  EXPECT_EQ(folder_.Read("MUE0897.sum"), files.sum);
  EXPECT_EQ(folder_.Read("MUE0897.txt"), files.visual);
  EXPECT_EQ(CheckVisualFile(folder_.Read("MUE0897.txt")), std::vector<std::string>{});
  EXPECT_EQ(observerConfig.printOffsetX, 5);
  EXPECT_EQ(observerConfig.printOffsetY, 2);
  EXPECT_TRUE(observerConfig.printOffsetsChanged);
}

TEST_F(MonthlyListTest, UnchangedInsetsAndEscapeLeaveTheConfigurationAlone) {
  UseStars({});
  device_->Push(KEY_ENTER).Type("J").Type("N").Push({KEY_ENTER, KEY_ENTER}).Type("n");
  MonthlyList();
  EXPECT_FALSE(observerConfig.printOffsetsChanged);
  EXPECT_FALSE(folder_.Exists("afoev.lst"));
  device_->Push(KEY_ENTER).Type("J").Type("N").Push(KEY_CTRL_ENTER).Type("9").Push(KEY_ESC);
  settings.printOutput = false;
  const std::string before = folder_.Read("printer.prn");
  MonthlyList();
  EXPECT_FALSE(settings.printOutput);
  EXPECT_FALSE(observerConfig.printOffsetsChanged);
  EXPECT_EQ(folder_.Read("printer.prn"), before);
}

TEST_F(MonthlyListTest, ReportFileThatCannotBeWrittenIsNamed) {
  WriteStar("CYGSS", Star("SS Cyg", "2138+43"), ToList(Estimates(1)));
  UseStars({"CYGSS"});
  std::filesystem::create_directory(folder_.path() / "afoev.lst");  // in the way
  device_->Push(KEY_ENTER).Type("J").Type("J").Push({KEY_ENTER, KEY_ENTER}).Type("n");
  EXPECT_THROW(MonthlyList(), platform::KeysExhausted);  // the box waits
  bool named = false;
  for (int row = 1; row <= 25; ++row) named = named || ScreenText(row).find("afoev.lst") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_TRUE(folder_.Exists("MUE0897.raw"));
}

}  // namespace
}  // namespace brelkin::test

namespace brelkin::test {
namespace {

TEST_F(MonthlyListTest, ListModeFromTheDialogPagesOnTheScreen) {
  WriteStar("CYGSS", Star("SS Cyg", "2138+43"), ToList(Estimates(2, "")));
  WriteStar("AQLR", Star("R Aql", "1901+08"), ToList(Estimates(1)));
  UseStars({"CYGSS", "AQLR"});
  // This month (08/1997), no BAV form, in directory order; a key ends the page.
  device_->Push(KEY_ENTER).Type("n").Push(KEY_ENTER).Push(KEY_ENTER);
  MonthlyList();
  EXPECT_TRUE(device_->ScriptEmpty());
  EXPECT_EQ(ScreenText(1, 1, 33), "SS Cyg [2138+43] (UGSS) [AAVSO]  ");
  EXPECT_EQ(ScreenText(3, 1, 26), "  2450663.46    8.0mag:   ");
  EXPECT_EQ(ScreenText(5, 1, 24), "R Aql [1901+08] (UGSS) [");
}

TEST_F(MonthlyListTest, MonthTextsAreReadStrictly) {
  struct Case {
    const char* text;
    bool valid;
    int year;
    int month;
  } cases[] = {
      {"1997/08", true, 1997, 8}, {"1997/8", true, 1997, 8},  {"1997/12", true, 1997, 12},
      {"", false, 0, 0},          {"abc", false, 0, 0},       {"9999/12", false, 0, 0},
      {"1997/13", false, 0, 0},   {"1997/00", false, 0, 0},   {"97/08", false, 0, 0},
      {"1997-08", false, 0, 0},   {"1997/-1", false, 0, 0},   {"1997/", false, 0, 0},
  };
  for (const Case& c : cases) {
    int year = 0;
    int month = 0;
    EXPECT_EQ(ParseMonth(c.text, year, month), c.valid) << c.text;
    if (!c.valid) continue;
    EXPECT_EQ(year, c.year) << c.text;
    EXPECT_EQ(month, c.month) << c.text;
  }
  const MonthWindow december = MonthOf(1997, 12, false);
  EXPECT_EQ(LeftPart(JDToDateText(december.monthStart), 10), "01.12.1997");
  EXPECT_EQ(LeftPart(JDToDateText(december.monthEnd), 10), "01.01.1998");
}

TEST_F(MonthlyListTest, AMistypedMonthIsAskedAgain) {
  UseStars({});
  device_->Push(KEY_CTRL_ENTER).Type("8/97").Push(KEY_ENTER).Push(KEY_ENTER);  // refused, the box
  device_->Push(KEY_ESC);
  MonthlyList();
  EXPECT_TRUE(device_->ScriptEmpty());
  EXPECT_FALSE(folder_.Exists("printer.prn"));
}

}  // namespace
}  // namespace brelkin::test
