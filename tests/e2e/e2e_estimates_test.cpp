// Brightness estimates in the running program: a new estimate with each kind
// of date entry, Esc at each question, changing and deleting, the scrolled
// list, and what each of them leaves in the star file.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brelkin::e2e {
namespace {

const std::string LOAD_RR_LYR = "Ctrl+L \"LY\" Enter ";
// "Beobachtung ändern" and "Beobachtung löschen" have no hot keys: through
// the menu bar, from a first pass with no pull-down open.
const std::string CHANGE = "Enter Right Right Down Down Enter ";
const std::string DELETE = "Enter Right Right Down Down Down Enter ";

bool IsFileReal(const std::string& s) {
  static const std::regex real(R"([ -][0-9]\.[0-9]{14}E[+-][0-9]{4})");
  return std::regex_match(s, real);
}

// The list line of an estimate, columns 41-78.
std::string ListLine(const Screen& s, int row) { return s.At(41, row, 38); }

std::vector<std::string> CommandArea(const Screen& s) {
  std::vector<std::string> rows;
  for (int row = 15; row <= 19; ++row) rows.push_back(s.At(1, row, 39));
  return rows;
}

const std::vector<std::string> EMPTY_COMMAND_AREA(5, std::string(39, ' '));

TEST(EstimatesE2e, NewEstimateIsListedAndSaved) {
  struct Case {
    std::string what;
    std::vector<std::string> args;
    std::string keys;  // after Alt+B
    std::string offer;  // row 16 while the date is asked
    std::size_t index;  // of the new estimate in the saved file
    FileObservation saved;
    int listRow;
    std::string listed;
  };
  const Case cases[] = {
      {"yesterday's date as offered",
       {},
       "Enter \"8.1\" Enter \"Gut\" Enter \"v\"",
       "Datum ? 11.12.2026,",
       22,
       {" 2.46138545833333E+0006", "810", "1", "Gut"},
       23,
       "11.12.2026,  0.00h   +8.1   vis. Gut  "},
      {"a time alone for the offered date",
       {},
       "Ctrl+Enter \"21.15\" Enter \"8.15\" Enter Enter \"p\"",
       "Datum ? 11.12.2026,",
       22,
       {" 2.46138634375000E+0006", "815", "2", ""},
       23,
       "11.12.2026, 21.15h   +8.1   foto      "},
      {"a time typed after the offer",
       {},
       "\"20.30\" Enter \"7.25\" Enter \"ok\" Enter \"V\"",
       "Datum ? 11.12.2026,",
       22,
       {" 2.46138631250000E+0006", "725", "1", "ok"},
       23,
       "11.12.2026, 20.30h   +7.2   vis. ok   "},
      {"a fainter-than estimate",
       {},
       "Enter \"<11.2\" Enter \"Wolken\" Enter \"u\"",
       "Datum ? 11.12.2026,",
       22,
       {" 2.46138545833333E+0006", "11120", "0", "Wolken"},
       23,
       "11.12.2026,  0.00h  <+11.2  ?    Wolke"},
      {"a fainter-than estimate below zero",
       {},
       "Enter \"<-1\" Enter Enter \"v\"",
       "Datum ? 11.12.2026,",
       22,
       {" 2.46138545833333E+0006", "10000", "1", ""},
       23,
       "11.12.2026,  0.00h  <+0.0   vis.      "},
      {"the current time (option D*)",
       {"D*"},
       "Enter \"6.9\" Enter Enter \"v\"",
       "Datum ? 12.12.2026, 20.00",
       22,
       {" 2.46138729166667E+0006", "690", "1", ""},
       23,
       "12.12.2026, 20.00h   +6.9   vis.      "},
      {"the first of a month: day 0 is the last of the month before",
       {"--now=2026-12-01T20:00:00"},
       "Enter \"8\" Enter Enter \"v\"",
       "Datum ? 00.12.2026,",
       22,
       {" 2.46137445833333E+0006", "800", "1", ""},
       23,
       "30.11.2026,  0.00h   +8.0   vis.      "},
      {"in summer: dates in MESZ",
       {"--now=2026-07-15T22:00:00"},
       "Enter \"8\" Enter Enter \"v\"",
       "Datum ? 14.07.2026,",
       0,
       {" 2.46123541666667E+0006", "800", "1", ""},
       4,
       "14.07.2026,  0.00h   +8.0   vis.      "},
      {"in UT (option zu)",
       {"zu"},
       "Enter \"8\" Enter Enter \"v\"",
       "Datum ? 11.12.2026,",
       22,
       {" 2.46138550000000E+0006", "800", "1", ""},
       23,
       "11.12.2026,  0.00h   +8.0   vis.      "},
      {"a remark with umlauts; typing past 15 characters replaces the last",
       {},
       "Enter \"8\" Enter \"Dämmerung über Süd\" Enter \"v\"",
       "Datum ? 11.12.2026,",
       22,
       {" 2.46138545833333E+0006", "800", "1", "Dämmerung überd"_cp},
       23,
       "11.12.2026,  0.00h   +8.0   vis. Dämme"_cp},
      {"a fixed date (option D030897): the oldest estimate",
       {"D030897"},
       "Enter \"6.9\" Enter \"alt\" Enter \"v\"",
       "Datum ? 03.08.1997,",
       0,
       {" 2.45066345833333E+0006", "690", "1", "alt"},
       4,
       "03.08.1997,  0.00h   +6.9   vis. alt  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    const std::vector<std::string> before = box.DataLines("LYRRR.STV");
    const Outcome run = box.Start(LOAD_RR_LYR + "Alt+B #dump " + c.keys + " #dump Ctrl+S #dump", c.args);
    EXPECT_CLEAN_RUN(run);
    ASSERT_EQ(run.dumps.size(), 4u);

    const Screen& asking = run.Dump(0);
    EXPECT_EQ(asking.At(1, 15, 16), "Neue Beobachtung");
    EXPECT_EQ(asking.At(1, 16, 39), c.offer + std::string(39 - c.offer.size(), ' ')) << asking.Show();
    // The bar is gone while the command runs.
    EXPECT_EQ(asking.Trimmed(1), "");

    const Screen& done = run.Dump(1);
    EXPECT_EQ(done.At(50, 2, 26), "Beobachtungen (23, vis=" + std::string(c.saved.kind == "1" ? "23" : "22") + ")");
    EXPECT_EQ(ListLine(done, c.listRow), c.listed) << done.Show();
    EXPECT_EQ(CommandArea(done), EMPTY_COMMAND_AREA) << done.Show();

    const std::vector<std::string> lines = box.DataLines("LYRRR.STV");
    ASSERT_EQ(lines.size(), before.size() + 4);
    EXPECT_EQ(lines[15], "23");
    const std::vector<FileObservation> saved = FileObservations(lines);
    std::vector<FileObservation> expected = FileObservations(before);
    expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(c.index), c.saved);
    EXPECT_EQ(saved, expected);
    for (const FileObservation& o : saved) EXPECT_TRUE(IsFileReal(o.jd)) << o.jd;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 15),
              std::vector<std::string>(before.begin(), before.begin() + 15));
  }
}

