#include "sheet/observation_commands.h"

#include <gtest/gtest.h>

#include "core/texts.h"
#include "platform/text_device.h"
#include "sheet/star_sheet.h"
#include "sheet_fixture.h"

namespace brelkin {
namespace {

class ObservationCommandsTest : public test::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    DrawStarSheet();
  }
  static void ExpectCommandAreaBlank() {
    for (int row = COMMAND_AREA_FIRST_ROW; row <= COMMAND_AREA_LAST_ROW; ++row) {
      EXPECT_EQ(Now(row, 1, 40), std::string(39, ' ') + "|") << row;
    }
  }
  // The three answers after the date: brightness, remark, kind.
  void AnswerRest(const std::string& brightness, const std::string& remark, char kind) {
    dev->Type(brightness).Push(KEY_ENTER).Type(remark).Push(KEY_ENTER).Type(std::string(1, kind));
  }
  static const Observation& Only() {
    EXPECT_EQ(currentStar.observations.count(), 1);
    return *currentStar.observations.At(1);
  }
};

// --- NewObservation ---

TEST_F(ObservationCommandsTest, NewEstimateWithYesterdaysDate) {
  dev->Push(KEY_ENTER);
  AnswerRest("8.5", "gut", 'v');
  NewObservation();

  const Observation& obs = Only();
  EXPECT_EQ(obs.jd, DateTextToJD("02.08.1997"));
  EXPECT_EQ(obs.mag, 850);
  EXPECT_EQ(obs.kind, KIND_VISUAL);
  EXPECT_EQ(obs.remark, "gut");
  EXPECT_TRUE(currentStar.starChanged);
  // Position 1 - 10, then clamped by the short list to count - 19.
  EXPECT_EQ(currentStar.observations.viewTop, -18);

  // The questions as they stood while the kind was asked.
  EXPECT_EQ(Seen(15, 1, 40), "Neue Beobachtung                       |");
  EXPECT_EQ(Seen(16, 1, 40), "Datum ? 02.08.1997,                    |");
  EXPECT_EQ(Seen(17, 1, 40), "Helligkeit ? 8.5                       |");
  EXPECT_EQ(Seen(18, 1, 40), "Bemerkung: gut                         |");
  EXPECT_EQ(Seen(19, 1, 40), "Art (Unbekannt, Visuell, Photogr.) ?   |");
  // Afterwards: the command area is blank and the list shows the estimate.
  ExpectCommandAreaBlank();
  EXPECT_EQ(Now(2, 50, 24), "Beobachtungen (1, vis=1)");
  EXPECT_EQ(Now(4, 41, 38), "02.08.1997,  0.00h   +8.5   vis. gut  ");
}

TEST_F(ObservationCommandsTest, OfferedDate) {
  struct Case {
    const char* clock;
    std::string entryDate;
    int16_t mode;
    std::string offer;
    std::string date;  // the estimate's date when the offer is accepted
  };
  const std::vector<Case> cases = {
      {"1997-08-03T20:30:00", "", 0, "02.08.1997,", "02.08.1997"},
      {"1997-08-01T10:00:00", "", 0, "00.08.1997,", "31.07.1997"},
      {"1997-03-01T10:00:00", "", 0, "00.03.1997,", "28.02.1997"},
      {"1997-08-03T20:30:00", "*", 0, "03.08.1997, 20.30", "03.08.1997,20.30"},
      {"1997-08-03T07:05:00", "*", 0, "03.08.1997, 07.05", "03.08.1997,07.05"},
      {"1997-08-03T20:30:00", "15.07.1997", 0, "15.07.1997,", "15.07.1997"},
      {"1997-08-03T20:30:00", "", 1, "1997/08/02.", "02.08.1997"},
      {"1997-08-03T20:30:00", "*", 1, "1997/08/03.", "03.08.1997"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offer);
    currentStar = CurrentStar{};
    ASSERT_TRUE(platform::FixClock(c.clock));
    settings.entryDate = c.entryDate;
    settings.dateDisplayMode = c.mode;
    dev->Push(KEY_ENTER);
    AnswerRest("8", "", 'u');
    NewObservation();
    EXPECT_EQ(Seen(16, 1, 8 + c.offer.size() + 1), "Datum ? " + c.offer + " ");
    EXPECT_EQ(Only().jd, DateTextToJD(c.date));
  }
}

