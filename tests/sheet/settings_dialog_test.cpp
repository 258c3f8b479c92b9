#include "sheet/settings_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_device.h"
#include "sheet/star_sheet.h"
#include "sheet_fixture.h"

namespace brelkin {
namespace {

// The dialog box stands at columns 21-60, rows 6-19; text line n of the box
// is screen row 6 + n, its interior columns 22-59.
constexpr int BOX_LEFT = 21;
constexpr int BOX_TOP = 6;
constexpr int INTERIOR = 38;

class SettingsDialogTest : public test::SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    settings.rangeFrom = DateTextToJD("01.01.1700");
    settings.rangeTo = DateTextToJD("01.01.2100");
  }

  // Runs the dialog on the keys given, then Enter.
  void Run(const std::vector<KeyCode>& keys) {
    for (KeyCode k : keys) dev->Push(k);
    dev->Push(KEY_ENTER);
    EditSettings();
  }
  void RunTyped(const std::string& keys) {
    dev->Type(keys);
    dev->Push(KEY_ENTER);
    EditSettings();
  }

  // Text line n of the box as the user saw it while the last key was read.
  std::string BoxLine(int n) const { return Seen(BOX_TOP + n, BOX_LEFT + 1, INTERIOR); }
  // `length` characters of line n from box column `column`.
  std::string BoxValue(int n, int column, int length) const { return Seen(BOX_TOP + n, BOX_LEFT + column, length); }

  static std::string Padded(const std::string& s) { return s + std::string(INTERIOR - s.size(), ' '); }
};

TEST_F(SettingsDialogTest, DefaultsShowEveryLine) {
  Run({});
  std::string topFrame = "╔";
  for (int i = 0; i < 12; ++i) topFrame += "═";
  topFrame += "Einstellungen";
  for (int i = 0; i < 13; ++i) topFrame += "═";
  topFrame += "╗";
  EXPECT_EQ(Seen(BOX_TOP, BOX_LEFT, 40), topFrame);
  const std::vector<std::string> lines = {
      "Sichtart: \"u\"nbekannt (ja)  ",
      "          \"v\"isuell   (ja)  ",
      "          \"p\"hotogr.  (ja)  ",
      "mit \"K\"leiner-Helligkeit (ja)  ",
      "mit \"t\"heoretischer Kurve (ja)  ",
      "von Datu\"m\": 01.01.1700,  0.00h",
      "bis Datum  : 01.01.2100,  0.00h",
      "\"E\"ingabedatum: (gestern)",
      "\"Z\"eitzone: MEZ ",
      "\"D\"atum: Normal    ",
      "",
      "\"A\"usgabe drucken (nein)",
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(BoxLine(static_cast<int>(i) + 1), Padded(lines[i])) << "line " << i + 1;
  }
  EXPECT_EQ(Seen(BOX_TOP + 13, BOX_LEFT, 2), "╚═");
  EXPECT_FALSE(dev->Cursor().visible) << "the cursor is off while the dialog waits for a key";
}

TEST_F(SettingsDialogTest, SwitchesToggleTheirSettingAndMark) {
  struct Case {
    char key;
    int line, column;
    bool (*value)();
  };
  const Case cases[] = {
      {'u', 1, 22, [] { return (settings.kindsShown & 1) != 0; }},
      {'v', 2, 22, [] { return (settings.kindsShown & 2) != 0; }},
      {'p', 3, 22, [] { return (settings.kindsShown & 4) != 0; }},
      {'k', 4, 25, [] { return settings.showFainter; }},
      {'t', 5, 26, [] { return settings.showModelCurve; }},
      {'a', 12, 18, [] { return settings.printOutput; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.key));
    const bool before = c.value();
    const Settings old = settings;
    RunTyped(std::string(1, c.key));
    EXPECT_EQ(c.value(), !before);
    EXPECT_EQ(BoxValue(c.line, c.column, 7), !before ? " (ja)  " : " (nein)");
    RunTyped(std::string(1, c.key));
    EXPECT_EQ(c.value(), before);
    EXPECT_EQ(BoxValue(c.line, c.column, 7), before ? " (ja)  " : " (nein)");
    EXPECT_EQ(settings.kindsShown, old.kindsShown) << "only the one switch changed";
  }
  // Only the bit of its kind moves; the other bits of the mask stay.
  settings.kindsShown = 255;
  RunTyped("v");
  EXPECT_EQ(settings.kindsShown, 253);
}

