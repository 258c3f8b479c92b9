// The data entry of the running program: each of the nine fields of the
// star's catalogue data edited, shown on the sheet and saved in its line of
// the star file; the HTML switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brelkin::e2e {
namespace {

const std::string LOAD_RR_LYR = "Ctrl+L \"LY\" Enter ";

std::string Left(const Screen& s, int row) {
  std::string r = s.At(1, row, 39);
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

struct FieldEdit {
  std::string what;
  std::string keys;                  // the hot key and the typing
  std::string prompt;                // row 16 while the field is edited
  std::vector<std::pair<std::size_t, std::string>> lines;  // 0-based star file lines after saving
  int sheetRow;                      // the sheet row that shows the new value; 0 = none checked
  std::string sheet;
};

TEST(SheetE2e, EachFieldIsStoredShownAndSaved) {
  const FieldEdit edits[] = {
      {"name", "Alt+N Ctrl+Enter \"RR Lyrae\" Enter", "Name ? RR Lyr", {{0, "RR Lyrae"}}, 2,
       "              RR Lyrae"},
      {"order code and chart", "Alt+O Ctrl+Enter \"1925+43\" Enter Ctrl+Enter \"AAVSO 1901+42\" Enter",
       "Ordnung ? 1925+42*", {{1, "1925+43"}, {2, "AAVSO 1901+42"}}, 12, "Ordnung: 1925+43"},
      {"type", "Alt+T Ctrl+Enter \"RRAB/BL\" Enter", "Typ ? RRAB", {{3, "RRAB/BL"}}, 11, "Typ: RRAB/BL"},
      {"brightness, both", "Alt+H \"7.1#8.256\" Enter", "Helligkeit (Max#Min) ?", {{6, "710"}, {7, "826"}}, 3,
       "Helligkeit: 7.10 bis 8.26"},
      {"brightness, minimum only", "Alt+H \"#8.3\" Enter", "Helligkeit (Max#Min) ?", {{6, "706"}, {7, "830"}}, 3,
       "Helligkeit: 7.06 bis 8.30"},
      {"brightness, maximum only", "Alt+H \"6.556\" Enter", "Helligkeit (Max#Min) ?", {{6, "656"}, {7, "812"}}, 3,
       "Helligkeit: 6.56 bis 8.12"},
      {"period", "Alt+P \"0.5667\" Enter", "Periode in Tagen ?", {{4, " 5.66700000000000E-0001"}}, 4,
       "Periode:  0.5667000 d"},
      {"period negative: a nova", "Alt+P \"-12.5\" Enter", "Periode in Tagen ?", {{4, "-1.25000000000000E+0001"}},
       5, "Abstieg um 3mag in 12.5000 d"},
      {"phases", "Alt+V \"10#40#5\" Enter", "Verlauf (Max#Ab#Min) ?",
       {{8, "20"}, {9, "80"}, {10, "10"}, {11, "90"}}, 8, "        Anstieg= 45.0"},
      {"phases out of range", "Alt+V \"150#90#5\" Enter", "Verlauf (Max#Ab#Min) ?",
       {{8, "1"}, {9, "180"}, {10, "10"}, {11, "9"}}, 5, "Phasen: Maximum= 0.5"},
      {"phases, the minimum kept", "Alt+V \"10#40\" Enter", "Verlauf (Max#Ab#Min) ?",
       {{8, "20"}, {9, "80"}, {10, "20"}, {11, "80"}}, 7, "        Minimum= 10.0"},
      {"maximum date", "Alt+D Ctrl+Enter \"03.08.1997,20.30\" Enter", "Datum ? 14.08.2026, 23.18h",
       {{5, " 2.45066431250000E+0006"}}, 9, "Maximum-Datum: 03.08.1997, 20.30h MEZ"},
      // A minimum: moved back by half the maximum phase and the decline,
      // (2 + 140) x 0.566839 x 0.005 days.
      {"minimum date", "Alt+D Ctrl+Enter \"03.08.1997,20.30m\" Enter", "Datum ? 14.08.2026, 23.18h",
       {{5, " 2.45066391004431E+0006"}}, 9, "Maximum-Datum: 03.08.1997, 10.50h MEZ"},
      {"spectral class", "Alt+S \"G2\" Enter", "Spektralklasse ?", {{12, "43"}}, 10,
       "Spektralklasse: G2 | Entf.:  850.0 Lj"},
      {"spectral class in lower case", "Alt+S \"k5\" Enter", "Spektralklasse ?", {{12, "56"}}, 10,
       "Spektralklasse: K5 | Entf.:  850.0 Lj"},
      {"spectral class unknown", "Alt+S \"X1\" Enter", "Spektralklasse ?", {{12, "0"}}, 10,
       "Spektralklasse:    | Entf.:  850.0 Lj"},
      {"distance in parsecs", "Alt+E \"10p\" Enter", "Entfernung in Lj ?", {{13, " 3.26160000000000E+0001"}}, 10,
       "Spektralklasse: A8 | Entf.:   32.6 Lj"},
      {"distance negative", "Alt+E \"-5\" Enter", "Entfernung in Lj ?", {{13, " 0.00000000000000E+0000"}}, 10,
       "Spektralklasse: A8 | Entf.: unbekannt"},
  };
  for (const FieldEdit& e : edits) {
    SCOPED_TRACE(e.what);
    Sandbox box;
    const std::vector<std::string> before = box.DataLines("LYRRR.STV");
    // A first edit left with Esc shows the question; then the edit itself.
    const std::string editing = e.keys.substr(0, e.keys.find(' '));
    const Outcome run = box.Start(LOAD_RR_LYR + editing + " #dump Esc Esc " + e.keys + " #dump Ctrl+S");
    EXPECT_CLEAN_RUN(run);
    ASSERT_EQ(run.dumps.size(), 3u);

    const Screen& asking = run.Dump(0);
    EXPECT_EQ(asking.At(1, 15, 12), "Dateneingabe") << asking.Show();
    EXPECT_EQ(Left(asking, 16), e.prompt) << asking.Show();

    const Screen& done = run.Dump(1);
    if (e.sheetRow == 2) {
      EXPECT_EQ(Left(done, 2), e.sheet) << done.Show();
    } else {
      EXPECT_EQ(Left(done, e.sheetRow), e.sheet) << done.Show();
    }
    for (int row = 15; row <= 19; ++row) EXPECT_EQ(Left(done, row), "") << "row " << row << done.Show();

    std::vector<std::string> expected = before;
    for (const auto& [line, text] : e.lines) expected[line] = text;
    EXPECT_EQ(box.DataLines("LYRRR.STV"), expected);
  }
}

// A value of hundreds of digits stays on its own line of the left half.
// The entries refuse such values now; a star file may still hold them.
TEST(SheetE2e, HugeValuesKeepToTheirLines) {
  Sandbox box;
  std::vector<std::string> star = box.DataLines("LYRRR.STV");
  star.at(4) = " 1.00000000000000E+0300";
  star.at(13) = " 1.00000000000000E+0300";
  std::string data;
  for (const std::string& line : star) data += line + "\r\n";
  box.WriteData("LYRRR.STV", data);
  const Outcome run = box.Start(LOAD_RR_LYR + "Alt+N Enter #dump Ctrl+S");
  EXPECT_CLEAN_RUN(run);
  const Screen& s = run.Dump(0);
  EXPECT_EQ(s.At(1, 4, 19), "Periode: 1000000000") << s.Show();
  EXPECT_EQ(Left(s, 5), "Phasen: Maximum= 2.0") << s.Show();
  EXPECT_EQ(Left(s, 6), "        Abstieg= 70.0");
  EXPECT_EQ(s.At(1, 10, 39), "Spektralklasse: A8 | Entf.: 10000000000");
  EXPECT_EQ(Left(s, 11), "Typ: RRAB");
  for (int row = 2; row <= ROWS; ++row) {
    EXPECT_EQ(s.At(40, row, 1), row == 14 ? "+" : "|") << "row " << row;
    EXPECT_EQ(s.At(79, row, 2), "  ") << "row " << row << s.Show();
  }
  const std::vector<std::string> lines = box.DataLines("LYRRR.STV");
  EXPECT_EQ(lines.at(4), " 1.00000000000000E+0300");
  EXPECT_EQ(lines.at(13), " 1.00000000000000E+0300");
}

// What the entries refuse: a "Fehler!" box, the field asked again, nothing
// stored; Esc then leaves the star file as it was.
TEST(SheetE2e, ImpossibleValuesAreRefusedAndAskedAgain) {
  struct Case {
    std::string keys;
    std::string problem;
  };
  for (const Case& c : {Case{"Alt+H \"7,2#xyz\" Enter", "Keine gültige Helligkeit:"},
                        Case{"Alt+P \"1e999\" Enter", "Keine gültige Zahl von Tagen:"},
                        Case{"Alt+P \"nan\" Enter", "Keine gültige Zahl von Tagen:"},
                        Case{"Alt+D Ctrl+Enter \"31.02.2026\" Enter", "Kein gültiges Datum:"},
                        Case{"Alt+D Ctrl+Enter \"abc\" Enter", "Kein gültiges Datum:"},
                        Case{"Alt+E \"1e999\" Enter", "Keine gültige Entfernung:"}}) {
    SCOPED_TRACE(c.keys);
    Sandbox box;
    const std::string before = box.DataFile("LYRRR.STV");
    const Outcome run = box.Start(LOAD_RR_LYR + c.keys + " #dump Enter #dump Esc Ctrl+S");
    EXPECT_CLEAN_RUN(run);
    ASSERT_GE(run.dumps.size(), 2u);
    EXPECT_TRUE(run.Dump(0).Contains("Fehler!")) << run.Dump(0).Show();
    EXPECT_TRUE(run.Dump(0).Contains(Utf8ToCp437(c.problem))) << run.Dump(0).Show();
    EXPECT_FALSE(run.Dump(1).Contains("Fehler!")) << run.Dump(1).Show();
    EXPECT_EQ(Left(run.Dump(1), 15), "Dateneingabe") << run.Dump(1).Show();  // asked again
    EXPECT_EQ(box.DataFile("LYRRR.STV"), before);
  }
}

TEST(SheetE2e, DecimalCommaIsAPoint) {
  Sandbox box;
  const Outcome run = box.Start(LOAD_RR_LYR + "Alt+H \"7,2#8,25\" Enter Alt+P \"0,5668\" Enter #dump Ctrl+S");
  EXPECT_CLEAN_RUN(run);
  EXPECT_EQ(Left(run.Dump(0), 3), "Helligkeit: 7.20 bis 8.25") << run.Dump(0).Show();
  const std::vector<std::string> lines = box.DataLines("LYRRR.STV");
  EXPECT_EQ(lines.at(4), " 5.66800000000000E-0001");
  EXPECT_EQ(lines.at(6), "720");
  EXPECT_EQ(lines.at(7), "825");
}

TEST(SheetE2e, EscGivesTheStartingTextBackAndStillCountsAsAChange) {
  // A field with a starting text stores it again; one without stores nothing.
  for (const std::string keys : {"Alt+N \"x\" Esc", "Alt+H \"5\" Esc", "Alt+D Esc", "Alt+O Esc Esc"}) {
    SCOPED_TRACE(keys);
    Sandbox box;
    const std::string before = box.DataFile("LYRRR.STV");
    const Outcome run = box.Start(LOAD_RR_LYR + keys + " #dump Ctrl+Q #dump \"j\"");
    EXPECT_CLEAN_RUN(run);
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.Dump(0).At(16, 2, 6), "RR Lyr") << run.Dump(0).Show();
    EXPECT_EQ(Left(run.Dump(0), 3), "Helligkeit: 7.06 bis 8.12");
    EXPECT_TRUE(run.Dump(1).Contains(" Sollen die Veränderungen"_cp)) << run.Dump(1).Show();
    EXPECT_EQ(box.DataFile("LYRRR.STV"), before);
  }
}

TEST(SheetE2e, HtmlSwitchShowsAtOnceWithoutCountingAsAChange) {
  Sandbox box;
  const std::string toggle = "Enter Right Down Down Down Down Down Down Down Down Down Enter Esc ";
  const Outcome run = box.Start(LOAD_RR_LYR + toggle + "#dump Ctrl+Q");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 1u);  // "Ende" asked nothing
  EXPECT_EQ(Left(run.Last(), 13), "Karte: BAV 1901+42") << run.Last().Show();