TEST(EstimatesE2e, EscAtAnyQuestionDiscardsTheNewEstimate) {
  const std::string cases[] = {
      "Esc",                                 // the date
      "Ctrl+Enter Enter",                    // an empty date
      "Enter Esc",                           // the brightness
      "Enter \"8.1\" Enter Esc",             // the remark
      "Enter \"8.1\" Enter \"x\" Enter Esc",  // the kind
      "Enter \"8.1\" Enter \"x\" Enter \"j\" \"1\" Esc",  // other keys do not answer the kind
  };
  for (const std::string& keys : cases) {
    SCOPED_TRACE(keys);
    Sandbox box;
    const std::string before = box.DataFile("LYRRR.STV");
    // Nothing changed: "Ende" quits at once, without the save prompt and
    // without a dump at the end of the keys.
    const Outcome run = box.Start(LOAD_RR_LYR + "Alt+B " + keys + " #dump Ctrl+Q");
    EXPECT_CLEAN_RUN(run);
    ASSERT_EQ(run.dumps.size(), 1u) << run.Last().Show();
    const Screen& s = run.Last();
    EXPECT_EQ(s.At(50, 2, 26), "Beobachtungen (22, vis=22)");
    EXPECT_EQ(ListLine(s, 23), "03.09.2026, 22.55h   +7.4   vis.      ");
    EXPECT_EQ(CommandArea(s), EMPTY_COMMAND_AREA) << s.Show();
    EXPECT_EQ(box.DataFile("LYRRR.STV"), before);
  }
}

