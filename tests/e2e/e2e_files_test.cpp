// The file commands of the running program: the picker, the sheet of each
// demo star after loading, saving, the save prompt, and saves that fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "support/line_ends.h"

namespace brelkin::e2e {
namespace {

constexpr uint8_t ATTR_INVERSE = 0x70;
constexpr const char* LOAD_SUN = "Ctrl+L Home Down Enter ";

// Where the picker draws the entry at position p (first window).
struct Slot {
  int column;
  int row;
};
Slot SlotOf(int position) { return {3 + 15 * (position / 21), 4 + position % 21}; }

// The highlighted slot of the picker: the first inverted cell below the title.
Slot Highlight(const Screen& s) {
  for (int row = 4; row <= 24; ++row) {
    for (int col = 1; col <= COLUMNS; ++col) {
      if (s.Attr(col, row) == ATTR_INVERSE) return {col, row};
    }
  }
  return {0, 0};
}

// The name written in a slot.
std::string NameIn(const Screen& s, Slot slot) {
  std::string text = s.At(slot.column, slot.row, 15);
  const std::size_t begin = text.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  text = text.substr(begin);
  return text.substr(0, text.find(' '));
}

struct StarSheet {
  std::string keys;  // typed into the picker before Enter
  std::string file;
  int nameColumn;
  std::string name;
  std::string header;
  std::vector<std::string> lines;  // rows 3 on, columns 1-39, trailing blanks cut
  std::string firstListed;         // row 4, columns 41-78
};

std::string Left(const Screen& s, int row) {
  std::string r = s.At(1, row, 39);
  while (!r.empty() && r.back() == ' ') r.pop_back();
  return r;
}

TEST(FilesE2e, EachDemoStarLoadsIntoTheSheet) {
  const StarSheet stars[] = {
      {"\"CEP\"", "CEPU.STV", 17, "U Cep", "Beobachtungen (20, vis=12)",
       {"Helligkeit: 6.75 bis 9.24", "Periode:  2.4930475 d", "Phasen: Maximum= 90.0", "        Abstieg= 3.0",
        "        Minimum= 2.0", "        Anstieg= 5.0", "Maximum-Datum: 03.10.2026,  0.36h MEZ",
        "Spektralklasse: B7 | Entf.:  620.0 Lj", "Typ: EA/SD", "Ordnung: 0059+81*", "Karte: BAV 0053+81"},
       "02.10.2026, 20.00h   +8.7   foto Foto "},
      // A period of 0: neither the maximum date nor the spectral class line.
      {"\"CEP\" Down", "CEPMU.STV", 16, "my Cep", "Beobachtungen (30, vis=22)",
       {"Helligkeit: 3.40 bis 5.10", "Periode:  0.0000000 d", "Phasen: Maximum= 1.0", "        Abstieg= 49.0",
        "        Minimum= 1.0", "        Anstieg= 49.0", "Typ: SRC", "Ordnung: 2143+58*", "Karte:"},
       "07.04.2025, 20.00h   +4.5   vis.      "},
      {"\"CY\"", "CYG1500.STV", 15, "V1500 Cyg", "Beobachtungen (41, vis=41)",
       {"Helligkeit: 1.80 bis 21.00", "Nova", "Abstieg um 3mag in  3.6000 d", "Maximum-Datum: 30.08.1975,  3.00h MEZ",
        "Spektralklasse:    | Entf.: unbekannt", "Typ: NA", "Ordnung: 2111+47*", "Karte: AAVSO 2109+47"},
       "09.09.1975, 15.03h   +6.5   vis.      "},
      {"\"L\"", "LEOR.STV", 17, "R Leo", "Beobachtungen (386, vis=384)",
       {"Helligkeit: 5.80 bis 10.20", "Periode: 309.9500000 d", "Phasen: Maximum= 5.0", "        Abstieg= 45.0",
        "        Minimum= 15.0", "        Anstieg= 35.0", "Maximum-Datum: 08.11.2024,  1.00h MEZ",
        "Spektralklasse: M8 | Entf.:  330.0 Lj", "Typ: M", "Ordnung: 0947+11*",
        "Karte: AAVSO 094211                HTML"},
       "04.08.2026, 21.49h   +5.8   vis. Zirre"},
      {"\"LY\"", "LYRRR.STV", 16, "RR Lyr", "Beobachtungen (22, vis=22)",
       {"Helligkeit: 7.06 bis 8.12", "Periode:  0.5668390 d", "Phasen: Maximum= 2.0", "        Abstieg= 70.0",
        "        Minimum= 10.0", "        Anstieg= 18.0", "Maximum-Datum: 14.08.2026, 23.18h MEZ",
        "Spektralklasse: A8 | Entf.:  850.0 Lj", "Typ: RRAB", "Ordnung: 1925+42*",
        "Karte: BAV 1901+42                 HTML"},
       "14.08.2026, 21.57h   +7.7   vis.      "},
  };
  for (const StarSheet& star : stars) {
    SCOPED_TRACE(star.file);
    Sandbox box;
    const Outcome run = box.Start("Ctrl+L " + star.keys + " Enter");
    EXPECT_CLEAN_RUN(run);
    const Screen& s = run.Last();
    EXPECT_EQ(s.At(star.nameColumn + static_cast<int>(star.name.size()), 2, 1), " ");
    EXPECT_EQ(s.At(star.nameColumn, 2, static_cast<int>(star.name.size())), star.name) << s.Show();
    EXPECT_EQ(s.At(1, 2, star.nameColumn - 1), std::string(static_cast<std::size_t>(star.nameColumn - 1), ' '));
    EXPECT_EQ(s.At(50, 2, static_cast<int>(star.header.size())), star.header);
    for (std::size_t i = 0; i < star.lines.size(); ++i) {
      EXPECT_EQ(Left(s, 3 + static_cast<int>(i)), star.lines[i]) << s.Show();
    }
    if (star.lines.size() < 11) {
      EXPECT_EQ(Left(s, 3 + static_cast<int>(star.lines.size())), "");
    }
    EXPECT_EQ(s.At(41, 4, 38), star.firstListed);
    // The list shows the newest estimates: 20 lines, or all of a shorter list.
    EXPECT_NE(s.At(41, 23, 10), std::string(10, ' '));
    EXPECT_EQ(s.At(41, 24, 10), std::string(10, ' '));
    // The bar is back for the next command, no title highlighted by Ctrl+L.
    EXPECT_EQ(s.At(1, 1, 11), "  BRELKINS ");
  }
}

// Twenty-five more star files beside the demo's: 32 entries in two columns
// of the picker (positions 0-20 and 21-31).
void AddStars(const Sandbox& box, int n) {
  const std::string cepu = box.DataFile("CEPU.STV");
  for (int i = 1; i <= n; ++i) {
    const std::string name = "ZZ" + std::string(1, static_cast<char>('A' + i - 1));
    box.WriteData(name + ".STV", name + "\r\n" + cepu.substr(cepu.find('\n') + 1));
  }
}

TEST(FilesE2e, PickerMovesByColumnsRowsLettersAndHome) {
  struct Case {
    std::string keys;  // after Ctrl+L, with <neu> highlighted
    int position;
  };
  const Case cases[] = {
      {"", 0},
      {"Down Down Down Down Down", 5},
      {"Down Down Down Down Down Right", 26},
      {"Down Down Down Down Down Right Right", 5},  // back: the second column ends at 31
      {"Down Down Down Down Down Left", 26},
      {"Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Left", 31},  // 15: no entry at 36
      {"Up", 31},
      {"Up Down", 0},
      {"Down Down Down Down Down Right Home", 0},
      {"Left", 21},
      {"Right", 21},
      {"\"C\"", 2},
      {"\"CY\"", 4},
      {"\"L\"", 5},
      {"\"LY\"", 6},
      {"\"ly\"", 6},        // letters count in any case
      {"\"C\" Esc \"L\"", 5},  // Esc forgets the letters typed so far
      {"\"CEPM\"", 7},      // a fourth letter starts a new search: "M" finds nothing below ZZA
      {"\"Q\"", 7},         // no name with Q: the first name after it
      {"\"C\" Enter", 2},   // Enter chooses; the picker is left at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Sandbox box;
    AddStars(box, 25);
    const Outcome run = box.Start("Ctrl+L " + c.keys + " #dump Enter");
    EXPECT_CLEAN_RUN(run);
    ASSERT_GE(run.dumps.size(), 1u);
    const Screen& s = run.Dump(0);
    if (c.keys.find("Enter") != std::string::npos) {
      // The star was loaded before the dump.
      EXPECT_EQ(s.At(17, 2, 5), "U Cep") << s.Show();
      continue;
    }
    EXPECT_EQ(s.At(30, 2, 11), "Datei laden");
    const Slot want = SlotOf(c.position);
    const Slot got = Highlight(s);
    EXPECT_EQ(got.column, want.column) << s.Show();
    EXPECT_EQ(got.row, want.row) << s.Show();
    // The highlight is a blank, the name and a blank.
    EXPECT_EQ(s.At(want.column, want.row, 1), " ");
    const std::string name = NameIn(s, want);
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(s.Attr(want.column + static_cast<int>(name.size()) + 1, want.row), ATTR_INVERSE);
    EXPECT_EQ(s.Attr(want.column + static_cast<int>(name.size()) + 2, want.row), ATTR_NORMAL);

    // Enter loads the highlighted entry: a star file's name stands on the sheet.
    const Screen& loaded = run.Last();
    if (c.position >= 2 && name.rfind("ZZ", 0) == 0) {
      EXPECT_EQ(loaded.At(18, 2, 3), name) << loaded.Show();  // a 3-letter name from column 18
    } else if (c.position == 1) {
      EXPECT_EQ(loaded.At(37, 2, 5), "Sonne") << loaded.Show();
    }
  }
}

TEST(FilesE2e, PickerListsTheDirectoryInColumns) {
  Sandbox box;
  AddStars(box, 25);
  const Outcome run = box.Start("Ctrl+L");
  EXPECT_CLEAN_RUN(run);
  const Screen& s = run.Last();
  EXPECT_EQ(s.At(30, 2, 11), "Datei laden");
  EXPECT_EQ(NameIn(s, SlotOf(0)), "<neu>");
  EXPECT_EQ(NameIn(s, SlotOf(1)), "Sonne");
  EXPECT_EQ(NameIn(s, SlotOf(2)), "CEPU");
  EXPECT_EQ(NameIn(s, SlotOf(6)), "LYRRR");
  // Names start at column 3 of their slot; the first column holds 21 entries.
  EXPECT_EQ(s.At(3, 6, 4), "CEPU");
  for (int p = 7; p <= 31; ++p) EXPECT_EQ(NameIn(s, SlotOf(p)).substr(0, 2), "ZZ") << "position " << p;
  EXPECT_EQ(NameIn(s, {33, 4}), "");
}

TEST(FilesE2e, LoadingTheSunShowsItsList) {
  Sandbox box;
  const Outcome run = box.Start("Ctrl+L Down Enter");
  EXPECT_CLEAN_RUN(run);
  const Screen& s = run.Last();
  EXPECT_EQ(s.At(37, 2, 5), "Sonne") << s.Show();
  EXPECT_EQ(s.At(2, 3, 5), "Datum");
  EXPECT_EQ(s.At(19, 3, 7), "Gruppen");
  EXPECT_EQ(s.At(29, 3, 7), "Flecken");
  EXPECT_EQ(s.At(39, 3, 11), "Relativzahl");
  EXPECT_EQ(s.At(55, 3, 10), "Instrument");
  // 45 counts: the page of the next one holds counts 41 to 45.
  EXPECT_EQ(s.At(1, 4, 18), "11.12.2026, 15.39h");
  EXPECT_EQ(s.At(1, 8, 18), "15.12.2026, 14.56h");
  EXPECT_EQ(s.At(1, 9, 18), std::string(18, ' '));
  EXPECT_EQ(s.At(20, 4, 30), "   4        32      ( 72)  72 ");
}

// A demo file given other contents, and the keys that pick it in the picker.
struct RewrittenFile {
  std::string keys;
  std::string file;
  std::string data;
};

// Writes each file, loads it and saves it with Ctrl+S: each must come out
// exactly as the demo holds it.
void ExpectEachSavedAsTheDemoHoldsIt(const Sandbox& box, const std::vector<RewrittenFile>& files) {
  std::string keys;
  for (const RewrittenFile& f : files) {
    box.WriteData(f.file, f.data);
    keys += "Ctrl+L " + f.keys + " Enter Ctrl+S ";
  }
  const Outcome run = box.Start(keys);
  EXPECT_CLEAN_RUN(run);
  for (const RewrittenFile& f : files) {
    SCOPED_TRACE(f.file);
    EXPECT_EQ(box.DataFile(f.file), ReadFile(fs::path(BRELKIN_DEMO) / "daten" / f.file));
  }
}

// Each file written back as it was read: the layout is the reader's and the
// writer's alike. The copies are first given LF line ends, so that a file
// equal to the demo's proves that it was written.
TEST(FilesE2e, SavingUnchangedStarsWritesTheSameFile) {
  struct Case {
    std::string keys;
    std::string file;
  };
  const Case cases[] = {
      {"\"CEP\"", "CEPU.STV"}, {"\"CEP\" Down", "CEPMU.STV"}, {"\"CY\"", "CYG1500.STV"},
      {"\"L\"", "LEOR.STV"},   {"\"LY\"", "LYRRR.STV"},       {"Home Down", "SONNE.STV"},
  };
  Sandbox box;
  std::vector<RewrittenFile> files;
  for (const Case& c : cases) files.push_back({c.keys, c.file, test::WithLineEnds(box.DataFile(c.file), "\n")});
  ExpectEachSavedAsTheDemoHoldsIt(box, files);
  // Nothing else was left in the data directory.
  for (const auto& entry : fs::directory_iterator(box.Data())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
  }
}

// Files from old editors and transfers: CR-only lines, and blank lines and
// the DOS end-of-file mark at the end. Each loads whole and Ctrl+S writes
// it back as the program writes it, nothing lost and nothing added.
TEST(FilesE2e, OldLineEndsLoadAndSaveWhole) {
  struct Case {
    std::string keys;
    std::string file;
    std::string tail;
  };
  const Case cases[] = {
      {"\"CEP\"", "CEPU.STV", ""},          {"\"CEP\" Down", "CEPMU.STV", "    \r"},
      {"\"CY\"", "CYG1500.STV", "\x1a"},    {"\"L\"", "LEOR.STV", "\r\r\x1a"},
      {"\"LY\"", "LYRRR.STV", " \r \r \r \r \r"}, {"Home Down", "SONNE.STV", "   \r\x1a"},
  };
  Sandbox box;
  std::vector<RewrittenFile> files;
  for (const Case& c : cases) {
    files.push_back({c.keys, c.file, test::WithLineEnds(box.DataFile(c.file), "\r") + c.tail});
  }
  ExpectEachSavedAsTheDemoHoldsIt(box, files);
}

// A star file cut short: its count names more estimates than it holds. The
// box says how many were read, and a save writes only those.
TEST(FilesE2e, AFileCutShortLoadsWhatItHoldsWithAWarning) {
  Sandbox box;
  const std::vector<std::string> lines = box.DataLines("LYRRR.STV");
  const int count = std::stoi(lines.at(15));
  ASSERT_GE(count, 3);
  std::string cut;
  for (std::size_t i = 0; i < 16 + 4 * 2 + 1; ++i) cut += lines[i] + "\r\n";  // two estimates and a date
  box.WriteData("LYRRR.STV", cut);
  const Outcome run = box.Start("Ctrl+L \"LY\" Enter #dump Enter Ctrl+S");
  EXPECT_CLEAN_RUN(run);
  ASSERT_GE(run.dumps.size(), 1u);
  EXPECT_TRUE(run.Dump(0).Contains("Warnung!")) << run.Dump(0).Show();
  EXPECT_TRUE(run.Dump(0).Contains("Die Datei nennt " + std::to_string(count) + " Beobachtungen,"))
      << run.Dump(0).Show();
  EXPECT_TRUE(run.Dump(0).Contains("enthält nur 2; 2 gelesen."_cp)) << run.Dump(0).Show();
  const std::vector<std::string> saved = box.DataLines("LYRRR.STV");
  ASSERT_EQ(saved.size(), 16u + 4 * 2);
  EXPECT_EQ(saved[15], "2");
}

// Star files in any case of their names are read and written back under
// that same name, so that a load and a save never leave two files.
TEST(FilesE2e, FileNamesInAnyCaseAreWrittenBackToThemselves) {
  Sandbox box;
  fs::rename(box.Data() / "LYRRR.STV", box.Data() / "lyrrr.stv");
  fs::rename(box.Data() / "SONNE.STV", box.Data() / "Sonne.Stv");
  const Outcome run = box.Start("Ctrl+L \"LY\" Enter #dump Alt+H \"5\" Enter Ctrl+S " + std::string(LOAD_SUN) +
                                "#dump Alt+B \"12.12.2026\" Enter \"1\" Enter \"2\" Enter \"1\" Enter \"j\" Ctrl+S");
  EXPECT_CLEAN_RUN(run);
  ASSERT_GE(run.dumps.size(), 2u);
  EXPECT_EQ(run.Dump(0).At(16, 2, 6), "RR Lyr") << run.Dump(0).Show();
  EXPECT_EQ(run.Dump(1).At(1, 4, 18), "11.12.2026, 15.39h") << run.Dump(1).Show();

  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(box.Data())) names.push_back(entry.path().filename().string());
  for (const char* gone : {"LYRRR.STV", "SONNE.STV", "lyrrr.STV", "sonne.stv"}) {
    EXPECT_EQ(std::count(names.begin(), names.end(), gone), 0) << gone;
  }
  EXPECT_EQ(box.DataLines("lyrrr.stv").at(6), "500");
  EXPECT_EQ(box.DataLines("Sonne.Stv").at(0), "46");
}

// The save prompt: a centred box of 28 x 4 at columns 27-54, rows 11-14.
void ExpectSavePrompt(const Screen& s) {
  EXPECT_EQ(s.At(27, 11, 28), "╔"_cp + std::string(26, '\xCD') + "╗"_cp) << s.Show();
  EXPECT_EQ(s.At(28, 12, 26), " Sollen die Veränderungen "_cp) << s.Show();
  EXPECT_EQ(s.At(28, 13, 26), "   gespeichert werden ?   ") << s.Show();
  EXPECT_EQ(s.At(27, 14, 28), "╚"_cp + std::string(26, '\xCD') + "╝"_cp);
}

TEST(FilesE2e, EndAsksToSaveChanges) {
  struct Case {
    std::string answer;
    bool saved;
    bool ended;
  };
  const Case cases[] = {
      {"\"n\"", false, true},
      {"\"j\"", true, true},
      {"\"J\" \"N\" \"x\" Enter Esc", false, false},  // only a lower-case j or n answers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    Sandbox box;
    const std::string before = box.DataFile("LYRRR.STV");
    const Outcome run = box.Start("Ctrl+L \"LY\" Enter Alt+T Ctrl+Enter \"RRC\" Enter Ctrl+Q #dump " + c.answer);
    EXPECT_CLEAN_RUN(run);
    ASSERT_GE(run.dumps.size(), 1u);
    ExpectSavePrompt(run.Dump(0));
    // An ended program wrote no dump at the end of the keys.
    EXPECT_EQ(run.dumps.size(), c.ended ? 1u : 2u);
    if (!c.ended) ExpectSavePrompt(run.Last());
    const std::vector<std::string> lines = box.DataLines("LYRRR.STV");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[3], c.saved ? "RRC" : "RRAB");
    if (!c.saved) {
      EXPECT_EQ(box.DataFile("LYRRR.STV"), before);
    }
  }
}