TEST_F(SettingsDialogTest, TimeZoneCyclesThroughUtMezMesz) {
  settings.timeZone = 1;
  for (const char* expected : {"MESZ", "UT  ", "MEZ "}) {
    RunTyped("z");
    EXPECT_EQ(BoxValue(9, 13, 4), expected);
  }
  EXPECT_EQ(settings.timeZone, 1);
  // The date lines show the window in the zone of the moment the dialog opened.
  settings.timeZone = 0;
  RunTyped("");
  EXPECT_EQ(BoxValue(6, 14, 18), "31.12.1699, 23.00h");
}

TEST_F(SettingsDialogTest, OtherTimeZonesStayAndShowNothing) {
  settings.timeZone = 4;  // EST, only from the command line
  RunTyped("z");
  EXPECT_EQ(settings.timeZone, 4);
  EXPECT_EQ(BoxLine(9), Padded("\"Z\"eitzone: "));
}

TEST_F(SettingsDialogTest, DateFormCyclesAndReturnsToNormal) {
  for (const char* expected : {"Dezimal   ", "Julianisch", "Normal    "}) {
    RunTyped("d");
    EXPECT_EQ(BoxValue(10, 10, 10), expected);
  }
  EXPECT_EQ(settings.dateDisplayMode, 0);
  settings.dateDisplayMode = 7;  // any mode beyond 1 shows as Julianisch
  RunTyped("");
  EXPECT_EQ(BoxValue(10, 10, 10), "Julianisch");
}

TEST_F(SettingsDialogTest, DateWindowKeepsDatesLeftEmptyOrCancelled) {
  const JulianDate from = settings.rangeFrom, to = settings.rangeTo;
  Run({'m', KEY_ENTER, KEY_ENTER});
  EXPECT_EQ(settings.rangeFrom, from);
  EXPECT_EQ(settings.rangeTo, to);
  EXPECT_EQ(BoxLine(6), Padded("von Datu\"m\": 01.01.1700,  0.00h"));
  EXPECT_EQ(BoxLine(7), Padded("bis Datum  : 01.01.2100,  0.00h"));

  // Both fields are offered in turn: Esc on the first still asks the second.
  dev->Type("m");
  dev->Push(KEY_ESC);
  dev->Type("24.12.1999,20.3");  // the field takes 15 characters
  dev->Push(KEY_ENTER);
  dev->Push(KEY_ENTER);
  EditSettings();
  EXPECT_EQ(settings.rangeFrom, from);
  EXPECT_EQ(settings.rangeTo, DateTextToJD("24.12.1999,20.30"));
  EXPECT_EQ(BoxLine(7), Padded("bis Datum  : 24.12.1999, 20.30h"));
}

// A text that is no calendar date (a two-digit year among them) gets a
// "Fehler!" box and the field again; Esc then keeps the date in force.
TEST_F(SettingsDialogTest, DateWindowRefusesWhatIsNoDate) {
  for (const char* typed : {"01.01.95", "31.02.2026", "00.00.0000", "abc", "2450663.5"}) {
    SCOPED_TRACE(typed);
    const JulianDate from = settings.rangeFrom;
    dev->Type("m").Type(typed).Push(KEY_ENTER);
    EXPECT_THROW(EditSettings(), platform::KeysExhausted);  // the box waits for a key
    EXPECT_EQ(settings.rangeFrom, from);
    std::string seen;
    for (int row = 1; row <= 25; ++row) seen += Seen(row) + "\n";
    EXPECT_NE(seen.find("Fehler!"), std::string::npos) << seen;
    EXPECT_NE(seen.find("Kein gültiges Datum:"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\"" + std::string(typed) + "\""), std::string::npos) << seen;
    TearDown();
    SetUp();
  }
  const JulianDate from = settings.rangeFrom;
  dev->Type("m01.01.95").Push(KEY_ENTER).Push(KEY_ENTER);  // the box
  dev->Push(KEY_ESC).Push(KEY_ENTER);                      // gives up; the second date
  dev->Push(KEY_ENTER);
  EditSettings();
  EXPECT_EQ(settings.rangeFrom, from);
  EXPECT_EQ(BoxLine(6), Padded("von Datu\"m\": 01.01.1700,  0.00h"));
  EXPECT_TRUE(dev->ScriptEmpty());

  // Corrected after the box, the date is taken.
  dev->Type("m01.01.95").Push(KEY_ENTER).Push(KEY_ENTER);
  dev->Push({KEY_END, KEY_BACKSPACE, KEY_BACKSPACE}).Type("1995").Push(KEY_ENTER).Push(KEY_ENTER).Push(KEY_ENTER);
  EditSettings();
  EXPECT_EQ(settings.rangeFrom, DateTextToJD("01.01.1995"));
}