TEST(EstimatesE2e, ChangeEditsBrightnessAndRemark) {
  Sandbox box;
  const std::vector<std::string> before = box.DataLines("LYRRR.STV");
  const Outcome run = box.Start(LOAD_RR_LYR + CHANGE +
                                "#dump Up #dump Enter #dump Ctrl+Enter \"<9.5\" Enter #dump \"Wolken\" Enter #dump "
                                "Ctrl+S");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 6u);
  EXPECT_EQ(run.Dump(0).At(1, 15, 36), "Beobachtung ändern  (Up,Down,Return)"_cp) << run.Dump(0).Show();
  EXPECT_EQ(run.Dump(0).At(1, 16, 36), "(keine Beobachtung ändern)          "_cp);
  // Up from "none" goes to the last estimate.
  EXPECT_EQ(run.Dump(1).At(1, 16, 31), "03.09.2026, 22.55h    7.40     ") << run.Dump(1).Show();
  // The brightness editor starts with the estimate's value.
  EXPECT_EQ(run.Dump(2).At(1, 18, 20), "Helligkeit: 7.40    ") << run.Dump(2).Show();
  EXPECT_EQ(run.Dump(3).At(1, 19, 20), "Bemerkung:          ") << run.Dump(3).Show();
  const Screen& done = run.Dump(4);
  EXPECT_EQ(ListLine(done, 23), "03.09.2026, 22.55h  <+9.5   vis. Wolke") << done.Show();
  EXPECT_EQ(CommandArea(done)[0], std::string(39, ' '));
  EXPECT_EQ(CommandArea(done)[3], std::string(39, ' '));

  const std::vector<std::string> lines = box.DataLines("LYRRR.STV");
  ASSERT_EQ(lines.size(), before.size());
  std::vector<FileObservation> expected = FileObservations(before);
  expected.back().mag = "10950";
  expected.back().remark = "Wolken";
  EXPECT_EQ(FileObservations(lines), expected);
}

TEST(EstimatesE2e, ChangeWithEscKeepsTheValuesButCountsAsAChange) {
  Sandbox box;
  const std::string before = box.DataFile("CEPU.STV");
  // The first estimate, a photographic one with the remark "Foto": Home
  // selects it; Esc in both editors gives the old texts back.
  const Outcome run = box.Start("Ctrl+L \"CEP\" Enter " + CHANGE + "Home #dump Enter \"9\" Esc \"x\" Esc #dump Ctrl+Q #dump \"j\"");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_EQ(run.Dump(0).At(1, 16, 31), "02.10.2026, 20.00h    8.70 *   ") << run.Dump(0).Show();
  // The save prompt: the command counts as a change even so.
  EXPECT_TRUE(run.Dump(2).Contains(" Sollen die Veränderungen"_cp)) << run.Dump(2).Show();
  EXPECT_EQ(box.DataFile("CEPU.STV"), before);
}

TEST(EstimatesE2e, ChangeOfAFainterThanEstimateOffersItWithItsMark) {
  Sandbox box;
  const std::vector<std::string> before = box.DataLines("LEOR.STV");
  // R Leo's estimate 349 is '<10.0' (stored as 11000): from none, Up goes
  // to the last (386); 37 more Ups reach 349.
  std::string keys = "Ctrl+L \"L\" Enter " + CHANGE + "Up";
  for (int i = 0; i < 37; ++i) keys += " Up";
  const Outcome run = box.Start(keys + " #dump Enter #dump Enter Enter Ctrl+S");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_EQ(run.Dump(0).At(20, 16, 12), "  <10.00 *  ") << run.Dump(0).Show();
  EXPECT_EQ(run.Dump(1).At(1, 18, 20), "Helligkeit: <10.00  ") << run.Dump(1).Show();
  // Accepted unchanged, it stays what it was.
  EXPECT_EQ(box.DataLines("LEOR.STV"), before);
}

