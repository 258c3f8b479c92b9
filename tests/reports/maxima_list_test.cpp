#include "reports/maxima_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cp437.h"
#include "reports/maxima_events.h"
#include "reports/star_report_fixture.h"
#include "ui/keycodes.h"

namespace brelkin {
namespace {

using test::PeriodicStar;

// 01.08.1997 00.00 UT and a window of 20 days.
const JulianDate AUG1 = 2450661.5L;

MaximaFilter Window(JulianDate from, long double days, bool byDate) {
  MaximaFilter filter;
  filter.dateFrom = from;
  filter.dateTo = from + days;
  filter.sortByDate = byDate;
  return filter;
}

std::vector<std::string> EventLines(const MaximaCollection& list) {
  std::vector<std::string> lines;
  for (const MaximaEvent& event : list.events) lines.push_back(MaximaEventLine(event));
  return lines;
}

class MaximaListTest : public test::StarReportTest {
 protected:
  // R And: maxima on 01.08 and 11.08 (21.08 is the window's end), minima
  // half a period later. S And: a minimum exactly on 01.08, which is not
  // listed; its maxima fall on 06.08 and 16.08.
  void AddTwoStars() {
    AddStar("ANDR", PeriodicStar("R And", 10, AUG1));
    AddStar("ANDS", PeriodicStar("S And", 10, AUG1 - 5, 812, 1250));
  }
};

TEST_F(MaximaListTest, EventsInsideTheWindowByNameAndByDate) {
  AddTwoStars();
  const std::string r = "R And" + std::string(15, ' ') + "     7.00     10.0   ";
  const std::string s = "S And" + std::string(15, ' ') + "     8.12     10.0   ";
  EXPECT_EQ(EventLines(CollectMaximaEvents(Window(AUG1, 20, false))),
            (std::vector<std::string>{
                r + "min: 06.08.1997,  0.00h", r + "min: 16.08.1997,  0.00h",
                r + "MAX: 01.08.1997,  0.00h", r + "MAX: 11.08.1997,  0.00h",
                s + "min: 11.08.1997,  0.00h",
                s + "MAX: 06.08.1997,  0.00h", s + "MAX: 16.08.1997,  0.00h"}));
  EXPECT_EQ(EventLines(CollectMaximaEvents(Window(AUG1, 20, true))),
            (std::vector<std::string>{
                r + "MAX: 01.08.1997,  0.00h",
                r + "min: 06.08.1997,  0.00h", s + "MAX: 06.08.1997,  0.00h",
                r + "MAX: 11.08.1997,  0.00h", s + "min: 11.08.1997,  0.00h",
                r + "min: 16.08.1997,  0.00h", s + "MAX: 16.08.1997,  0.00h"}));
}

TEST_F(MaximaListTest, AnEmptyWindowGivesNoEvents) {
  AddTwoStars();
  EXPECT_TRUE(CollectMaximaEvents(Window(AUG1, 0, true)).events.empty());
  EXPECT_TRUE(CollectMaximaEvents(Window(AUG1, -3, true)).events.empty());
}

TEST_F(MaximaListTest, ALongMaximumPhaseGivesOnlyMinima) {
  struct Case {
    int16_t phaseMax;
    int maxima;
  } cases[] = {{50, 2}, {51, 0}};
  for (const Case& c : cases) {
    StarRecord star = PeriodicStar("R And", 10, AUG1);
    star.phaseMax = c.phaseMax;
    star.phaseDecline = 50;
    std::vector<MaximaEvent> events;
    ASSERT_TRUE(AddStarEvents(star, Window(AUG1, 20, false), events));
    int maxima = 0;
    for (const MaximaEvent& e : events) maxima += e.isMaximum;
    EXPECT_EQ(maxima, c.maxima) << c.phaseMax;
    EXPECT_EQ(events.size() - maxima, 2u) << c.phaseMax;
  }
}

TEST_F(MaximaListTest, TheFilterBounds) {
  StarRecord star = PeriodicStar("R And", 10, AUG1, 700, 851);  // amplitude 1.51
  MaximaFilter filter;
  EXPECT_TRUE(StarTakesPart(star, filter));
  filter.amplitudeTo = 151;  // "1.5" typed
  EXPECT_TRUE(StarTakesPart(star, filter));
  filter.amplitudeTo = 150;
  EXPECT_FALSE(StarTakesPart(star, filter));
  filter = MaximaFilter{};
  filter.amplitudeFrom = 152;
  EXPECT_FALSE(StarTakesPart(star, filter));
  filter = MaximaFilter{};
  filter.maxBrightnessLimit = 699;
  EXPECT_FALSE(StarTakesPart(star, filter));
  filter.maxBrightnessLimit = 700;
  EXPECT_TRUE(StarTakesPart(star, filter));
  filter.periodFrom = 10;
  filter.periodTo = 10;
  EXPECT_TRUE(StarTakesPart(star, filter));
  filter.periodFrom = 10.01L;
  EXPECT_FALSE(StarTakesPart(star, filter));
}

TEST_F(MaximaListTest, StarsWithoutAPositivePeriodNeverTakePart) {
  MaximaFilter filter;
  filter.periodFrom = -1e9L;
  for (const long double period : {0.0L, -25.0L}) {
    EXPECT_FALSE(StarTakesPart(PeriodicStar("Nova", period, AUG1), filter)) << static_cast<double>(period);
  }
}

TEST_F(MaximaListTest, ConstellationBoundsCompareTheFileNames) {
  for (const char* name : {"ANDR", "ANDS", "AQLV", "CASR", "CYGX", "DRAZ"})
    AddStar(name, PeriodicStar(name, 10, AUG1));
  struct Case {
    std::string from, to;
    std::vector<std::string> stars;
  } cases[] = {
      {"AND", "AND\xff", {"ANDR", "ANDS"}},
      {"A", "C\xff\xff\xff", {"ANDR", "ANDS", "AQLV", "CASR", "CYGX"}},
      {"A", "ZZZ", {"ANDR", "ANDS", "AQLV", "CASR", "CYGX", "DRAZ"}},
      {"B", "CASS", {"CASR"}},
  };
  for (const Case& c : cases) {
    MaximaFilter filter = Window(AUG1, 3, false);
    filter.constellationFrom = c.from;
    filter.constellationTo = c.to;
    std::vector<std::string> stars;
    for (const MaximaEvent& e : CollectMaximaEvents(filter).events) {
      const std::string name = e.starName.substr(0, 4);
      if (stars.empty() || stars.back() != name) stars.push_back(name);
    }
    EXPECT_EQ(stars, c.stars) << c.from << ".." << c.to;
  }
}

TEST_F(MaximaListTest, TheEventsStopAtTheBound) {
  AddStar("ANDR", PeriodicStar("R And", 0.001L, AUG1));
  AddStar("ANDS", PeriodicStar("S And", 10, AUG1));
  const MaximaCollection list = CollectMaximaEvents(Window(AUG1, 1000, true));
  EXPECT_TRUE(list.bounded);
  EXPECT_EQ(list.events.size(), MAX_MAXIMA_EVENTS);

  // A period too short to move a date on at all ends at the bound as well.
  std::vector<MaximaEvent> events;
  EXPECT_FALSE(AddStarEvents(PeriodicStar("T And", 1e-30L, AUG1), Window(AUG1, 1, false), events));
}

TEST_F(MaximaListTest, UnreadableFilesAreSkippedAndNamed) {
  AddStar("ANDR", PeriodicStar("R And", 10, AUG1));
  AddUnreadable("ANDS");
  names_.push_back("ANDT");  // in the directory, but the file is gone
  test::MakeStarDirectory(names_, "");
  AddStar("AQLV", PeriodicStar("V Aql", 10, AUG1));
  const MaximaCollection list = CollectMaximaEvents(Window(AUG1, 3, true));
  EXPECT_EQ(list.events.size(), 2u);
  EXPECT_EQ(list.skipped.count, 2);
  EXPECT_EQ(list.skipped.first, "ANDS.STV");
  EXPECT_EQ(SkippedFilesLines(list.skipped).back(), "als erste ANDS.STV");
}

// The command as the user runs it: the dialog, then the list on the printer.
TEST_F(MaximaListTest, TheDialogFillsTheFilterAndTheListIsPrinted) {
  AddStar("ANDR", PeriodicStar("R And", 10, AUG1, 700, 850));
  AddStar("ANDS", PeriodicStar("S And", 10, AUG1 - 5, 812, 950));
  AddStar("ANDT", PeriodicStar("T And", 10, AUG1, 700, 852));  // amplitude 1.52: left out
  settings.printOutput = true;
  device_->Push({KEY_ENTER, KEY_ENTER, KEY_ENTER});  // periods and lower amplitude: defaults
  device_->Type("1.5").Push(KEY_ENTER);               // amplitude up to 1.5
  device_->Push({KEY_ENTER, KEY_ENTER, KEY_ENTER});  // brightness, constellations
  device_->Push(KEY_CTRL_ENTER).Type("01.08.1997").Push(KEY_ENTER);
  device_->Type("20").Push(KEY_ENTER);
  device_->Push('2');
  ShowMaximaList();
  EXPECT_EQ(device_->RowText(14).substr(20, 40), "      bis/Tage 21.08.1997,  0.00h       ") << "the end date in the field";

  const std::vector<std::string> printed = Lines("LPT1.prn");
  ASSERT_EQ(printed.size(), 4u + 7u + 1u);
  EXPECT_EQ(printed[0], "    Periode:  0.0 bis 10000000000.0 Tage");
  EXPECT_EQ(printed[1], "    Amplitude: 0.00 bis 1.51mag");
  EXPECT_EQ(printed[2], "    ");
  EXPECT_EQ(printed[3], std::string("    ") + MAXIMA_HEADER);
  EXPECT_EQ(printed[4], "    R And" + std::string(20, ' ') + "7.00     10.0   MAX: 01.08.1997,  0.00h");
  EXPECT_EQ(printed[10], "    S And" + std::string(20, ' ') + "8.12     10.0   MAX: 16.08.1997,  0.00h");
  EXPECT_EQ(printed[11], "\f");
}

TEST_F(MaximaListTest, EscapeAtTheSortPromptCancels) {
  AddTwoStars();
  settings.printOutput = true;
  for (int i = 0; i < 9; ++i) device_->Push(KEY_ESC);  // Escape in a field keeps its value
  device_->Push(KEY_ESC);
  ShowMaximaList();
  EXPECT_TRUE(device_->ScriptEmpty());
  EXPECT_FALSE(folder_.Exists("LPT1.prn"));
}

// Many events on the screen: a key between pages of 24 lines, and one at
// the end. A maximum on the window's first day from an earlier date of
// maximum counts from the next period on, so the list starts with a minimum.
TEST_F(MaximaListTest, AListLongerThanAScreenWaitsBetweenPages) {
  AddStar("ANDR", PeriodicStar("R And", 1, AUG1));  // two events a day
  for (int i = 0; i < 8; ++i) device_->Push(KEY_ENTER);  // from today, 03.08.1997
  device_->Type("12").Push(KEY_ENTER);                    // 23 events, 27 lines
  device_->Push({'2', 'x', 'y'});
  ShowMaximaList();
  EXPECT_EQ(device_->KeysRead(), 14);
  EXPECT_EQ(device_->RowText(1).substr(0, 20), "R And               ");
  EXPECT_EQ(device_->RowText(1).substr(41, 23), "min: 13.08.1997, 12.00h");
  EXPECT_EQ(device_->RowText(2).substr(41, 23), "MAX: 14.08.1997,  0.00h");
  EXPECT_EQ(device_->RowText(3).substr(41, 23), "min: 14.08.1997, 12.00h");
  EXPECT_EQ(device_->RowText(4), std::string(80, ' '));
}

}  // namespace
}  // namespace brelkin