// An estimate entered before any star was loaded: "j" at "Ende" asks for
// the new star's name; giving that up keeps the program running with the
// estimate, and "Ende" asks again.
TEST(FilesE2e, EndWithAnEstimateOfNoStarAsksForTheNewFile) {
  Sandbox box;
  std::vector<std::string> before;
  for (const auto& entry : fs::directory_iterator(box.Data())) before.push_back(entry.path().filename().string());
  const Outcome run = box.Start("Alt+B Enter \"8\" Enter Enter \"v\" Ctrl+Q #dump \"j\" #dump Esc #dump Ctrl+Q #dump \"n\"");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 4u);
  ExpectSavePrompt(run.Dump(0));
  EXPECT_TRUE(run.Dump(1).Contains("Neue Datei")) << run.Dump(1).Show();
  EXPECT_EQ(run.Dump(2).At(41, 4, 38), "11.12.2026,  0.00h   +8.0   vis.      ") << run.Dump(2).Show();
  ExpectSavePrompt(run.Dump(3));
  std::vector<std::string> after;
  for (const auto& entry : fs::directory_iterator(box.Data())) after.push_back(entry.path().filename().string());
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
}

TEST(FilesE2e, LoadingAnotherStarAsksToSaveFirst) {
  struct Case {
    std::string answer;
    bool saved;
  };
  for (const Case& c : {Case{"\"j\"", true}, Case{"\"n\"", false}}) {
    SCOPED_TRACE(c.answer);
    Sandbox box;
    const Outcome run =
        box.Start("Ctrl+L \"LY\" Enter Alt+T Ctrl+Enter \"RRC\" Enter Ctrl+L #dump " + c.answer + " \"CY\" Enter #dump Ctrl+Q");
    EXPECT_CLEAN_RUN(run);
    ASSERT_EQ(run.dumps.size(), 2u);  // Ctrl+Q on the loaded star ended at once
    ExpectSavePrompt(run.Dump(0));
    EXPECT_EQ(run.Dump(1).At(15, 2, 9), "V1500 Cyg") << run.Dump(1).Show();
    EXPECT_EQ(box.DataLines("LYRRR.STV").at(3), c.saved ? "RRC" : "RRAB");
  }
}