// The entry date is empty, "*" or a date DD.MM.YYYY; anything else is refused.
TEST_F(SettingsDialogTest, EntryDateRefusesWhatIsNoDate) {
  for (const char* typed : {"abc", "31.02.2026", "12.01.26", "1997/08/03"}) {
    SCOPED_TRACE(typed);
    settings.entryDate = "01.08.1997";
    dev->Type("e").Push(KEY_CTRL_ENTER).Type(typed).Push(KEY_ENTER);
    EXPECT_THROW(EditSettings(), platform::KeysExhausted);  // the box waits for a key
    EXPECT_EQ(settings.entryDate, "01.08.1997");
    std::string seen;
    for (int row = 1; row <= 25; ++row) seen += Seen(row) + "\n";
    EXPECT_NE(seen.find("Fehler!"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\"" + std::string(typed) + "\""), std::string::npos) << seen;
    TearDown();
    SetUp();
  }
  settings.entryDate = "01.08.1997";
  dev->Type("e").Push(KEY_CTRL_ENTER).Type("31.02.1997").Push(KEY_ENTER).Push(KEY_ENTER);
  dev->Push(KEY_HOME).Push(KEY_DEL).Push(KEY_DEL).Type("28").Push(KEY_ENTER).Push(KEY_ENTER);
  EditSettings();
  EXPECT_EQ(settings.entryDate, "28.02.1997");
  EXPECT_TRUE(dev->ScriptEmpty());
}

TEST_F(SettingsDialogTest, EntryDateShowsItsThreeForms) {
  dev->Type("e*");
  dev->Push(KEY_ENTER);
  dev->Push(KEY_ENTER);
  EditSettings();
  EXPECT_EQ(settings.entryDate, "*");
  EXPECT_EQ(BoxLine(8), Padded("\"E\"ingabedatum: (Echtzeit)"));

  // The field starts with the text in force; Ctrl+Enter empties it.
  Run({'e', KEY_CTRL_ENTER, KEY_ENTER});
  EXPECT_EQ(settings.entryDate, "");
  EXPECT_EQ(BoxLine(8), Padded("\"E\"ingabedatum: (gestern)"));

  dev->Type("e01.08.1997");
  dev->Push(KEY_ENTER);
  dev->Push(KEY_ENTER);
  EditSettings();
  EXPECT_EQ(settings.entryDate, "01.08.1997");
  EXPECT_EQ(BoxLine(8), Padded("\"E\"ingabedatum: 01.08.1997"));

  dev->Type("eabc");
  dev->Push(KEY_ESC);
  dev->Push(KEY_ENTER);
  EditSettings();
  EXPECT_EQ(settings.entryDate, "01.08.1997");
  EXPECT_EQ(BoxLine(8), Padded("\"E\"ingabedatum: 01.08.1997"));
}

TEST_F(SettingsDialogTest, OtherKeysChangeNothing) {
  settings.entryDate = "*";
  const Settings before = settings;
  Run({'U', 'V', 'Z', 'D', 'A', 'x', ' ', KEY_ALT_U, KEY_F1, KEY_ESC, KEY_UP, KEY_CTRL_E});
  EXPECT_EQ(settings.kindsShown, before.kindsShown);
  EXPECT_EQ(settings.showFainter, before.showFainter);
  EXPECT_EQ(settings.showModelCurve, before.showModelCurve);
  EXPECT_EQ(settings.rangeFrom, before.rangeFrom);
  EXPECT_EQ(settings.rangeTo, before.rangeTo);
  EXPECT_EQ(settings.entryDate, before.entryDate);
  EXPECT_EQ(settings.timeZone, before.timeZone);
  EXPECT_EQ(settings.dateDisplayMode, before.dateDisplayMode);
  EXPECT_EQ(settings.printOutput, before.printOutput);
  EXPECT_TRUE(dev->ScriptEmpty()) << "the dialog stays open until Enter";
}

TEST_F(SettingsDialogTest, EnterClosesTheBoxAndRedrawsTheSheet) {
  currentStar.record.name = "CHI CYG";
  DrawStarSheet();
  RunTyped("d");
  const platform::CellPage afterDialog = ScreenCells();
  DrawStarSheet();
  EXPECT_EQ(ScreenCells(), afterDialog) << "the sheet as DrawStarSheet draws it, with the new date form";
  EXPECT_EQ(settings.dateDisplayMode, 1);
  EXPECT_TRUE(ScreenCursor().visible);
  EXPECT_FALSE(currentStar.starChanged) << "settings are not star data";
}

}  // namespace
}  // namespace brelkin
