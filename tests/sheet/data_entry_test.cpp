#include "sheet/data_entry.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/text_device.h"

#include "sheet_fixture.h"

namespace brelkin {
namespace {

class StarDataEntryTest : public test::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    StarRecord& s = currentStar.record;
    s.name = "CHI CYG";
    s.orderCode = "CYG 1234";
    s.starType = "M";
    s.chart = "AAVSO 1";
    s.period = 100;
    s.maxDate = DateTextToJD("03.08.1997,20.30");
    s.maxMag = 330;
    s.minMag = 1420;
    s.phaseMax = 20;
    s.phaseDecline = 80;
    s.phaseMin = 10;
    s.phaseRise = 90;
  }

  // Replaces the offered text with `text` and accepts it.
  void Enter(const std::string& text) {
    dev->Push(KEY_CTRL_ENTER);
    dev->Type(text);
    dev->Push(KEY_ENTER);
  }
};

// Every field: what the command area asks, what a typed value stores and
// what the sheet shows afterwards.
TEST_F(StarDataEntryTest, EachFieldStoresItsValue) {
  struct Case {
    int field;
    std::string typed;
    std::string prompt;  // row 16 while the text was being edited
    std::function<void(StarRecord&)> change;
  };
  const std::vector<Case> cases = {
      {0, "R LEO", "Name ? R LEO", [](StarRecord& s) { s.name = "R LEO"; }},
      {2, "SRB", "Typ ? SRB", [](StarRecord& s) { s.starType = "SRB"; }},
      {3, "8.5#11.2", "Helligkeit (Max#Min) ? 8.5#11.2",
       [](StarRecord& s) {
         s.maxMag = 850;
         s.minMag = 1120;
       }},
      {4, "408.05", "Periode in Tagen ? 408.05", [](StarRecord& s) { s.period = 408.05L; }},
      {5, "10#40#5", "Verlauf (Max#Ab#Min) ? 10#40#5",
       [](StarRecord& s) {
         s.phaseMax = 20;
         s.phaseDecline = 80;
         s.phaseMin = 10;
         s.phaseRise = 90;
       }},
      {6, "01.09.1997,22.00", "Datum ? 01.09.1997,22.00",
       [](StarRecord& s) { s.maxDate = DateTextToJD("01.09.1997,22.00"); }},
      {7, "G2", "Spektralklasse ? G2", [](StarRecord& s) { s.spectralCode = 43; }},
      {8, "10p", "Entfernung in Lj ? 10p", [](StarRecord& s) { s.distanceLy = 10 * 3.2616L; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    SetUp();
    StarRecord expected = currentStar.record;
    c.change(expected);
    Enter(c.typed);
    EditStarField(c.field);
    EXPECT_EQ(currentStar.record, expected);
    EXPECT_TRUE(currentStar.starChanged);
    EXPECT_EQ(Seen(15, 1, 12), "Dateneingabe");
    EXPECT_EQ(Seen(16, 1, c.prompt.size()), c.prompt);
    // The sheet is drawn again: the command area is empty.
    EXPECT_EQ(Now(15, 1, 39), std::string(39, ' '));
    EXPECT_EQ(Now(16, 1, 39), std::string(39, ' '));
    EXPECT_EQ(Now(14, 1, 40), std::string(39, '-') + "+");
    TearDown();
  }
}

TEST_F(StarDataEntryTest, SheetShowsTheEnteredValues) {
  Enter("8.556#11.2");
  EditStarField(3);
  EXPECT_EQ(Now(3, 1, 26), "Helligkeit: 8.56 bis 11.20");
  Enter("10p");
  EditStarField(8);
  EXPECT_EQ(Now(10, 1, 39), "Spektralklasse:    | Entf.:   32.6 Lj  ");
}

TEST_F(StarDataEntryTest, TextFieldsOfferTheirValue) {
  struct Case {
    int field;
    std::string offered;
  };
  for (const Case& c : {Case{0, "Name ? CHI CYG"}, Case{1, "Ordnung ? CYG 1234"}, Case{2, "Typ ? M"},
                        Case{6, "Datum ? 03.08.1997, 20.30h"}, Case{3, "Helligkeit (Max#Min) ?  "},
                        Case{4, "Periode in Tagen ?  "}}) {
    SCOPED_TRACE(c.field);
    dev->Push(KEY_ESC);
    if (c.field == 1) dev->Push(KEY_ESC);  // the chart question that follows
    EditStarField(c.field);
    EXPECT_EQ(Seen(16, 1, c.offered.size()), c.offered);
  }
}

// Esc keeps every field as it was, but the star counts as changed.
TEST_F(StarDataEntryTest, EscKeepsTheValue) {
  // Values an entry could not reproduce: a date with seconds, a code longer
  // than the 15 characters the entry takes.
  currentStar.record.maxDate = 2450664.3541234L;
  currentStar.record.orderCode = "CYG 1234 ABCDEFGHIJKLMNOP";
  for (int field = 0; field < STAR_FIELD_COUNT; ++field) {
    SCOPED_TRACE(field);
    const StarRecord before = currentStar.record;
    currentStar.starChanged = false;
    dev->Push(KEY_ESC);
    if (field == 1) dev->Push(KEY_ESC);  // the chart question
    EditStarField(field);
    EXPECT_EQ(currentStar.record, before);
    EXPECT_TRUE(currentStar.starChanged);
    EXPECT_TRUE(dev->ScriptEmpty());
  }
}

TEST_F(StarDataEntryTest, UnchangedDateKeepsTheStoredDateInEveryDisplayMode) {
  const JulianDate stored = 2450664.3541234L;
  for (int16_t mode : {0, 1, 2}) {
    SCOPED_TRACE(mode);
    settings.dateDisplayMode = mode;
    currentStar.record.maxDate = stored;
    dev->Push(KEY_ENTER);
    EditStarField(6);
    EXPECT_EQ(currentStar.record.maxDate, stored);
  }
}

TEST_F(StarDataEntryTest, OrderCodeIsCutAndTheChartFollows) {
  Enter("CYG ABCDEFGHIJKLMNOP");
  Enter("BAV 17");
  EditStarField(1);
  EXPECT_EQ(currentStar.record.orderCode, "CYG ABCDEFGHIJK");
  EXPECT_EQ(currentStar.record.chart, "BAV 17");
  EXPECT_EQ(Seen(17, 1, 14), "Karte ? BAV 17");
  EXPECT_EQ(Now(12, 1, 24), "Ordnung: CYG ABCDEFGHIJK");

  // The chart is edited in place: Esc keeps it, the order code is stored.
  Enter("AND");
  dev->Push(KEY_ESC);
  EditStarField(1);
  EXPECT_EQ(currentStar.record.orderCode, "AND");
  EXPECT_EQ(currentStar.record.chart, "BAV 17");
}

TEST_F(StarDataEntryTest, Brightness) {
  struct Case {
    std::string typed;
    int16_t maxMag, minMag;
  };
  for (const Case& c : {Case{"8.5#11.2", 850, 1120}, Case{"#11.2", 330, 1120}, Case{"8.5#", 850, 1420},
                        Case{"8.5", 850, 1420}, Case{"8.556", 856, 1420}, Case{"-1.46#0.5", -146, 50},
                        Case{"7,2#11,25", 720, 1125}}) {
    SCOPED_TRACE(c.typed);
    currentStar.record.maxMag = 330;
    currentStar.record.minMag = 1420;
    Enter(c.typed);
    EditStarField(3);
    EXPECT_EQ(currentStar.record.maxMag, c.maxMag);
    EXPECT_EQ(currentStar.record.minMag, c.minMag);
  }
}

TEST_F(StarDataEntryTest, PeriodKeepsANovaANova) {
  struct Case {
    long double before;
    std::string typed;
    long double after;
    std::string label;
  };
  for (const Case& c : {Case{100, "408.05", 408.05L, "Periode in Tagen ? "},
                        Case{-12.5L, "20", -20, "Abfall um 3mag in Tagen ? "},
                        Case{100, "-30", -30, "Periode in Tagen ? "}, Case{0, "1e3x", 1000, "Periode in Tagen ? "},
                        Case{100, "408,05", 408.05L, "Periode in Tagen ? "}}) {
    SCOPED_TRACE(c.typed);
    currentStar.record.period = c.before;
    dev->Type(c.typed).Push(KEY_ENTER);
    EditStarField(4);
    EXPECT_EQ(currentStar.record.period, c.after);
    EXPECT_EQ(Seen(16, 1, c.label.size()), c.label);
  }
}

TEST_F(StarDataEntryTest, PhasesKeepTheRiseTheRestOfTheCycle) {
  struct Case {
    std::string typed;
    int16_t max, decline, min, rise;
  };
  // Starting from 20, 80, 10, 90.
  for (const Case& c : {Case{"10#40#5", 20, 80, 10, 90}, Case{"5#30", 10, 60, 10, 120}, Case{"#40#5", 20, 80, 10, 90},
                        Case{"#45", 20, 90, 10, 80}, Case{"150#90#5", 1, 180, 10, 9}, Case{"10#-5#200", 20, 49, 1, 130},
                        Case{"90#90#90", 180, 180, 180, 0}, Case{"0#0#0", 0, 0, 0, 200}, Case{"1e9#1e30", 1, 49, 10, 140}}) {
    SCOPED_TRACE(c.typed);
    StarRecord& s = currentStar.record;
    s.phaseMax = 20;
    s.phaseDecline = 80;
    s.phaseMin = 10;
    s.phaseRise = 90;
    dev->Type(c.typed).Push(KEY_ENTER);
    EditStarField(5);
    EXPECT_EQ(s.phaseMax, c.max);
    EXPECT_EQ(s.phaseDecline, c.decline);
    EXPECT_EQ(s.phaseMin, c.min);
    EXPECT_EQ(s.phaseRise, c.rise);
  }
}

TEST_F(StarDataEntryTest, PhasesNeedAPeriod) {
  for (long double period : {0.0L, -12.5L}) {
    currentStar.record.period = period;
    const StarRecord before = currentStar.record;
    dev->Type("10#40#5").Push(KEY_ENTER);
    EditStarField(5);
    EXPECT_EQ(currentStar.record, before);
  }
}

TEST_F(StarDataEntryTest, DateOfMaximumOrMinimum) {
  // Period 100 d, phases 20 and 80: a minimum lies (10 + 80) x 100 x 0.005 =
  // 45 days after its maximum.
  Enter("03.08.1997,20.30m");
  EditStarField(6);
  EXPECT_NEAR(static_cast<double>(currentStar.record.maxDate),
              static_cast<double>(DateTextToJD("03.08.1997,20.30") - 45), 1e-9);
  Enter("50663.354");
  EditStarField(6);
  EXPECT_NEAR(static_cast<double>(currentStar.record.maxDate), 2450663.354, 1e-9);
  EXPECT_EQ(Now(9, 1, 37), "Maximum-Datum: 02.08.1997, 21.30h MEZ");
}

TEST_F(StarDataEntryTest, Distance) {
  struct Case {
    std::string typed;
    long double distance;
  };
  for (const Case& c : {Case{"346", 346}, Case{"10p", 32.616L}, Case{"-5", 0}, Case{"-5p", 0},
                        Case{"10,5p", 34.2468L}, Case{"999999", 999999}}) {
    SCOPED_TRACE(c.typed);
    currentStar.record.distanceLy = 7;
    dev->Type(c.typed).Push(KEY_ENTER);
    EditStarField(8);
    EXPECT_NEAR(static_cast<double>(currentStar.record.distanceLy), static_cast<double>(c.distance), 1e-12);
  }
}

// A text that is no value of its field gets a "Fehler!" box naming it, and
// nothing is stored while the box waits.
TEST_F(StarDataEntryTest, TextsThatAreNoValueAreRefused) {
  struct Case {
    int field;
    std::string typed;
    std::string problem;
  };
  const std::string brightness = "Keine gültige Helligkeit:";
  const std::string days = "Keine gültige Zahl von Tagen:";
  const std::string date = "Kein gültiges Datum:";
  const std::string distance = "Keine gültige Entfernung:";
  const std::vector<Case> cases = {
      {3, "xyz", brightness},       {3, "abc#x", brightness},         {3, "8.5#x", brightness},
      {3, "x#11.2", brightness},    {3, "9999#1e9", brightness},      {3, "1e999", brightness},
      {3, "nan#8", brightness},     {4, "1e999", days},               {4, "nan", days},
      {4, "inf", days},             {4, "xyz", days},                 {4, "100000", days},
      {4, "-1e6", days},            {6, "31.02.2026", date},          {6, "00.00.0000", date},
      {6, "99.99.9999,99.99", date}, {6, "abc", date},                {6, "03.08.1997,20.30x", date},
      {6, "03.08.97", date},        {6, "12345", date},               {6, "31.02.2026m", date},
      {8, "x", distance},           {8, "1e7", distance},             {8, "400000p", distance},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    SetUp();
    const StarRecord before = currentStar.record;
    Enter(c.typed);
    EXPECT_THROW(EditStarField(c.field), platform::KeysExhausted);  // the box waits for a key
    EXPECT_EQ(currentStar.record, before);
    std::string seen;
    for (int row = 1; row <= 25; ++row) seen += Seen(row) + "\n";
    EXPECT_NE(seen.find("Fehler!"), std::string::npos) << seen;
    EXPECT_NE(seen.find(c.problem), std::string::npos) << seen;
    EXPECT_NE(seen.find("\"" + c.typed + "\""), std::string::npos) << seen;
    TearDown();
  }
}

// After the box the field is edited again from the refused text: a
// correction is stored, Esc stores nothing.
TEST_F(StarDataEntryTest, RefusedTextIsAskedAgain) {
  Enter("7,2#xyz");
  dev->Push(KEY_ENTER);  // closes the box
  dev->Push({KEY_BACKSPACE, KEY_BACKSPACE, KEY_BACKSPACE}).Type("11,5").Push(KEY_ENTER);
  EditStarField(3);
  EXPECT_EQ(currentStar.record.maxMag, 720);
  EXPECT_EQ(currentStar.record.minMag, 1150);
  EXPECT_EQ(Seen(16, 1, 32), "Helligkeit (Max#Min) ? 7,2#11,5 ");
  EXPECT_TRUE(dev->ScriptEmpty());

  for (int field : {3, 4, 6, 8}) {
    SCOPED_TRACE(field);
    const StarRecord before = currentStar.record;
    Enter("1e999");
    dev->Push({KEY_ENTER, KEY_ESC});
    EditStarField(field);
    EXPECT_EQ(currentStar.record, before);
    EXPECT_TRUE(dev->ScriptEmpty());
  }
}

TEST_F(StarDataEntryTest, EmptyTextStoresNothing) {
  const StarRecord before = currentStar.record;
  for (int field : {0, 2, 6}) {
    Enter("");
    EditStarField(field);
  }
  EXPECT_EQ(currentStar.record, before);
}

TEST_F(StarDataEntryTest, UnknownFieldDoesNothing) {
  EditStarField(9);
  EditStarField(-1);
  EXPECT_FALSE(currentStar.starChanged);
  EXPECT_EQ(dev->KeysRead(), 0);
}

}  // namespace
}  // namespace brelkin