TEST_F(ObservationCommandsTest, DateEntries) {
  struct Case {
    std::vector<KeyCode> keys;  // before the Enter that ends the date
    std::string typed;
    JulianDate jd;
  };
  const std::vector<Case> cases = {
      {{}, "21.15", DateTextToJD("02.08.1997,21.15")},                        // a time behind the offer
      {{KEY_CTRL_ENTER}, "21.15", DateTextToJD("02.08.1997,21.15")},          // a time alone
      {{KEY_CTRL_ENTER}, "5", DateTextToJD("02.08.1997,5")},
      {{KEY_CTRL_ENTER}, "01.08.1997,23.45", DateTextToJD("01.08.1997,23.45")},
      {{KEY_CTRL_ENTER}, "1997/07/30.5", DateTextToJD("30.07.1997,12.00")},
      {{KEY_CTRL_ENTER}, "50663.354", 2450663.354L},
      {{KEY_CTRL_ENTER}, "2450663.354", 2450663.354L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    currentStar = CurrentStar{};
    for (KeyCode k : c.keys) dev->Push(k);
    dev->Type(c.typed).Push(KEY_ENTER);
    AnswerRest("8", "", 'p');
    NewObservation();
    EXPECT_NEAR(static_cast<double>(Only().jd), static_cast<double>(c.jd), 1e-9);
    EXPECT_EQ(Only().kind, KIND_PHOTOGRAPHIC);
  }
}

TEST_F(ObservationCommandsTest, Brightness) {
  struct Case {
    std::string typed;
    int16_t mag;
    std::string listed;  // columns 61-66
  };
  for (const Case& c : {Case{"12.34", 1234, " +12.3"}, Case{"<11.2", 11120, "<+11.2"}, Case{"<-1", 10000, "<+0.0 "},
                        Case{"-1.46", -146, " -1.4 "}, Case{"8.5m", 850, " +8.5 "}, Case{"7,2", 720, " +7.2 "},
                        Case{"<11,25", 11125, "<+11.2"}, Case{"30", 3000, " +30.0"}}) {
    SCOPED_TRACE(c.typed);
    currentStar = CurrentStar{};
    dev->Push(KEY_ENTER);
    AnswerRest(c.typed, "", 'V');
    NewObservation();
    EXPECT_EQ(Only().mag, c.mag);
    EXPECT_EQ(Now(4, 61, 6), c.listed);
  }
}

// What is no date or no brightness gets a "Fehler!" box; nothing is stored
// while it waits.
TEST_F(ObservationCommandsTest, TextsThatAreNoDateOrBrightnessAreRefused) {
  struct Case {
    std::string date;
    std::string brightness;  // empty: the date is refused first
    std::string problem;
  };
  const std::string date = "Kein gültiges Datum:";
  const std::string brightness = "Keine gültige Helligkeit:";
  for (const Case& c : {Case{"31.02.2026", "", date}, Case{"00.00.0000", "", date},
                        Case{"99.99.9999,99.99", "", date}, Case{"abc", "", date}, Case{"abcdefgh", "", date}, Case{"1.8.1997", "", date},
                        Case{"02.08.1997,24.00", "", date}, Case{"02.08.1997,20.60", "", date},
                        Case{"00.08.1997,", "", date}, Case{"1234567", "", date}, Case{"02.08.1997", "xyz", brightness},
                        Case{"02.08.1997", "nan", brightness}, Case{"02.08.1997", "150", brightness},
                        Case{"02.08.1997", "<300", brightness}, Case{"02.08.1997", "1e999", brightness}}) {
    std::string typed = c.brightness;
    if (typed.empty()) typed = c.date.size() <= 6 ? "02.08.1997," + c.date : c.date;  // a time for the offered date
    SCOPED_TRACE(typed);
    SetUp();
    dev->Push(KEY_CTRL_ENTER).Type(c.date).Push(KEY_ENTER);
    if (!c.brightness.empty()) dev->Type(c.brightness).Push(KEY_ENTER);
    EXPECT_THROW(NewObservation(), platform::KeysExhausted);  // the box waits for a key
    EXPECT_EQ(currentStar.observations.count(), 0);
    EXPECT_FALSE(currentStar.starChanged);
    std::string seen;
    for (int row = 1; row <= 25; ++row) seen += Seen(row) + "\n";
    EXPECT_NE(seen.find("Fehler!"), std::string::npos) << seen;
    EXPECT_NE(seen.find(c.problem), std::string::npos) << seen;
    EXPECT_NE(seen.find("\"" + typed + "\""), std::string::npos) << seen;
    TearDown();
  }
}

// After the box the entry asks again, starting from the refused text.
TEST_F(ObservationCommandsTest, RefusedDateAndBrightnessAreAskedAgain) {
  dev->Push(KEY_CTRL_ENTER).Type("31.02.1997").Push(KEY_ENTER);
  dev->Push(KEY_ENTER);  // closes the box
  dev->Push(KEY_HOME).Type("28").Push(KEY_ENTER);
  dev->Type("xyz").Push(KEY_ENTER).Push(KEY_ENTER);
  dev->Push(KEY_CTRL_ENTER).Type("7,2").Push(KEY_ENTER);
  dev->Type("ok").Push(KEY_ENTER).Type("v");
  NewObservation();
  const Observation& obs = Only();
  EXPECT_EQ(obs.jd, DateTextToJD("28.02.1997"));
  EXPECT_EQ(obs.mag, 720);
  EXPECT_EQ(obs.remark, "ok");
  EXPECT_TRUE(dev->ScriptEmpty());
  EXPECT_EQ(Seen(16, 1, 19), "Datum ? 28.02.1997 ");
  EXPECT_EQ(Seen(17, 1, 17), "Helligkeit ? 7,2 ");
  ExpectCommandAreaBlank();

  // Esc after a refusal gives the estimate up.
  currentStar = CurrentStar{};
  dev->Push(KEY_CTRL_ENTER).Type("abc").Push(KEY_ENTER).Push(KEY_ENTER).Push(KEY_ESC);
  NewObservation();
  dev->Push(KEY_ENTER).Type("xyz").Push(KEY_ENTER).Push(KEY_ENTER).Push(KEY_ESC);
  NewObservation();
  EXPECT_EQ(currentStar.observations.count(), 0);
  EXPECT_FALSE(currentStar.starChanged);
  EXPECT_TRUE(dev->ScriptEmpty());
  ExpectCommandAreaBlank();
}

TEST_F(ObservationCommandsTest, EscAtAnyQuestionDiscardsTheEstimate) {
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
  };
  const std::vector<Case> cases = {
      {"date", {KEY_ESC}},
      {"empty date", {KEY_CTRL_ENTER, KEY_ENTER}},
      {"brightness", {KEY_ENTER, '8', KEY_ESC}},
      {"remark", {KEY_ENTER, '8', KEY_ENTER, 'a', KEY_ESC}},
      {"kind", {KEY_ENTER, '8', KEY_ENTER, KEY_ENTER, 'x', KEY_ENTER, KEY_ESC}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (KeyCode k : c.keys) dev->Push(k);
    NewObservation();
    EXPECT_EQ(currentStar.observations.count(), 0);
    EXPECT_FALSE(currentStar.starChanged);
    EXPECT_TRUE(dev->ScriptEmpty());
    ExpectCommandAreaBlank();
  }
}

TEST_F(ObservationCommandsTest, NewEstimateLandsInTheMiddleOfTheList) {
  for (int day = 1; day <= 30; ++day) {
    AddObservation(IntTextZero(static_cast<int16_t>(day), 2) + ".07.1997", 800, KIND_VISUAL,
                   "#" + IntText(static_cast<int16_t>(day)));
  }
  currentStar.observations.viewTop = 11;
  dev->Push(KEY_CTRL_ENTER).Type("15.07.1997,12.00").Push(KEY_ENTER);
  AnswerRest("9.1", "neu", 'v');
  NewObservation();
  EXPECT_EQ(currentStar.observations.count(), 31);
  EXPECT_EQ(currentStar.observations.At(16)->remark, "neu");
  EXPECT_EQ(currentStar.observations.viewTop, 6);
  EXPECT_EQ(Now(4, 74, 3), "#6 ");
  EXPECT_EQ(Now(14, 41, 38), "15.07.1997, 12.00h   +9.1   vis. neu  ");
  EXPECT_EQ(Now(2, 50, 26), "Beobachtungen (31, vis=31)");
}

TEST_F(ObservationCommandsTest, EstimateOnTheSameDateGoesBeforeTheOthers) {
  AddObservation("02.08.1997", 800, KIND_VISUAL, "alt");
  dev->Push(KEY_ENTER);
  AnswerRest("9", "neu", 'v');
  NewObservation();
  ASSERT_EQ(currentStar.observations.count(), 2);
  EXPECT_EQ(currentStar.observations.At(1)->remark, "neu");
  EXPECT_EQ(currentStar.observations.At(2)->remark, "alt");
}

TEST_F(ObservationCommandsTest, FullListSaysSoBeforeAsking) {
  Observation obs;
  obs.jd = 2450000;
  while (currentStar.observations.Append(obs)) {
  }
  ASSERT_TRUE(currentStar.observations.full());
  dev->Push(KEY_ENTER);
  NewObservation();
  EXPECT_TRUE(dev->ScriptEmpty());
  EXPECT_EQ(currentStar.observations.count(), MAX_OBSERVATIONS);
  EXPECT_FALSE(currentStar.starChanged);
  std::string seen;
  for (int row = 1; row <= 25; ++row) seen += Seen(row) + "\n";
  EXPECT_NE(seen.find("Warnung!"), std::string::npos);
  EXPECT_NE(seen.find("Kein Speicher mehr frei für weitere"), std::string::npos);
  EXPECT_EQ(seen.find("Datum ?"), std::string::npos);
  EXPECT_EQ(Now(10, 21, 40).find("Warnung"), std::string::npos);  // the box is gone
}

// --- ChangeObservation ---

class ObservationChangeDeleteTest : public ObservationCommandsTest {
 protected:
  void SetUp() override {
    ObservationCommandsTest::SetUp();
    AddObservation("01.08.1997,21.00", 850, KIND_VISUAL, "gut");
    AddObservation("02.08.1997,22.15", 11120, KIND_UNKNOWN, "");
    AddObservation("03.08.1997,20.30", -146, 2 * MERGE_STEP + KIND_UNKNOWN, "VSNET");
    currentStar.starChanged = false;
    DrawStarSheet();
  }
};

TEST_F(ObservationChangeDeleteTest, ChangeBrightnessAndRemark) {
  dev->Push({KEY_DOWN, KEY_ENTER, KEY_CTRL_ENTER}).Type("<11.2").Push(KEY_ENTER);
  dev->Push(KEY_END).Type(" hell").Push(KEY_ENTER);
  ChangeObservation();
  const Observation& obs = *currentStar.observations.At(1);
  EXPECT_EQ(obs.mag, 11120);
  EXPECT_EQ(obs.remark, "gut hell");
  EXPECT_EQ(obs.kind, KIND_VISUAL);
  EXPECT_EQ(obs.jd, DateTextToJD("01.08.1997,21.00"));
  EXPECT_TRUE(currentStar.starChanged);

  EXPECT_EQ(Seen(15, 1, 36), "Beobachtung ändern  (Up,Down,Return)");
  EXPECT_EQ(Seen(16, 1, 31), "01.08.1997, 21.00h    8.50 *   ");
  EXPECT_EQ(Seen(18, 1, 18), "Helligkeit: <11.2 ");
  EXPECT_EQ(Seen(19, 1, 20), "Bemerkung: gut hell ");
  for (int row : {15, 16, 18, 19}) EXPECT_EQ(Now(row, 1, 39), std::string(39, ' ')) << row;
  EXPECT_EQ(Now(4, 61, 6), "<+11.2");
  EXPECT_EQ(Now(4, 74, 5), "gut h");
}

// A changed brightness is checked like a new one; the offered value is taken
// back unchanged, whatever it is.
TEST_F(ObservationChangeDeleteTest, ChangedBrightnessIsChecked) {
  dev->Push({KEY_DOWN, KEY_ENTER, KEY_CTRL_ENTER}).Type("xyz").Push(KEY_ENTER);
  dev->Push(KEY_ENTER);  // closes the box
  dev->Push(KEY_CTRL_ENTER).Type("9,4").Push(KEY_ENTER).Push(KEY_ENTER);
  ChangeObservation();
  EXPECT_EQ(currentStar.observations.At(1)->mag, 940);
  EXPECT_TRUE(dev->ScriptEmpty());

  currentStar.observations.At(1)->mag = 9999;  // 99.99 mag, from a file
  dev->Push({KEY_HOME, KEY_ENTER, KEY_ENTER, KEY_ENTER});
  ChangeObservation();
  EXPECT_EQ(currentStar.observations.At(1)->mag, 9999);
  EXPECT_TRUE(dev->ScriptEmpty());

  dev->Push({KEY_HOME, KEY_ENTER, KEY_CTRL_ENTER}).Type("-5,5").Push(KEY_ENTER);
  dev->Push(KEY_ENTER);  // the remark
  ChangeObservation();
  EXPECT_EQ(currentStar.observations.At(1)->mag, -550);
}

TEST_F(ObservationChangeDeleteTest, EscKeepsEveryValue) {
  struct Case {
    int position;
    std::string offered;  // the brightness the editor offers
  };
  for (const Case& c : {Case{1, "8.50"}, Case{2, "<11.20"}, Case{3, "-1.46"}}) {
    SCOPED_TRACE(c.offered);
    const Observation before = *currentStar.observations.At(c.position);
    dev->Push(KEY_HOME);
    for (int i = 1; i < c.position; ++i) dev->Push(KEY_DOWN);
    dev->Push({KEY_ENTER, KEY_ESC, KEY_ESC});
    ChangeObservation();
    EXPECT_EQ(*currentStar.observations.At(c.position), before);
    EXPECT_EQ(Seen(18, 1, 12 + c.offered.size() + 1), "Helligkeit: " + c.offered + " ");
    EXPECT_TRUE(currentStar.starChanged);
  }
}

TEST_F(ObservationChangeDeleteTest, ChangeWithNoneChosenChangesNothing) {
  dev->Push({KEY_DOWN, KEY_UP, KEY_ENTER});
  ChangeObservation();
  EXPECT_FALSE(currentStar.starChanged);
  EXPECT_TRUE(dev->ScriptEmpty());
  EXPECT_EQ(Seen(16, 1, 36), "(keine Beobachtung ändern)          ");
  ExpectCommandAreaBlank();
}

TEST_F(ObservationCommandsTest, ChangeAndDeleteOnAnEmptyListAskNothing) {
  ChangeObservation();
  DeleteObservation();
  EXPECT_EQ(dev->KeysRead(), 0);
  EXPECT_FALSE(currentStar.starChanged);
  ExpectCommandAreaBlank();
}

// --- DeleteObservation ---

TEST_F(ObservationChangeDeleteTest, DeleteOne) {
  dev->Push({KEY_DOWN, KEY_DOWN, KEY_ENTER});
  DeleteObservation();
  ASSERT_EQ(currentStar.observations.count(), 2);
  EXPECT_EQ(currentStar.observations.At(1)->remark, "gut");
  EXPECT_EQ(currentStar.observations.At(2)->remark, "VSNET");
  EXPECT_TRUE(currentStar.starChanged);
  EXPECT_EQ(Seen(15, 1, 37), "Beobachtung-Löschen  (Up,Down,Return)");
  EXPECT_EQ(Seen(16, 1, 32), "02.08.1997, 22.15h   <11.20     ");
  EXPECT_EQ(Now(2, 41, 38), "         Beobachtungen (2, vis=1)     ");
  EXPECT_EQ(Now(5, 74, 5), "VSNET");
  EXPECT_EQ(Now(6, 41, 38), std::string(38, ' '));
  ExpectCommandAreaBlank();
}

TEST_F(ObservationChangeDeleteTest, EscOrNoneDeletesNothing) {
  dev->Push({KEY_DOWN, KEY_ESC});
  DeleteObservation();
  EXPECT_EQ(currentStar.observations.count(), 3);
  dev->Push(KEY_ENTER);
  DeleteObservation();
  EXPECT_EQ(currentStar.observations.count(), 3);
  EXPECT_EQ(Seen(16, 1, 34), "(keine Beobachtung löschen)       ");
  EXPECT_FALSE(currentStar.starChanged);
  ExpectCommandAreaBlank();
}

TEST_F(ObservationCommandsTest, DeleteTheOnlyEstimate) {
  AddObservation("01.08.1997", 800);
  DrawStarSheet();
  dev->Push({KEY_END, KEY_ENTER});
  DeleteObservation();
  EXPECT_EQ(currentStar.observations.count(), 0);
  EXPECT_EQ(Now(2, 41, 38), "         Beobachtungen (0, vis=0)     ");
  for (int row = 4; row <= 24; ++row) EXPECT_EQ(Now(row, 41, 38), std::string(38, ' ')) << row;
}

TEST_F(ObservationCommandsTest, HeaderShrinksCleanly) {
  for (int i = 0; i < 10; ++i) AddObservation("01.08.1997", 800);
  DrawStarSheet();
  dev->Push({KEY_HOME, KEY_ENTER});
  DeleteObservation();
  EXPECT_EQ(Now(2, 41, 38), "         Beobachtungen (9, vis=9)     ");
}

}  // namespace
}  // namespace brelkin