TEST(EstimatesE2e, DeleteRemovesTheChosenEstimate) {
  struct Case {
    std::string keys;  // in the selection
    int removed;       // 1-based; 0: none
  };
  const Case cases[] = {
      {"Up Enter", 22},          // the last one
      {"Home Enter", 1},         // the first one
      {"Down Down Enter", 2},    // from none, Down goes to the first
      {"Up Up Up Enter", 20},
      {"End PgUp Enter", 17},    // from 22 back by five
      {"Enter", 0},              // "keine Beobachtung löschen"
      {"Home Esc", 0},           // Esc chooses none
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Sandbox box;
    const std::vector<std::string> before = box.DataLines("LYRRR.STV");
    // Esc closes the pull-down that the menu opens again after the command.
    const Outcome run = box.Start(LOAD_RR_LYR + DELETE + "#dump " + c.keys + " Esc #dump Ctrl+Q #dump \"j\"");
    EXPECT_CLEAN_RUN(run);
    EXPECT_EQ(run.Dump(0).At(1, 15, 37), "Beobachtung-Löschen  (Up,Down,Return)"_cp) << run.Dump(0).Show();
    EXPECT_EQ(run.Dump(0).At(1, 16, 34), "(keine Beobachtung löschen)       "_cp);
    const Screen& done = run.Dump(1);
    EXPECT_EQ(done.At(1, 15, 39), std::string(39, ' ')) << done.Show();
    EXPECT_EQ(done.At(1, 16, 39), std::string(39, ' '));

    std::vector<FileObservation> expected = FileObservations(before);
    if (c.removed == 0) {
      // Nothing deleted, nothing changed: no save prompt.
      EXPECT_EQ(run.dumps.size(), 2u);
      EXPECT_EQ(done.At(50, 2, 26), "Beobachtungen (22, vis=22)");
      EXPECT_EQ(box.DataLines("LYRRR.STV"), before);
      continue;
    }
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(done.At(50, 2, 26), "Beobachtungen (21, vis=21)");
    expected.erase(expected.begin() + (c.removed - 1));
    const std::vector<std::string> lines = box.DataLines("LYRRR.STV");
    ASSERT_EQ(lines.size(), before.size() - 4);
    EXPECT_EQ(lines[15], "21");
    EXPECT_EQ(FileObservations(lines), expected);
  }
}

TEST(EstimatesE2e, DeletingTheOnlyEstimateLeavesAnEmptyList) {
  Sandbox box;
  std::vector<std::string> lines = box.DataLines("LYRRR.STV");
  lines.resize(20);
  lines[15] = "1";
  std::string data;
  for (const std::string& l : lines) data += l + "\r\n";
  box.WriteData("LYRRR.STV", data);

  const Outcome run = box.Start(LOAD_RR_LYR + DELETE + "Up Enter Esc #dump Ctrl+S");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 2u);
  const Screen& s = run.Dump(0);
  EXPECT_EQ(s.At(50, 2, 24), "Beobachtungen (0, vis=0)") << s.Show();
  EXPECT_EQ(s.At(45, 3, 5), "Datum");
  for (int row = 4; row <= 24; ++row) EXPECT_EQ(ListLine(s, row), std::string(38, ' ')) << "row " << row;
  EXPECT_EQ(box.DataLines("LYRRR.STV").size(), 16u);
  EXPECT_EQ(box.DataLines("LYRRR.STV")[15], "0");

  // On the empty list, change, delete and the list return at once, without
  // a question and without a change: "Ende" then quits at once.
  const Outcome again =
      box.Start(LOAD_RR_LYR + CHANGE + "Esc #dump Down Down Enter Esc #dump Alt+L Esc #dump Ctrl+Q");
  EXPECT_CLEAN_RUN(again);
  ASSERT_EQ(again.dumps.size(), 3u);
  for (const Screen& d : again.dumps) {
    EXPECT_EQ(CommandArea(d), EMPTY_COMMAND_AREA) << d.Show();
    EXPECT_EQ(d.At(50, 2, 24), "Beobachtungen (0, vis=0)");
  }
}

