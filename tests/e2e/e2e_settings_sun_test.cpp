// The settings dialog and the sunspot counts in the running program: the
// dialog's lines and keys, what the settings change in the rest of the
// program, the sunspot list's pages and a new count written to SONNE.STV.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brelkin::e2e {
namespace {

const std::string LOAD_RR_LYR = "Ctrl+L \"LY\" Enter ";
const std::string LOAD_SUN = "Ctrl+L Down Enter ";

// A line of the settings box: columns 22-59 of rows 7-18.
std::string BoxLine(const Screen& s, int line) { return s.At(22, 6 + line, 38); }

std::string Pad(std::string s, std::size_t n = 38) {
  s.resize(n, ' ');
  return s;
}

TEST(SettingsSunE2e, SettingsDialogShowsTheDefaults) {
  Sandbox box;
  const Outcome run = box.Start("Ctrl+E");
  EXPECT_CLEAN_RUN(run);
  const Screen& s = run.Last();
  // A box of 40 x 14 at columns 21-60, rows 6-19, the title on its frame.
  EXPECT_EQ(s.At(21, 6, 40), "╔════════════Einstellungen═════════════╗"_cp) << s.Show();
  EXPECT_EQ(s.At(21, 19, 40), "╚"_cp + std::string(38, '\xCD') + "╝"_cp);
  const std::vector<std::string> lines = {
      "Sichtart: \"u\"nbekannt (ja)",
      "          \"v\"isuell   (ja)",
      "          \"p\"hotogr.  (ja)",
      "mit \"K\"leiner-Helligkeit (ja)",
      "mit \"t\"heoretischer Kurve (ja)",
      "von Datu\"m\": 01.01.1700,  0.00h",
      "bis Datum  : 01.01.2100,  0.00h",
      "\"E\"ingabedatum: (gestern)",
      "\"Z\"eitzone: MEZ",
      "\"D\"atum: Normal",
      "",
      "\"A\"usgabe drucken (nein)",
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(BoxLine(s, static_cast<int>(i) + 1), Pad(lines[i])) << "line " << i + 1 << s.Show();
  }
  EXPECT_EQ(s.Attr(22, 7), ATTR_DIALOG_TEXT);
  EXPECT_EQ(s.Attr(21, 7), ATTR_DIALOG_FRAME);
  // The bar is not shown while the dialog is open.
  EXPECT_EQ(s.Trimmed(1), "");
}

TEST(SettingsSunE2e, SettingsKeysSwitchTheirLines) {
  struct Case {
    std::string keys;
    int line;
    std::string shown;
  };
  const Case cases[] = {
      {"\"u\"", 1, "Sichtart: \"u\"nbekannt (nein)"},
      {"\"v\"", 2, "          \"v\"isuell   (nein)"},
      {"\"v\" \"v\"", 2, "          \"v\"isuell   (ja)"},
      {"\"p\"", 3, "          \"p\"hotogr.  (nein)"},
      {"\"k\"", 4, "mit \"K\"leiner-Helligkeit (nein)"},
      {"\"t\"", 5, "mit \"t\"heoretischer Kurve (nein)"},
      {"\"z\"", 9, "\"Z\"eitzone: MESZ"},
      {"\"z\" \"z\"", 9, "\"Z\"eitzone: UT"},
      {"\"z\" \"z\" \"z\"", 9, "\"Z\"eitzone: MEZ"},
      {"\"d\"", 10, "\"D\"atum: Dezimal"},
      {"\"d\" \"d\"", 10, "\"D\"atum: Julianisch"},
      {"\"d\" \"d\" \"d\"", 10, "\"D\"atum: Normal"},
      {"\"a\"", 12, "\"A\"usgabe drucken (ja)"},
      {"\"U\" \"V\" \"A\" F1 Esc \"x\"", 1, "Sichtart: \"u\"nbekannt (ja)"},  // nothing but lower-case letters
      {"\"e\" \"*\" Enter", 8, "\"E\"ingabedatum: (Echtzeit)"},
      {"\"e\" \"*\" Enter \"e\" Ctrl+Enter Enter", 8, "\"E\"ingabedatum: (gestern)"},
      {"\"e\" \"15.08.2026\" Enter", 8, "\"E\"ingabedatum: 15.08.2026"},
      {"\"e\" \"*\" Enter \"e\" \"x\" Esc", 8, "\"E\"ingabedatum: (Echtzeit)"},
      {"\"m\" \"01.01.2000\" Enter Enter", 6, "von Datu\"m\": 01.01.2000,  0.00h"},
      {"\"m\" \"01.01.2000\" Enter Enter", 7, "bis Datum  : 01.01.2100,  0.00h"},
      {"\"m\" Enter \"31.12.2030\" Enter", 7, "bis Datum  : 31.12.2030,  0.00h"},
      {"\"m\" \"x\" Esc Esc", 6, "von Datu\"m\": 01.01.1700,  0.00h"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Sandbox box;
    const Outcome run = box.Start("Ctrl+E " + c.keys);
    EXPECT_CLEAN_RUN(run);
    EXPECT_EQ(BoxLine(run.Last(), c.line), Pad(c.shown)) << run.Last().Show();
    EXPECT_EQ(BoxLine(run.Last(), 11), Pad(""));
  }
}

TEST(SettingsSunE2e, SettingsTakeEffectInTheOtherCommands) {
  struct Case {
    std::string what;
    std::string settings;  // keys in the dialog before Enter
    std::string offer;     // row 16 of "neue Beobachtung"
    std::string maxDate;   // RR Lyr's "Maximum-Datum" line
  };
  const Case cases[] = {
      {"defaults", "", "Datum ? 11.12.2026,", "Maximum-Datum: 14.08.2026, 23.18h MEZ"},
      {"real time", "\"e\" \"*\" Enter", "Datum ? 12.12.2026, 20.00", "Maximum-Datum: 14.08.2026, 23.18h MEZ"},
      {"a fixed date", "\"e\" \"15.08.2026\" Enter", "Datum ? 15.08.2026,", "Maximum-Datum: 14.08.2026, 23.18h MEZ"},
      {"summer time", "\"z\"", "Datum ? 11.12.2026,", "Maximum-Datum: 15.08.2026,  0.18h MESZ"},
      {"universal time", "\"z\" \"z\"", "Datum ? 11.12.2026,", "Maximum-Datum: 14.08.2026, 22.18h UT"},
      {"decimal dates", "\"d\"", "Datum ? 2026/12/11.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    const Outcome run = box.Start(LOAD_RR_LYR + "Ctrl+E " + c.settings + " Enter #dump Alt+B #dump");
    EXPECT_CLEAN_RUN(run);
    ASSERT_GE(run.dumps.size(), 2u);
    const Screen& sheet = run.Dump(0);
    // The dialog is closed and the sheet drawn anew.
    EXPECT_FALSE(sheet.Contains("Einstellungen")) << sheet.Show();
    EXPECT_EQ(sheet.At(16, 2, 6), "RR Lyr");
    if (!c.maxDate.empty()) {
      EXPECT_EQ(sheet.At(1, 9, 39), Pad(c.maxDate, 39)) << sheet.Show();
    }
    EXPECT_EQ(run.Dump(1).At(1, 16, 39), Pad(c.offer, 39)) << run.Dump(1).Show();
  }
}

TEST(SettingsSunE2e, DecimalDateOfferGivesTheSameEstimate) {
  Sandbox box;
  const Outcome run = box.Start(LOAD_RR_LYR + "Ctrl+E \"d\" Enter Alt+B Enter \"8\" Enter Enter \"v\" Ctrl+S");
  EXPECT_CLEAN_RUN(run);
  const std::vector<FileObservation> saved = FileObservations(box.DataLines("LYRRR.STV"));
  ASSERT_EQ(saved.size(), 23u);
  EXPECT_EQ(saved.back(), (FileObservation{" 2.46138545833333E+0006", "800", "1", ""}));
}

TEST(SettingsSunE2e, SettingsAreNotAChangeOfTheStar) {
  Sandbox box;
  const std::string before = box.DataFile("LYRRR.STV");
  const Outcome run = box.Start(LOAD_RR_LYR + "Ctrl+E \"u\" \"z\" \"d\" \"a\" \"e\" \"*\" Enter Enter #dump Ctrl+Q");
  EXPECT_CLEAN_RUN(run);
  EXPECT_EQ(run.dumps.size(), 1u);  // no save prompt
  EXPECT_EQ(box.DataFile("LYRRR.STV"), before);
}

// The sunspot list: 45 counts on three pages, a key after each full page.
TEST(SettingsSunE2e, SunListShowsEveryPage) {
  Sandbox box;
  const Outcome run = box.Start(LOAD_SUN + "Alt+L #dump Enter #dump Enter #dump");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 4u);
  const Screen& first = run.Dump(0);
  EXPECT_EQ(first.At(37, 2, 5), "Sonne") << first.Show();
  EXPECT_EQ(first.At(1, 3, 64), " Datum            Gruppen   Flecken   Relativzahl     Instrument");
  for (int row = 4; row <= 23; ++row) EXPECT_NE(first.At(1, row, 10), std::string(10, ' ')) << "row " << row;
  EXPECT_EQ(first.At(1, 24, 80), std::string(80, ' '));
  EXPECT_EQ(first.At(20, 4, 4), "   3");
  EXPECT_EQ(first.At(30, 4, 4), "  12");
  EXPECT_EQ(first.At(40, 4, 5), "( 42)");
  EXPECT_EQ(first.At(56, 4, 25), "Feldstecher 10x50 mit Son");
  // The designation as far as the row reaches.
  EXPECT_EQ(first.At(56, 5, 25), "Refraktor 80/1200 mm, Pro");
  const Screen& second = run.Dump(1);
  EXPECT_EQ(second.At(37, 2, 5), "Sonne");
  EXPECT_NE(second.At(1, 23, 18), first.At(1, 23, 18));
  const Screen& third = run.Dump(2);
  EXPECT_EQ(third.At(1, 4, 18), "11.12.2026, 15.39h") << third.Show();
  EXPECT_EQ(third.At(1, 8, 18), "15.12.2026, 14.56h");
  EXPECT_EQ(third.At(1, 9, 18), std::string(18, ' '));
  // Back in the menu: the bar over the list's last page.
  EXPECT_EQ(third.At(1, 1, 11), "  BRELKINS ");
}

struct SunFile {
  std::vector<FileObservation> records;  // jd, groups, spots, instrument
  std::vector<std::string> instruments;
};

SunFile ReadSunLines(const std::vector<std::string>& lines) {
  SunFile f;
  std::size_t i = 0;
  const int m = std::stoi(lines.at(i++));
  for (int r = 0; r < m; ++r, i += 4) f.records.push_back({lines.at(i), lines.at(i + 1), lines.at(i + 2), lines.at(i + 3)});
  const int t = std::stoi(lines.at(i++));
  for (int k = 0; k < t; ++k) f.instruments.push_back(lines.at(i++));
  EXPECT_EQ(i, lines.size()) << "lines after the instruments";
  return f;
}

TEST(SettingsSunE2e, NewSunspotCountIsSortedInAndSaved) {
  struct Case {
    std::string what;
    std::string keys;  // from the date on
    FileObservation record;
    std::size_t index;
    std::vector<std::string> addedInstruments;
  };
  const Case cases[] = {
      {"with an instrument of the list", "\"12.12.2026\" Enter \"5\" Enter \"40\" Enter \"1\" Enter",
       {" 2.46138645833333E+0006", "5", "40", "1"}, 41, {}},
      {"with a new instrument", "\"12.12.2026\" Enter \"5\" Enter \"40\" Enter \"0\" Enter \"Fernglas 7x50\" Enter",
       {" 2.46138645833333E+0006", "5", "40", "3"}, 41, {"Fernglas 7x50"}},
      {"a choice beyond the list is a new instrument",
       "\"12.12.2026\" Enter \"5\" Enter \"40\" Enter \"7\" Enter \"Fernglas\" Enter",
       {" 2.46138645833333E+0006", "5", "40", "3"}, 41, {"Fernglas"}},
      {"earlier than every count", "\"01.01.2000\" Enter \"0\" Enter \"0\" Enter \"2\" Enter",
       {" 2.45154445833333E+0006", "0", "0", "2"}, 0, {}},
      {"text that is no number", "\"20.12.2026\" Enter \"viele\" Enter \"x\" Enter \"1\" Enter",
       {" 2.46139445833333E+0006", "0", "0", "1"}, 45, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    const SunFile before = ReadSunLines(box.DataLines("SONNE.STV"));
    const Outcome run = box.Start(LOAD_SUN + "Alt+B #dump " + c.keys + " #dump \"j\" #dump Ctrl+S");
    EXPECT_CLEAN_RUN(run);
    ASSERT_EQ(run.dumps.size(), 4u);

    const Screen& asking = run.Dump(0);
    EXPECT_EQ(asking.Trimmed(1), "neue Sonnenbeobachtung") << asking.Show();
    EXPECT_EQ(asking.Trimmed(2), "Datum ?");
    const Screen& confirm = run.Dump(1);
    const int row = confirm.RowOf("Eingabe richtig (j/n) ?");
    ASSERT_GT(row, 5) << confirm.Show();
    EXPECT_EQ(confirm.Trimmed(row - 5), "Eingabe:");
    EXPECT_EQ(confirm.Trimmed(row - 3), " Gruppen: " + c.record.mag);
    EXPECT_EQ(confirm.Trimmed(row - 2), " Flecken: " + c.record.kind);

    // After the count, the list's current page under the bar.
    const Screen& list = run.Dump(2);
    EXPECT_EQ(list.At(37, 2, 5), "Sonne") << list.Show();

    SunFile expected = before;
    expected.records.insert(expected.records.begin() + static_cast<std::ptrdiff_t>(c.index), c.record);
    for (const std::string& i : c.addedInstruments) expected.instruments.push_back(i);
    const std::vector<std::string> lines = box.DataLines("SONNE.STV");
    EXPECT_EQ(lines.at(0), "46");
    const SunFile saved = ReadSunLines(lines);
    EXPECT_EQ(saved.records, expected.records);
    EXPECT_EQ(saved.instruments, expected.instruments);
  }
}

TEST(SettingsSunE2e, SunspotCountThatIsNotConfirmed) {
  struct Case {
    std::string keys;
    bool changed;  // the save prompt appears at "Ende"
  };
  const Case cases[] = {
      {"\"1.1.2026\" Enter", false},  // fewer than 10 characters: nothing entered
      {"Enter", false},
      {"\"12.12.2026\" Enter \"5\" Enter \"40\" Enter \"1\" Enter \"n\"", true},
      {"\"12.12.2026\" Enter \"5\" Enter \"40\" Enter \"1\" Enter \"J\" \"N\" \"n\"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Sandbox box;
    const std::string before = box.DataFile("SONNE.STV");
    const Outcome run = box.Start(LOAD_SUN + "Alt+B " + c.keys + " #dump Ctrl+Q #dump \"n\"");
    EXPECT_CLEAN_RUN(run);
    ASSERT_EQ(run.dumps.size(), c.changed ? 2u : 1u);
    const Screen& list = run.Dump(0);
    EXPECT_EQ(list.At(37, 2, 5), "Sonne") << list.Show();
    EXPECT_EQ(list.At(1, 4, 18), "11.12.2026, 15.39h");
    EXPECT_EQ(list.At(1, 9, 18), std::string(18, ' '));  // still 45 counts
    EXPECT_EQ(box.DataFile("SONNE.STV"), before);
  }
}

// With the sun current, "Beobachtung ändern" and "löschen" act on the empty
// estimate list: they ask nothing, change nothing and leave its list whole.
TEST(SettingsSunE2e, ChangeAndDeleteLeaveTheSunspotListAlone) {
  Sandbox box;
  // 58 counts: the last page holds 18, on rows 4 to 21.
  const std::vector<std::string> lines = box.DataLines("SONNE.STV");
  const int m = std::stoi(lines[0]);
  std::vector<std::string> more = {std::to_string(m + 13)};
  more.insert(more.end(), lines.begin() + 1, lines.begin() + 1 + 4 * 13);
  more.insert(more.end(), lines.begin() + 1, lines.end());
  std::string data;
  for (const std::string& l : more) data += l + "\r\n";
  box.WriteData("SONNE.STV", data);

  const Outcome run = box.Start(LOAD_SUN + "#dump Enter Right Right Down Down Enter Esc #dump Down Down Enter Esc #dump Ctrl+Q");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 3u);  // and "Ende" asked nothing
  const Screen& before = run.Dump(0);
  EXPECT_EQ(before.At(1, 21, 18), "15.12.2026, 14.56h") << before.Show();
  for (const Screen* after : {&run.Dump(1), &run.Dump(2)}) {
    for (int row = 2; row <= ROWS; ++row) EXPECT_EQ(after->Row(row), before.Row(row)) << "row " << row << after->Show();
  }
}

// A sun file whose count is too small: records would be read as designations
// and the rest dropped. The load says so, and the file is not written over.
TEST(SettingsSunE2e, SunFileWithAWrongCountIsNotWrittenOver) {
  Sandbox box;
  std::vector<std::string> lines = box.DataLines("SONNE.STV");
  lines[0] = "44";
  std::string data;
  for (const std::string& l : lines) data += l + "\r\n";
  box.WriteData("SONNE.STV", data);
  const Outcome run = box.Start(LOAD_SUN + "#dump Enter Ctrl+S #dump Enter Ctrl+Q");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 2u);  // nothing was changed: "Ende" asked nothing
  EXPECT_TRUE(run.Dump(0).Contains("Speichern ist gesperrt.")) << run.Dump(0).Show();
  EXPECT_TRUE(run.Dump(1).Contains("Nicht gespeichert: SONNE.STV")) << run.Dump(1).Show();
  EXPECT_EQ(box.DataFile("SONNE.STV"), data);
}

TEST(SettingsSunE2e, FirstSunspotCountWithoutSunFile) {
  Sandbox box;
  fs::remove(box.Data() / "SONNE.STV");
  const Outcome run = box.Start(LOAD_SUN + "#dump Alt+B \"12.12.2026\" Enter \"2\" Enter \"7\" Enter #dump "
                                           "\"Refraktor\" Enter #dump \"j\" #dump Ctrl+S");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 5u);
  // An empty list: the heading alone.
  EXPECT_EQ(run.Dump(0).At(37, 2, 5), "Sonne") << run.Dump(0).Show();
  EXPECT_EQ(run.Dump(0).At(1, 4, 20), std::string(20, ' '));
  // No instruments yet: the new designation is asked for at once.
  EXPECT_EQ(run.Dump(1).Trimmed(6), "Neueingabe: Bezeichnung ?") << run.Dump(1).Show();
  // One count of one instrument: its own factor, 10 x 2 + 7.
  EXPECT_EQ(run.Dump(3).At(1, 4, 48), "12.12.2026,  0.00h    2         7      ( 27)  27") << run.Dump(3).Show();
  EXPECT_EQ(box.DataLines("SONNE.STV"),
            (std::vector<std::string>{"1", " 2.46138645833333E+0006", "2", "7", "1", "1", "Refraktor"}));
}

}  // namespace
}  // namespace brelkin::e2e