  // Saved, the flag goes into the file, and the next load shows it so.
  const Outcome saved = box.Start(LOAD_RR_LYR + toggle + "Ctrl+S");
  EXPECT_CLEAN_RUN(saved);
  EXPECT_EQ(box.DataLines("LYRRR.STV").at(14), "0");
  const Outcome again = box.Start(LOAD_RR_LYR);
  EXPECT_EQ(Left(again.Last(), 13), "Karte: BAV 1901+42") << again.Last().Show();
}

TEST(SheetE2e, NewStarLeftWithoutANameGivesAnEmptySheet) {
  Sandbox box;
  // "<neu>" in the picker asks for the new star's name; Esc gives up, and
  // the star stays empty. Nothing was changed: "Ende" quits at once.
  const Outcome run = box.Start(LOAD_RR_LYR + "Ctrl+L Home Enter #dump Esc #dump Ctrl+Q");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_TRUE(run.Dump(0).Contains("Neue Datei")) << run.Dump(0).Show();
  const Screen& s = run.Dump(1);
  EXPECT_EQ(Left(s, 2), "") << s.Show();
  EXPECT_EQ(s.At(50, 2, 24), "Beobachtungen (0, vis=0)");
  EXPECT_EQ(Left(s, 3), "Helligkeit: 0.00 bis 0.00");
  EXPECT_EQ(Left(s, 9), "Typ:");
}

}  // namespace
}  // namespace brelkin::e2e
