#include "sun/sun_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/temp_folder.h"
#include "platform/cp437.h"
#include "core/datetime.h"
#include "core/settings.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/starfile.h"
#include "platform/clock.h"
#include "platform/text_device.h"
#include "core/relative_numbers.h"
#include "support/program_state.h"
#include "support/star_directory.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/screen.h"
#include "ui/screen_text.h"
#include "ui/scripted_device.h"

namespace brelkin {
namespace {

using test::ScreenText;

class SunListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartProgramState();
    settings.timeZone = 0;  // UT: the dates show as stored
    test::MakeStarDirectory({}, folder_.str());
    starDirectory.current = starDirectory.SunEntry();
    ASSERT_TRUE(platform::FixClock("1997-08-03T20:30:00"));
  }
  void TearDown() override { test::ResetProgramData(); }

  static void AddInstrument(const std::string& name) {
    SunData& sun = currentStar.sun;
    sun.instruments[static_cast<std::size_t>(++sun.instrumentCount)] = name;
  }
  static void AddRecord(const std::string& date, int16_t groups, int16_t spots, int16_t instrument) {
    SunspotRecord r;
    r.jd = DateTextToJD(date);
    r.groups = groups;
    r.spots = spots;
    r.instrument = instrument;
    currentStar.sun.records.push_back(r);
  }
  // n records on consecutive days from 01.01.1998, one group and i spots each.
  static void AddDays(int n) {
    if (currentStar.sun.instrumentCount == 0) AddInstrument("Refraktor 80/1200");
    for (int i = 0; i < n; ++i) {
      SunspotRecord r;
      r.jd = DateTextToJD("01.01.1998") + i;
      r.groups = 1;
      r.spots = static_cast<int16_t>(i);
      r.instrument = 1;
      currentStar.sun.records.push_back(r);
    }
    RecomputeRelativeNumbers();
  }
  // Answers the entry's questions: each text is one line ended by Enter.
  void Answer(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      dev->Type(line);
      dev->Push(KEY_ENTER);
    }
  }
  static std::string Row(int row) { return ScreenText(row); }
  // A row of the page the user saw while the last key was read, without its
  // trailing blanks.
  std::string Seen(int row) const {
    std::string s = Cp437ToUtf8(dev->RowText(row));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  static std::string Padded(const std::string& s) { return s + std::string(80 - s.size(), ' '); }
  static std::vector<std::string> FileLines(const std::string& data) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < data.size()) {
      const std::size_t end = data.find("\r\n", start);
      lines.push_back(data.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  testing::TempFolder folder_{"sunlist"};
  test::ScriptedDeviceScope dev;
};

constexpr char HEADING[] = " Datum            Gruppen   Flecken   Relativzahl     Instrument";

TEST_F(SunListTest, RowsShowPlainAndReducedRelativeNumbers) {
  AddInstrument("A");
  AddInstrument("B");
  AddRecord("01.08.1997", 2, 10, 1);
  AddRecord("02.08.1997,12.00", 1, 3, 1);
  AddRecord("03.08.1997", 2, 12, 2);
  RecomputeRelativeNumbers();
  ShowSunList(false);
  EXPECT_EQ(Row(1), Padded(""));
  EXPECT_EQ(Row(2), Padded("                                    Sonne"));
  EXPECT_EQ(Row(3), Padded(HEADING));
  EXPECT_EQ(Row(4), Padded("01.08.1997,  0.00h    2        10      ( 30)  35       A"));
  EXPECT_EQ(Row(5), Padded("02.08.1997, 12.00h    1         3      ( 13)  14       A"));
  EXPECT_EQ(Row(6), Padded("03.08.1997,  0.00h    2        12      ( 32)  32       B"));
  EXPECT_EQ(Row(7), Padded(""));
  EXPECT_EQ(dev->KeysRead(), 0);
}

TEST_F(SunListTest, DatesFollowTheDateForm) {
  AddInstrument("A");
  AddRecord("1997/08/03.854", 1, 1, 1);
  settings.dateDisplayMode = 2;
  RecomputeRelativeNumbers();
  ShowSunList(false);
  EXPECT_EQ(ScreenText(4, 1, 11), "2450664.354");
}

TEST_F(SunListTest, CurrentPageOnlyShowsWhereTheNextCountGoes) {
  struct Case {
    int records;
    std::string line4;  // columns 1-18 of row 4; blanks when the page is empty
  };
  for (const Case& c : {Case{0, std::string(18, ' ')}, Case{19, "01.01.1998,  0.00h"},
                        Case{20, std::string(18, ' ')}, Case{40, std::string(18, ' ')},
                        Case{41, "10.02.1998,  0.00h"}}) {
    SCOPED_TRACE(c.records);
    currentStar = CurrentStar{};
    AddDays(c.records);
    ShowSunList(false);
    EXPECT_EQ(Row(3), Padded(HEADING));
    EXPECT_EQ(ScreenText(4, 1, 18), c.line4);
    EXPECT_EQ(Row(c.records % 20 + 4), Padded("")) << "nothing after the page's last count";
    EXPECT_EQ(dev->KeysRead(), 0) << "no wait without allPages";
  }
  currentStar = CurrentStar{};
  AddDays(19);
  ShowSunList(false);
  EXPECT_EQ(ScreenText(22, 1, 18), "19.01.1998,  0.00h");
  EXPECT_EQ(Row(23), Padded(""));
}

TEST_F(SunListTest, AllPagesWaitAfterEachFullPage) {
  AddDays(41);
  // Without keys the list stops at its first wait: page 1 is on the screen.
  EXPECT_THROW(ShowSunList(true), platform::KeysExhausted);
  EXPECT_EQ(ScreenText(4, 1, 18), "01.01.1998,  0.00h");
  EXPECT_EQ(ScreenText(23, 1, 18), "20.01.1998,  0.00h");
  EXPECT_EQ(ScreenText(23, 30, 4), "  19");

  dev->Push('x');
  EXPECT_THROW(ShowSunList(true), platform::KeysExhausted);
  EXPECT_EQ(Row(3), Padded(HEADING));
  EXPECT_EQ(ScreenText(4, 1, 18), "21.01.1998,  0.00h");
  EXPECT_EQ(ScreenText(23, 1, 18), "09.02.1998,  0.00h");

  dev->Push({'x', KEY_F1});
  ShowSunList(true);
  EXPECT_EQ(ScreenText(4, 1, 18), "10.02.1998,  0.00h");
  EXPECT_EQ(Row(5), Padded(""));
  EXPECT_TRUE(dev->ScriptEmpty());

  // A multiple of 20 ends on an empty page under the heading.
  currentStar = CurrentStar{};
  AddDays(20);
  dev->Push(KEY_ENTER);
  ShowSunList(true);
  EXPECT_TRUE(dev->ScriptEmpty());
  EXPECT_EQ(Row(2), Padded("                                    Sonne"));
  EXPECT_EQ(Row(4), Padded(""));
}

TEST_F(SunListTest, LongAndMissingInstrumentNamesStayInTheirRow) {
  AddInstrument(std::string(80, 'I'));
  AddRecord("01.08.1997", 1, 1, 1);
  AddRecord("02.08.1997", 1, 1, 5);  // a position the table does not hold
  AddRecord("03.08.1997", 1, 1, 0);
  RecomputeRelativeNumbers();
  ShowSunList(false);
  EXPECT_EQ(ScreenText(4, 56, 25), std::string(25, 'I'));
  EXPECT_EQ(ScreenText(5, 1, 18), "02.08.1997,  0.00h");
  EXPECT_EQ(ScreenText(5, 56, 25), std::string(25, ' '));
  EXPECT_EQ(ScreenText(6, 56, 25), std::string(25, ' '));
}

TEST_F(SunListTest, NewCountWithAnExistingInstrumentIsSavedInDateOrder) {
  AddInstrument("Refraktor");
  AddInstrument("Fernglas");
  AddRecord("01.08.1997", 2, 10, 1);
  AddRecord("05.08.1997", 1, 3, 2);
  RecomputeRelativeNumbers();
  Answer({"03.08.1997", "3", "12", "2"});
  dev->Type("j");
  NewSunObservation();

  ASSERT_EQ(currentStar.sun.recordCount(), 3);
  const SunspotRecord& r = currentStar.sun.records[1];
  EXPECT_EQ(r.jd, DateTextToJD("03.08.1997"));
  EXPECT_EQ(r.groups, 3);
  EXPECT_EQ(r.spots, 12);
  EXPECT_EQ(r.instrument, 2);
  EXPECT_TRUE(currentStar.starChanged);
  // Means: Refraktor 5.0, Fernglas (3 + 4) / 2 = 3.5: the new count is reduced.
  EXPECT_EQ(r.relativeNumber, 30 + 17);
  EXPECT_EQ(currentStar.sun.instrumentCount, 2);

  // What the user saw while answering.
  EXPECT_EQ(Seen(1), "neue Sonnenbeobachtung");
  EXPECT_EQ(Seen(2), "Datum ? 03.08.1997");
  EXPECT_EQ(Seen(3), "Zahl der Gruppen: 3");
  EXPECT_EQ(Seen(4), "Flecken: 12");
  EXPECT_EQ(Seen(5), "Beobachtungsinstrument");
  EXPECT_EQ(Seen(6), "   1) Refraktor");
  EXPECT_EQ(Seen(7), "   2) Fernglas");
  EXPECT_EQ(Seen(8), "   0) Neueingabe");
  EXPECT_EQ(Seen(9), "Welches davon ? 2");
  EXPECT_EQ(Seen(10), "");
  EXPECT_EQ(Seen(11), "Eingabe:");
  EXPECT_EQ(Seen(12), " Datum:  03.08.1997,  0.00h");
  EXPECT_EQ(Seen(13), " Gruppen: 3");
  EXPECT_EQ(Seen(14), " Flecken: 12");
  EXPECT_EQ(Seen(15), " Fernglas");
  EXPECT_EQ(Seen(16), "Eingabe richtig (j/n) ?");

  // Afterwards the list's page is on the screen.
  EXPECT_EQ(Row(3), Padded(HEADING));
  EXPECT_EQ(ScreenText(5, 1, 18), "03.08.1997,  0.00h");
  EXPECT_EQ(ScreenText(5, 56, 8), "Fernglas");

  const SaveResult saved = WriteStarFile();
  ASSERT_TRUE(saved.saved());
  EXPECT_EQ(FileLines(folder_.Read("SONNE.STV")),
            (std::vector<std::string>{"3",
                                      RealFileText(DateTextToJD("01.08.1997")), "2", "10", "1",
                                      RealFileText(DateTextToJD("03.08.1997")), "3", "12", "2",
                                      RealFileText(DateTextToJD("05.08.1997")), "1", "3", "2",
                                      "2", "Refraktor", "Fernglas"}));
}

TEST_F(SunListTest, FirstCountAsksForTheInstrumentsName) {
  Answer({"03.08.1997,10.30", "4", "20", "Refraktor 80/1200"});
  dev->Type("j");
  NewSunObservation();
  EXPECT_EQ(Seen(5), "Beobachtungsinstrument");
  EXPECT_EQ(Seen(6), "Neueingabe: Bezeichnung ? Refraktor 80/1200");
  ASSERT_EQ(currentStar.sun.recordCount(), 1);
  EXPECT_EQ(currentStar.sun.instrumentCount, 1);
  EXPECT_EQ(currentStar.sun.instruments[1], "Refraktor 80/1200");
  EXPECT_EQ(currentStar.sun.records[0].instrument, 1);
  EXPECT_EQ(currentStar.sun.records[0].relativeNumber, 60);
  EXPECT_EQ(Row(4), Padded("03.08.1997, 10.30h    4        20      ( 60)  60       Refraktor 80/1200"));
}

TEST_F(SunListTest, CountsGoBeforeTheirDayAndEarliestFirst) {
  AddInstrument("A");
  AddRecord("02.08.1997", 1, 1, 1);
  AddRecord("04.08.1997", 1, 2, 1);
  RecomputeRelativeNumbers();
  Answer({"04.08.1997", "7", "0", "1"});
  dev->Type("j");
  NewSunObservation();
  Answer({"01.01.1990", "8", "0", "1"});
  dev->Type("j");
  NewSunObservation();
  std::vector<int> groups;
  for (const SunspotRecord& r : currentStar.sun.records) groups.push_back(r.groups);
  EXPECT_EQ(groups, (std::vector<int>{8, 1, 7, 1}));
}

TEST_F(SunListTest, ChoicesOutsideTheTableAddANewInstrument) {
  for (const char* choice : {"3", "-1", "x"}) {
    SCOPED_TRACE(choice);
    currentStar = CurrentStar{};
    AddInstrument("A");
    Answer({"03.08.1997", "1", "1", choice, "Neu"});
    dev->Type("j");
    NewSunObservation();
    EXPECT_EQ(currentStar.sun.instrumentCount, 2);
    EXPECT_EQ(currentStar.sun.instruments[2], "Neu");
    ASSERT_EQ(currentStar.sun.recordCount(), 1);
    EXPECT_EQ(currentStar.sun.records[0].instrument, 2);
  }
}

TEST_F(SunListTest, FullInstrumentTableOffersNoNewEntry) {
  for (int i = 1; i <= MAX_INSTRUMENTS; ++i) AddInstrument("I" + std::to_string(i));
  Answer({"03.08.1997", "1", "1", "0", "12", "9"});
  dev->Type("j");
  NewSunObservation();
  EXPECT_EQ(Seen(14), "   9) I9");
  EXPECT_EQ(Seen(15), "Welches davon ? 0");
  EXPECT_EQ(Seen(16), "Welches davon ? 12");
  EXPECT_EQ(Seen(17), "Welches davon ? 9");
  EXPECT_EQ(currentStar.sun.instrumentCount, MAX_INSTRUMENTS);
  ASSERT_EQ(currentStar.sun.recordCount(), 1);
  EXPECT_EQ(currentStar.sun.records[0].instrument, 9);
}

TEST_F(SunListTest, AnswerNDiscardsTheCountButKeepsANewInstrument) {
  Answer({"03.08.1997", "1", "1", "Fernglas"});
  dev->Type("Jxn");  // only j and n are taken
  NewSunObservation();
  EXPECT_TRUE(dev->ScriptEmpty());
  EXPECT_EQ(currentStar.sun.recordCount(), 0);
  EXPECT_EQ(currentStar.sun.instrumentCount, 1);
  EXPECT_TRUE(currentStar.starChanged);
  EXPECT_EQ(Row(3), Padded(HEADING));
  EXPECT_EQ(Row(4), Padded(""));
}

// An impossible date or a negative count gets a "Fehler!" box; nothing is
// entered while it waits.
TEST_F(SunListTest, ImpossibleDatesAndNegativeCountsAreRefused) {
  struct Case {
    std::vector<std::string> answers;
    std::string problem;
    std::string typed;
  };
  const std::string date = "Kein gültiges Datum:";
  const std::string count = "Keine gültige Anzahl:";
  for (const Case& c : {Case{{"31.02.2026"}, date, "31.02.2026"}, Case{{"00.00.0000"}, date, "00.00.0000"},
                        Case{{"99.99.9999,99.99"}, date, "99.99.9999,99.99"},
                        Case{{"03.08.1997,25.00"}, date, "03.08.1997,25.00"},
                        Case{{"03.08.1997", "-5"}, count, "-5"}, Case{{"03.08.1997", "2", "-5"}, count, "-5"},
                        Case{{"03.08.1997", "100"}, count, "100"}, Case{{"03.08.1997", "2", "1000"}, count, "1000"},
                        Case{{"03.08.1997", "2", "70000"}, count, "70000"}}) {
    SCOPED_TRACE(c.typed);
    currentStar = CurrentStar{};
    AddInstrument("A");
    Answer(c.answers);
    EXPECT_THROW(NewSunObservation(), platform::KeysExhausted);  // the box waits for a key
    EXPECT_EQ(currentStar.sun.recordCount(), 0);
    std::string seen;
    for (int row = 1; row <= 25; ++row) seen += Seen(row) + "\n";
    EXPECT_NE(seen.find("Fehler!"), std::string::npos) << seen;
    EXPECT_NE(seen.find(c.problem), std::string::npos) << seen;
    EXPECT_NE(seen.find("\"" + c.typed + "\""), std::string::npos) << seen;
  }
}

TEST_F(SunListTest, RefusedAnswersAreAskedAgain) {
  AddInstrument("A");
  Answer({"31.02.2026"});
  dev->Push(KEY_ENTER);  // closes the box
  Answer({"28.02.2026", "-5"});
  dev->Push(KEY_ENTER);
  Answer({"3", "-1"});
  dev->Push(KEY_ENTER);
  Answer({"12", "1"});
  dev->Type("j");
  NewSunObservation();
  ASSERT_EQ(currentStar.sun.recordCount(), 1);
  const SunspotRecord& r = currentStar.sun.records[0];
  EXPECT_EQ(r.jd, DateTextToJD("28.02.2026"));
  EXPECT_EQ(r.groups, 3);
  EXPECT_EQ(r.spots, 12);
  EXPECT_TRUE(dev->ScriptEmpty());
  // The questions again, each below the refused answer.
  EXPECT_EQ(Seen(2), "Datum ? 31.02.2026");
  EXPECT_EQ(Seen(3), "Datum ? 28.02.2026");
  EXPECT_EQ(Seen(4), "Zahl der Gruppen: -5");
  EXPECT_EQ(Seen(5), "Zahl der Gruppen: 3");
  EXPECT_EQ(Seen(6), "Flecken: -1");
  EXPECT_EQ(Seen(7), "Flecken: 12");
}

TEST_F(SunListTest, ShortDateEntersNothing) {
  for (const char* date : {"", "03.08.97", "3.8.1997"}) {
    SCOPED_TRACE(date);
    Answer({date});
    NewSunObservation();
    EXPECT_TRUE(dev->ScriptEmpty()) << "no further question";
    EXPECT_EQ(currentStar.sun.recordCount(), 0);
    EXPECT_FALSE(currentStar.starChanged);
    EXPECT_EQ(Row(2), Padded("                                    Sonne"));
  }
}

}  // namespace
}  // namespace brelkin