TEST(FilesE2e, ReloadingTheCurrentStarAfterNoGivesItsFileBack) {
  Sandbox box;
  const Outcome run = box.Start("Ctrl+L \"LY\" Enter Alt+T Ctrl+Enter \"RRC\" Enter #dump Ctrl+L \"n\" Enter #dump");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_EQ(run.Dump(0).At(1, 11, 9), "Typ: RRC ") << run.Dump(0).Show();
  EXPECT_EQ(run.Dump(1).At(1, 11, 9), "Typ: RRAB") << run.Dump(1).Show();
}

// A star of about 400 kB: bigger than the file size the failing runs allow.
void AddBigStar(const Sandbox& box) {
  const std::vector<std::string> lines = box.DataLines("LEOR.STV");
  std::vector<std::string> header(lines.begin(), lines.begin() + 16);
  const std::vector<std::string> observations(lines.begin() + 16, lines.end());
  header[0] = "Big Star";
  header[15] = std::to_string(observations.size() / 4 * 24);
  std::string out;
  for (const std::string& l : header) out += l + "\r\n";
  for (int i = 0; i < 24; ++i) {
    for (const std::string& l : observations) out += l + "\r\n";
  }
  box.WriteData("BIG.STV", out);
}

// No file may grow beyond 128 kB (256 blocks of 512 bytes; 256 kB where the
// shell counts blocks of 1 kB): room for the dumps, not for the big star.
// SIGXFSZ is ignored, so that the write fails with an error instead of
// ending the process. Root cannot lift this limit.
const std::string SMALL_FILES = "trap '' XFSZ; ulimit -f 256;";