// Five-digit counts: the header keeps to its row.
TEST(EstimatesE2e, HeaderOfTensOfThousandsOfEstimates) {
  Sandbox box;
  const std::vector<std::string> lines = box.DataLines("LEOR.STV");
  std::vector<std::string> header(lines.begin(), lines.begin() + 16);
  header[15] = std::to_string((lines.size() - 16) / 4 * 27);
  std::string data;
  for (const std::string& l : header) data += l + "\r\n";
  for (int i = 0; i < 27; ++i) {
    for (std::size_t k = 16; k < lines.size(); ++k) data += lines[k] + "\r\n";
  }
  box.WriteData("LEOR.STV", data);
  const Outcome run = box.Start("Ctrl+L \"L\" Enter");
  EXPECT_CLEAN_RUN(run);
  const Screen& s = run.Last();
  EXPECT_EQ(s.At(49, 2, 32), "Beobachtungen (10422, vis=10368)") << s.Show();
  EXPECT_EQ(s.At(1, 3, 26), "Helligkeit: 5.80 bis 10.20");
}

TEST(EstimatesE2e, ListScrollsThroughAllEstimates) {
  Sandbox box;
  std::string keys = "Ctrl+L \"L\" Enter Alt+L #dump Home #dump PgDn #dump";
  for (int i = 0; i < 12; ++i) keys += " PgDn";  // from 11 to 131
  keys += " #dump PgDn PgDn PgDn PgDn PgDn PgDn #dump Up #dump End #dump Down #dump Enter #dump";
  const Outcome run = box.Start(keys);
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 10u);

  // After loading: the last 20 of 386.
  EXPECT_EQ(ListLine(run.Dump(0), 4), "04.08.2026, 21.49h   +5.8   vis. Zirre") << run.Dump(0).Show();
  EXPECT_EQ(ListLine(run.Dump(0), 23), "04.12.2026, 20.41h   +9.6   vis. Mond ");
  // Home: from the first.
  const Screen& first = run.Dump(1);
  EXPECT_EQ(first.At(41, 4, 10), "01.09.2019") << first.Show();
  // PgDn: 11 to 30, with the fainter-than estimate 24 on row 17.
  const Screen& eleven = run.Dump(2);
  EXPECT_EQ(eleven.At(60, 17, 19), " <+10.0  vis. nicht") << eleven.Show();
  EXPECT_EQ(eleven.At(41, 4, 18), first.At(41, 14, 18));
  // 131: two estimates merged into one line.
  EXPECT_EQ(run.Dump(3).At(41, 4, 38), "14.03.2022, 21.30h   +7.0   ?/2  _VSNE") << run.Dump(3).Show();
  // 191: three estimates merged into the line of 194.
  EXPECT_EQ(run.Dump(4).At(41, 7, 38), "02.05.2023, 22.00h   +8.1   ?/3  _VSNE") << run.Dump(4).Show();
  EXPECT_EQ(run.Dump(5).At(41, 8, 38), run.Dump(4).At(41, 7, 38));  // Up moves one line
  // End and Down: the last 20, and no further.
  EXPECT_EQ(ListLine(run.Dump(6), 23), "04.12.2026, 20.41h   +9.6   vis. Mond ");
  EXPECT_EQ(ListLine(run.Dump(7), 23), "04.12.2026, 20.41h   +9.6   vis. Mond ");
  EXPECT_EQ(ListLine(run.Dump(7), 4), ListLine(run.Dump(0), 4));
  // Enter leaves the list where it stood; nothing was changed.
  EXPECT_EQ(run.Dump(8).Row(1).substr(0, 11), "  BRELKINS ");
}

}  // namespace
}  // namespace brelkin::e2e
