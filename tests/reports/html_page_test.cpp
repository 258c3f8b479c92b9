#include "reports/html_page.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/light_curve_model.h"
#include "core/texts.h"
#include <cmath>
#include "reports/html_command.h"
#include "reports/report_fixture.h"
#include "ui/keycodes.h"
#include "ui/screen_text.h"

namespace brelkin::test {
namespace {

constexpr uint16_t ENTER = 0x1C0D;
constexpr uint16_t ESC = 0x011B;

// A star of constant brightness (maximum = minimum), so the model gives the
// same value at every date.
StarRecord SteadyStar(const std::string& name, int16_t mag, long double period = 100) {
  StarRecord star;
  star.name = name;
  star.period = period;
  star.maxDate = DateTextToJD("20.08.1997");
  star.maxMag = mag;
  star.minMag = mag;
  star.htmlFlag = true;
  return star;
}

class HtmlPageTest : public ReportTest {
 protected:
  // The statistics weeks of a run on Sunday 03.08.1997 with 4 columns:
  // 13.07., 20.07., 27.07. and 03.08.1997 (the last holds today).
  HtmlPageValues Values(int statWeeks = 4, int limit = 10) { return MakeHtmlPageValues(10, 16, statWeeks, limit); }

  // The row of one star, or "" when it gets none.
  std::string RowOf(const StarRecord& star, const ObservationList& list, int statWeeks = 4, int limit = 10) {
    HtmlPageBuilder page(Values(statWeeks, limit), "");
    const std::size_t before = page.html().size();
    if (!page.AddStar("CYGRR", star, list)) return "";
    std::string row = page.html().substr(before);
    return row.substr(0, row.size() - 2);
  }
};

TEST_F(HtmlPageTest, StatisticsStartIsTheSundayAfterTheWeeksBack) {
  const JulianDate sunday = DateTextToJD("11.02.1996");
  struct Case {
    const char* today;
    int weeks;
    const char* start;
  } cases[] = {
      {"03.08.1997", 4, "13.07.1997"},  // a Sunday: its own column is the last
      {"02.08.1997", 4, "06.07.1997"},  // a Saturday: the last column began six days ago
      {"04.08.1997", 4, "13.07.1997"},  // a Monday
      {"04.08.1997", 1, "03.08.1997"},
      {"01.03.1996", 11, "17.12.1995"},
  };
  for (const Case& c : cases) {
    const JulianDate today = DateTextToJD(c.today);
    const JulianDate start = StatisticsStart(today, c.weeks);
    EXPECT_EQ(LeftPart(JDToDateText(start), 10), c.start) << c.today;
    const long double days = start - sunday;
    EXPECT_NEAR(days - 7 * std::floor(days / 7 + 0.5L), 0, 1e-6) << c.today << " is no Sunday";
    EXPECT_LE(start + 7.0L * (c.weeks - 1), today) << c.today;
    EXPECT_GT(start + 7.0L * c.weeks, today) << c.today;
  }
}

TEST_F(HtmlPageTest, WeekCellsHoldMeansLimitsAndTheModelEstimate) {
  ObservationList list;
  list.Append(Estimate("14.07.1997", 852));
  list.Append(Estimate("19.07.1997", 861, KIND_PHOTOGRAPHIC, ""));  // kind and remark play no part
  list.Append(Estimate("21.07.1997", 11150));
  list.Append(Estimate("26.07.1997", 11200));
  list.Append(Estimate("12.07.1997", 500));  // before the first week
  Observation late = Estimate("03.08.1997", 500);
  late.jd += 0.25L;  // after today 0 h, where the window ends
  list.Append(late);
  // First week 85 (8.52 and 8.61), second the faintest limit, third empty,
  // the last the model (9.00) moved by the first week's mean over the model
  // then (+ 8.56 - 9.00).
  EXPECT_EQ(RowOf(SteadyStar("RR Cyg", 900), list),
            "<tr><td align=left><A NAME=\"B\"><A NAME=\"C\"><A NAME=\"CM\"><A NAME=\"Cyg\">RR Cyg</td>"
            "<td align=left>1997/08</td><td>85</td><td>&lt;120</td><td></td><td>(85)</td></tr>");
}

TEST_F(HtmlPageTest, ModelEstimateOfASingleWeekIsTheModelNow) {
  ObservationList list;
  const StarRecord star = SteadyStar("RR Cyg", 640);
  EXPECT_EQ(RowOf(star, list, 1),
            "<tr><td align=left><A NAME=\"B\"><A NAME=\"C\"><A NAME=\"CM\"><A NAME=\"Cyg\">RR Cyg</td>"
            "<td align=left>1997/08</td><td>(64)</td></tr>");
}

TEST_F(HtmlPageTest, WeekSumsDoNotOverflowWithManyEstimates) {
  ObservationList list;
  for (int i = 0; i < 400; ++i) list.Append(Estimate("04.08.1997", 950));  // after today: not counted
  for (int i = 0; i < 400; ++i) list.Append(Estimate("28.07.1997", 950));
  const std::string row = RowOf(SteadyStar("RR Cyg", 900), list);
  EXPECT_NE(row.find("<td></td><td></td><td>95</td><td>(95)</td>"), std::string::npos) << row;
}

TEST_F(HtmlPageTest, WhichStarsGetARow) {
  ObservationList none;
  ObservationList seenBright;
  seenBright.Append(Estimate("28.07.1997", 990));
  StarRecord off = SteadyStar("off", 800);
  off.htmlFlag = false;
  StarRecord noPeriod = SteadyStar("no period", 800, 0);
  StarRecord nova = SteadyStar("nova", 800, -30);
  StarRecord farAndFaint = SteadyStar("far", 1100);
  farAndFaint.maxDate = DateTextToJD("01.01.1998");
  farAndFaint.period = 1000;  // next maximum long after the window
  StarRecord farButBright = farAndFaint;
  farButBright.maxMag = farButBright.minMag = 990;
  StarRecord inWindowFaint = SteadyStar("faint", 1100);
  struct Case {
    const char* what;
    const StarRecord& star;
    const ObservationList& list;
    int limit;
    bool row;
  } cases[] = {
      {"not marked", off, none, 10, false},
      {"period 0", noPeriod, none, 10, false},
      {"negative period", nova, none, 10, false},
      {"maximum outside, faint now", farAndFaint, none, 10, false},
      {"maximum outside, bright now", farButBright, none, 10, true},
      {"maximum inside, model at the limit", SteadyStar("at limit", 1000), none, 10, false},
      {"maximum inside, faint, seen bright", inWindowFaint, seenBright, 10, true},
      {"maximum inside, faint, not seen", inWindowFaint, none, 10, false},
      {"no limit", inWindowFaint, none, 0, true},
  };
  for (const Case& c : cases) EXPECT_EQ(!RowOf(c.star, c.list, 4, c.limit).empty(), c.row) << c.what;
}

TEST_F(HtmlPageTest, NamesAreTextNotMarkup) {
  const std::string row = RowOf(SteadyStar("R <Cyg> & </td>", 800), {});
  EXPECT_NE(row.find("R &lt;Cyg&gt; &amp; &lt;/td&gt;</td>"), std::string::npos) << row;
}

TEST_F(HtmlPageTest, AnchorsStandAtTheFirstRowNotSmallerThanTheirKey) {
  HtmlPageBuilder page(Values(0), "");
  ObservationList none;
  const StarRecord star = SteadyStar("S", 800);
  for (const char* name : {"AQLR", "CASR", "CYGRR", "CYGSS", "UMAR"}) page.AddStar(name, star, none);
  std::vector<std::string> anchors;
  std::size_t pos = 0;
  while ((pos = page.html().find("<tr><td align=left>", pos)) != std::string::npos) {
    pos += 19;
    anchors.push_back(page.html().substr(pos, page.html().find("S</td>", pos) - pos));
  }
  EXPECT_EQ(anchors, (std::vector<std::string>{
                         "",  // "A" stands before the table
                         "<A NAME=\"B\"><A NAME=\"C\">",  // no B star: B's anchor goes with the first C star
                         "<A NAME=\"CM\"><A NAME=\"Cyg\">",
                         "",
                         "<A NAME=\"D\"><A NAME=\"G\"><A NAME=\"H\"><A NAME=\"L\"><A NAME=\"O\"><A NAME=\"P\">"
                         "<A NAME=\"S\"><A NAME=\"T\"><A NAME=\"U\">",  // V gets none
                     }));
}

TEST_F(HtmlPageTest, WholePageAndTextFromTheCommand) {
  folder_.Write("head.html", "<HTML><HEAD><TITLE>Maxima</TITLE></HEAD>\n<BODY>\n");
  folder_.Write("tail.html", "<P>Ende</P>\r\n</BODY></HTML>\r\n");
  ObservationList list;
  list.Append(Estimate("28.07.1997", 875));
  WriteStar("CYGRR", SteadyStar("RR Cyg", 900), list);
  WriteStar("AQLR", SteadyStar("R Aql", 1200), ObservationList{});
  UseStars({"AQLR", "CYGRR"});
  device_->Push({ENTER, ENTER, KEY_CTRL_ENTER}).Type("2").Push({ENTER, ENTER});
  WriteHtmlPage();
  EXPECT_EQ(Lines("vs_lp.html"), (std::vector<std::string>{
                                     "<HTML><HEAD><TITLE>Maxima</TITLE></HEAD>",
                                     "<BODY>",
                                     "<CENTER>",
                                     "Update: 03.08.1997, 20:30<BR><BR>",
                                     "Sternbild: ",
                                     " <A HREF=\"#A\">A</A>, ",
                                     " <A HREF=\"#B\">B</A>, ",
                                     " <A HREF=\"#C\">C</A>, ",
                                     " <A HREF=\"#CM\">CM</A>, ",
                                     " <A HREF=\"#Cyg\">Cyg</A>, ",
                                     " <A HREF=\"#D\">D</A>, ",
                                     " <A HREF=\"#G\">G</A>, ",
                                     " <A HREF=\"#H\">H</A>, ",
                                     " <A HREF=\"#L\">L</A>, ",
                                     " <A HREF=\"#O\">O</A>, ",
                                     " <A HREF=\"#P\">P</A>, ",
                                     " <A HREF=\"#S\">S</A>, ",
                                     " <A HREF=\"#T\">T</A>, ",
                                     " <A HREF=\"#U\">U</A>, ",
                                     " <A HREF=\"#V\">V</A>",
                                     "<BR><BR>",
                                     "<A NAME=\"A\">",
                                     "<table border=5 cellpadding=2 cellspacing=4>",
                                     "<tr><th align=center>Stern</th><th align=center>Maximum</th>",
                                     "    <th align=center>1997/07/27</th>",
                                     "    <th align=center>1997/08/03</th>",
                                     "</tr>",
                                     "<tr><td align=left><A NAME=\"B\"><A NAME=\"C\"><A NAME=\"CM\"><A NAME=\"Cyg\">"
                                     "RR Cyg</td><td align=left>1997/08</td><td>87</td><td>(87)</td></tr>",
                                     "</table>",
                                     "</CENTER>",
                                     "<P>Ende</P>",
                                     "</BODY></HTML>",
                                 }));
  EXPECT_EQ(Lines("vs_lp.txt"), (std::vector<std::string>{"Update: 03.08.1997, 20:30", "",
                                                          "          RR Cyg        1997/08"}));
}

TEST_F(HtmlPageTest, WithoutTailThePageIsClosedByItself) {
  folder_.Write("head.html", "<HTML><BODY>\n");
  UseStars({});
  device_->Push({ENTER, ENTER, ENTER, ENTER});
  WriteHtmlPage();
  const std::vector<std::string> lines = Lines("vs_lp.html");
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "</BODY>");
  EXPECT_EQ(lines.back(), "</HTML>");
}

// A head.html that cannot be read (missing, or a FIFO that would keep the
// program waiting) is reported, and the page of the last run stays.
TEST_F(HtmlPageTest, MissingHeadIsReportedAndNothingIsWritten) {
  for (const bool fifo : {false, true}) {
    SCOPED_TRACE(fifo ? "FIFO" : "missing");
    if (fifo) {
      ASSERT_EQ(::mkfifo(folder_.PathOf("head.html").c_str(), 0600), 0);
    }
    folder_.Write("vs_lp.html", "old page");
    UseStars({});
    device_->Push({ENTER, ENTER, ENTER, ENTER});
    device_->Push(ENTER);  // the message box
    WriteHtmlPage();
    EXPECT_EQ(folder_.Read("vs_lp.html"), "old page");
    EXPECT_FALSE(folder_.Exists("vs_lp.txt"));
    EXPECT_TRUE(device_->ScriptEmpty());
  }
}

TEST_F(HtmlPageTest, EscapeInTheLimitCancelsAndTooManyWeeksAreRefused) {
  folder_.Write("head.html", "<HTML>\n");
  UseStars({});
  device_->Push({ENTER, ENTER, KEY_CTRL_ENTER}).Type("12").Push(ENTER).Push(ENTER);  // refused, message box
  device_->Push(KEY_CTRL_ENTER).Type("3").Push({ENTER, ESC});
  WriteHtmlPage();
  EXPECT_FALSE(folder_.Exists("vs_lp.html"));
  EXPECT_TRUE(device_->ScriptEmpty());
}

TEST_F(HtmlPageTest, UnreadableStarFileIsSkippedAndNamed) {
  folder_.Write("head.html", "<HTML>\n");
  WriteStar("CYGRR", SteadyStar("RR Cyg", 900), ObservationList{});
  UseStars({"AQLR", "CYGRR"});  // AQLR.STV does not exist
  device_->Push({ENTER, ENTER, ENTER, ENTER});
  // The warning box waits for a key; the screen shows it then.
  EXPECT_THROW(WriteHtmlPage(), platform::KeysExhausted);
  bool named = false;
  for (int row = 1; row <= 25; ++row) named = named || ScreenText(row).find("AQLR.STV") != std::string::npos;
  EXPECT_TRUE(named);
  EXPECT_NE(folder_.Read("vs_lp.html").find("RR Cyg"), std::string::npos);
}

}  // namespace
}  // namespace brelkin::test