void ExpectSaveError(const Screen& s, const std::string& file) {
  const int row = s.RowOf("Fehler!");
  ASSERT_GT(row, 0) << s.Show();
  EXPECT_NE(s.Row(row + 1).find("Fehler beim Speichern: " + file), std::string::npos) << s.Show();
}

TEST(FilesE2e, FailedSaveKeepsTheChangesAndEndAsksAgain) {
  Sandbox box;
  AddBigStar(box);
  const std::string before = box.DataFile("BIG.STV");
  ASSERT_GT(before.size(), 256u * 1024);
  const Outcome run = box.Start(
      "Ctrl+L \"B\" Enter Alt+H \"5.5\" Enter "
      "Ctrl+S #dump Enter #dump "         // the error; the star keeps its change
      "Ctrl+Q #dump \"j\" #dump Enter "   // "Ende" asks, the save fails again: the program stays
      "Ctrl+L #dump \"j\" #dump Enter #dump "  // so does "Laden"
      "Ctrl+Q #dump \"n\"",
      {}, SMALL_FILES);
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 8u);
  ExpectSaveError(run.Dump(0), "BIG.STV");
  EXPECT_EQ(run.Dump(1).At(1, 3, 26), "Helligkeit: 5.50 bis 10.20") << run.Dump(1).Show();
  EXPECT_EQ(run.Dump(1).At(15, 2, 8), "Big Star");
  ExpectSavePrompt(run.Dump(2));
  ExpectSaveError(run.Dump(3), "BIG.STV");
  ExpectSavePrompt(run.Dump(4));
  ExpectSaveError(run.Dump(5), "BIG.STV");
  // Still the changed star, not the picker.
  EXPECT_EQ(run.Dump(6).At(1, 3, 26), "Helligkeit: 5.50 bis 10.20") << run.Dump(6).Show();
  ExpectSavePrompt(run.Dump(7));

  EXPECT_EQ(box.DataFile("BIG.STV"), before);
  for (const auto& entry : fs::directory_iterator(box.Data())) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << "left behind: " << entry.path();
  }
}

// A count below the estimates that follow it (edited by hand): the load says
// so, and a save keeps every estimate with the right count.
TEST(FilesE2e, EstimatesBeyondTheCountAreKept) {
  Sandbox box;
  const std::string original = box.DataFile("LYRRR.STV");
  std::vector<std::string> lines = box.DataLines("LYRRR.STV");
  lines[15] = "20";
  std::string data;
  for (const std::string& l : lines) data += l + "\r\n";
  box.WriteData("LYRRR.STV", data + "\r\n");  // and a blank line at the end
  const Outcome run = box.Start("Ctrl+L \"LY\" Enter #dump Enter #dump Ctrl+S");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_TRUE(run.Dump(0).Contains("Ungültige Anzahl in der Datei;"_cp)) << run.Dump(0).Show();
  EXPECT_TRUE(run.Dump(0).Contains("22 Beobachtungen gelesen."));
  EXPECT_EQ(run.Dump(1).At(50, 2, 26), "Beobachtungen (22, vis=22)") << run.Dump(1).Show();
  EXPECT_EQ(box.DataFile("LYRRR.STV"), original);
}

TEST(FilesE2e, StarFileThatCannotBeReadIsNotOverwritten) {
  Sandbox box;
  fs::remove(box.Data() / "LYRRR.STV");
  fs::create_directory(box.Data() / "LYRRR.STV");
  const Outcome run = box.Start("Ctrl+L \"LY\" Enter #dump Enter Alt+H \"5.5\" Enter Ctrl+S #dump Enter Ctrl+Q #dump \"n\"");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 3u);
  const Screen& warning = run.Dump(0);
  EXPECT_TRUE(warning.Contains("Die Datei ist nicht lesbar!")) << warning.Show();
  const Screen& refused = run.Dump(1);
  EXPECT_TRUE(refused.Contains("Nicht gespeichert: LYRRR.STV")) << refused.Show();
  ExpectSavePrompt(run.Dump(2));
  EXPECT_TRUE(fs::is_directory(box.Data() / "LYRRR.STV"));
}

}  // namespace
}  // namespace brelkin::e2e
