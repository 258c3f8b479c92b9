// The running program through its headless mode: the start screen, the menu
// bar and its pull-downs, the about box and a start without a data directory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace brelkin::e2e {
namespace {

const std::string MENU_TITLES = "  BRELKINS  Stern-Daten  Beobachtung  Auswertung  Meldungen";

std::string Padded(std::string s, std::size_t width = COLUMNS) {
  s.resize(width, ' ');
  return s;
}

TEST(ProgramE2e, StartScreenShowsTheMenuBarOverAnEmptySheet) {
  Sandbox box;
  const Outcome run = box.Start("");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 1u);
  const Screen& s = run.Last();

  EXPECT_EQ(s.Row(1), Padded(MENU_TITLES)) << s.Show();
  // The whole bar is black on red but the first title, highlighted in reverse.
  for (int col = 1; col <= COLUMNS; ++col) {
    const bool highlighted = col >= 2 && col <= 11;  // " BRELKINS "
    EXPECT_EQ(s.Attr(col, 1), highlighted ? ATTR_MENU_HIGHLIGHT : ATTR_MENU_BAR) << "column " << col;
  }

  // The empty star's sheet and its empty observation list.
  EXPECT_EQ(s.At(50, 2, 24), "Beobachtungen (0, vis=0)");
  EXPECT_EQ(s.At(45, 3, 5), "Datum");
  EXPECT_EQ(s.At(62, 3, 3), "mag");
  EXPECT_EQ(s.At(69, 3, 10), "Art   Bem.");
  EXPECT_EQ(s.Trimmed(3).substr(0, 25), "Helligkeit: 0.00 bis 0.00");
  EXPECT_EQ(s.At(1, 14, 40), std::string(39, '-') + "+");
  for (int row = 2; row <= ROWS; ++row) {
    if (row != 14) {
      EXPECT_EQ(s.At(40, row, 1), "|") << "row " << row;
    }
  }
  for (int row = 4; row <= ROWS; ++row) EXPECT_EQ(s.At(41, row, 40), std::string(40, ' ')) << "row " << row;
  for (int row = 2; row <= ROWS; ++row) {
    for (int col = 1; col <= COLUMNS; ++col) ASSERT_EQ(s.Attr(col, row), ATTR_NORMAL) << col << "," << row;
  }
}

// Each menu's pull-down opens below the blank before its title, as wide as
// its longest item plus the frame.
TEST(ProgramE2e, PulldownsOpenUnderTheirTitles) {
  struct Case {
    int rights;
    int left;
    std::vector<std::string> items;
  };
  const Case cases[] = {
      {0, 2, {"Info", "Laden     Strg+L", "Speichern Strg+S", "Ende      Strg+Q"}},
      {1,
       12,
       {"Name       Alt+N", "Ordnung    Alt+O", "Typ        Alt+T", "Helligkeit Alt+H", "Periode    Alt+P",
        "Verlauf    Alt+V", "Max-Datum  Alt+D", "Spektrum   Alt+S", "Entfernung Alt+E", "HTML an/aus     ",
        "GCVS-Daten Alt+G"}},
      {2,
       25,
       {"Liste anzeigen          Alt+L", "neue Beobachtung        Alt+B", "Beobachtung ändern"_cp,
        "Beobachtung löschen"_cp, "VSNET-File integrieren Strg+V"}},
      {3,
       38,
       {"Verlauf          Strg+P", "Helligkeitskurve Strg+H", "Stern-Typ        ", "Einstellungen    Strg+E"}},
      {4,
       50,
       {"Maxima-Liste", "Einzelstern-VSNET", "Tagesliste        Strg+T", "Monatsliste",
        "Helligkeitskurve  Strg+K", "HTML erzeugen     Strg+I"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("menu " + std::to_string(c.rights + 1));
    Sandbox box;
    std::string keys = "Enter";
    for (int i = 0; i < c.rights; ++i) keys += " Right";
    const Outcome run = box.Start(keys);
    EXPECT_CLEAN_RUN(run);
    const Screen& s = run.Last();

    std::size_t longest = 0;
    for (const std::string& item : c.items) longest = std::max(longest, item.size());
    const int width = static_cast<int>(longest) + 2;
    const int bottom = 2 + static_cast<int>(c.items.size()) + 1;
    EXPECT_EQ(s.At(c.left, 2, width), "╔"_cp + std::string(width - 2, '\xCD') + "╗"_cp) << s.Show();
    EXPECT_EQ(s.At(c.left, bottom, width), "╚"_cp + std::string(width - 2, '\xCD') + "╝"_cp) << s.Show();
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      const int row = 3 + static_cast<int>(i);
      std::string item = c.items[i];
      item.resize(longest, ' ');
      EXPECT_EQ(s.At(c.left, row, width), "║"_cp + item + "║"_cp) << s.Show();
      // The first item is selected: light grey on blue; the others blue on light grey.
      EXPECT_EQ(s.Attr(c.left + 1, row), i == 0 ? 0x17 : 0x71) << "row " << row;
      EXPECT_EQ(s.Attr(c.left, row), 0x70) << "frame, row " << row;
    }
    // The title of the open menu is the highlighted one.
    const int titleColumn = c.left + 1;
    EXPECT_EQ(s.Attr(titleColumn, 1), ATTR_MENU_HIGHLIGHT);
    EXPECT_EQ(s.Attr(2, 1), c.rights == 0 ? ATTR_MENU_HIGHLIGHT : ATTR_MENU_BAR);
  }
}

TEST(ProgramE2e, MenuNavigationWrapsAndEscClosesThePulldown) {
  Sandbox box;
  // Left from the first menu goes to the last; Esc closes its pull-down and
  // leaves the title highlighted; a second Esc leaves the menu: the sheet is
  // drawn again with the bar, still at "Meldungen".
  const Outcome run = box.Start("Enter Left #dump Esc #dump Esc");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_EQ(run.Dump(0).At(50, 2, 1), "╔"_cp) << run.Dump(0).Show();
  EXPECT_EQ(run.Dump(0).At(51, 3, 12), "Maxima-Liste");
  EXPECT_EQ(run.Dump(1).At(41, 3, 30), "    Datum            mag    Ar") << run.Dump(1).Show();
  EXPECT_EQ(run.Dump(1).Attr(51, 1), ATTR_MENU_HIGHLIGHT);
  EXPECT_EQ(run.Dump(2).Row(1), Padded(MENU_TITLES));
  EXPECT_EQ(run.Dump(2).Attr(51, 1), ATTR_MENU_HIGHLIGHT);
  EXPECT_EQ(run.Dump(2).Attr(2, 1), ATTR_MENU_BAR);
}

// Reads "Freier Speicher: N Byte" and "max. Beobachtungszahl: M" off the box.
void ReadAboutNumbers(const Screen& s, long& freeBytes, long& maxObservations) {
  const int freeRow = s.RowOf("Freier Speicher: ");
  const int maxRow = s.RowOf("max. Beobachtungszahl: ");
  ASSERT_GT(freeRow, 0) << s.Show();
  ASSERT_EQ(maxRow, freeRow + 1);
  const std::string& f = s.Row(freeRow);
  const std::size_t at = f.find("Freier Speicher: ") + 17;
  freeBytes = std::stol(f.substr(at));
  EXPECT_NE(f.find(" Byte", at), std::string::npos);
  const std::string& m = s.Row(maxRow);
  maxObservations = std::stol(m.substr(m.find("max. Beobachtungszahl: ") + 23));
}

TEST(ProgramE2e, AboutBoxShowsFreeMemoryAndClosesOnAKey) {
  Sandbox box;
  // "Info" from the pull-down; then once more with R Leo's 386 estimates loaded.
  const Outcome run = box.Start("Enter Enter #dump Enter #dump Ctrl+L \"LE\" Enter Up Enter #dump");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 4u);
  const Screen& s = run.Dump(0);

  // A centred box of 32 x 9: columns 25-56, rows 8-16, yellow on blue in a
  // white frame, the title over a separator line.
  const int top = s.RowOf("Veränderliche Sterne"_cp) - 1;
  ASSERT_GT(top, 0) << s.Show();
  const int left = static_cast<int>(s.Row(top).find('\xC9')) + 1;  // ╔
  EXPECT_EQ(left, 25) << s.Show();
  EXPECT_EQ(top, 8);
  EXPECT_EQ(s.At(left, top + 2, 32), "╟"_cp + std::string(30, '\xC4') + "╢"_cp);
  EXPECT_EQ(s.At(left + 31, top, 1), "╗"_cp);
  EXPECT_EQ(s.At(left, top + 8, 1), "╚"_cp);
  EXPECT_EQ(s.Attr(left, top), ATTR_DIALOG_FRAME);
  EXPECT_TRUE(s.Contains("03.08.1997"));
  const int dateRow = s.RowOf("03.08.1997");
  EXPECT_EQ(s.Attr(static_cast<int>(s.Row(dateRow).find("03.08.1997")) + 1, dateRow), ATTR_DIALOG_TEXT);

  long freeEmpty = 0, maxEmpty = 0;
  ReadAboutNumbers(s, freeEmpty, maxEmpty);
  EXPECT_GT(freeEmpty, 0);
  EXPECT_EQ(maxEmpty, freeEmpty / 34);

  // A key closes the box and gives back what it covered: the sheet and the bar
  // with the first pull-down, as the menu was left.
  const Screen& after = run.Dump(1);
  EXPECT_FALSE(after.Contains("Veränderliche Sterne"_cp)) << after.Show();
  EXPECT_EQ(after.At(1, 14, 40), std::string(39, '-') + "+");

  // The loaded star's estimates take their share of the memory.
  const Screen& loaded = run.Dump(2);
  long freeLoaded = 0, maxLoaded = 0;
  ReadAboutNumbers(loaded, freeLoaded, maxLoaded);
  EXPECT_EQ(freeEmpty - freeLoaded, 386 * 34) << loaded.Show();
  EXPECT_EQ(maxLoaded, freeLoaded / 34);
}

TEST(ProgramE2e, StartWithoutDataDirectoryEndsWithItsMessage) {
  struct Case {
    std::string config;
  };
  const Case cases[] = {
      {"OBS Erika Mustermann\r\n"},                        // no P_STV at all
      {"OBS Erika Mustermann\r\nP_STV   \r\n"},            // a blank one
      {"OBS Erika Mustermann\r\nP_STV fehlt\r\n"},         // a directory that is not there
      {"P_STV daten/CEPU.STV\r\n"},                        // a file, not a directory
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    Sandbox box;
    box.WriteConfig(c.config);
    const Outcome run = box.Start("Enter Enter");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.console, "Pfad nicht gefunden (P_STV)\n\n\a\n");
    // The program ended before it read a key: no screen, no menu.
    EXPECT_TRUE(run.dumps.empty());
  }
}

TEST(ProgramE2e, ConfigurationsThatStart) {
  struct Case {
    std::string config;
    std::string console;
  };
  const std::string gcvs = "Warnung: Pfad für GCVS nicht gefunden (P_GCVS)\n";
  const std::string vsnet = "Warnung: Datei für VSNET nicht gefunden (P_VSNET)\n";
  const Case cases[] = {
      {"OBS Erika Mustermann\r\nP_STV daten   \r\n", ""},  // DOS line ends, trailing blanks
      {"  p_stv daten ; die Sterne\n", ""},                   // any case, a comment
      {"P_STV fehlt\nP_STV daten\n", ""},                     // the last one counts
      {"P_STV daten\nP_GCVS fehlt.dat\n", gcvs},
      {"P_STV daten\nP_VSNET fehlt.txt\n", vsnet},
      {"P_GCVS fehlt.dat\nP_VSNET fehlt.txt\nP_STV daten\n", gcvs + vsnet},
      {"P_GCVS fehlt.dat\nP_STV fehlt\n", gcvs + "Pfad nicht gefunden (P_STV)\n\n\a\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    Sandbox box;
    box.WriteConfig(c.config);
    const Outcome run = box.Start("Ctrl+L");
    EXPECT_EQ(run.exitCode, c.console.find("P_STV") != std::string::npos ? 1 : 0);
    EXPECT_EQ(run.console, c.console);
    if (c.console.find("P_STV") != std::string::npos) {
      EXPECT_TRUE(run.dumps.empty());
      continue;
    }
    // The data directory was found: the picker lists its stars.
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.Last().At(3, 6, 4), "CEPU") << run.Last().Show();
    EXPECT_EQ(run.Last().At(3, 10, 5), "LYRRR");
  }
  // A data directory given by its full path.
  Sandbox box;
  box.WriteConfig("P_STV " + box.Data().string() + "\n");
  const Outcome run = box.Start("Ctrl+L");
  EXPECT_CLEAN_RUN(run);
  EXPECT_EQ(run.Last().At(3, 6, 4), "CEPU") << run.Last().Show();
}

TEST(ProgramE2e, StartWithoutConfigurationEndsWithItsMessage) {
  Sandbox box;
  std::filesystem::remove(box.Home() / "BRELKIN.INF");
  const Outcome run = box.Start("Enter");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, "Pfad .\\BRELKIN oder BRELKIN.INF nicht gefunden\n\n\a\n");
  EXPECT_TRUE(run.dumps.empty());
}

TEST(ProgramE2e, StartWithoutConfigurationNamesTheDirectoriesSearched) {
  Sandbox box;
  std::filesystem::remove(box.Home() / "BRELKIN.INF");
  const std::filesystem::path binary(BRELKIN_BINARY);
  const std::string program = binary.parent_path().string();
  const std::string user = "  " + box.UserConfigHome().string() + "/brelkin (XDG_CONFIG_HOME)\n";
  const std::string searched = user + "  " + program + "\n  " + program + "/BRELKIN\n";
  std::string advice = "Ein anderes Verzeichnis nennt --home=VERZEICHNIS oder BRELKIN_HOME.\n";
  // A build folder inside the source tree offers the source tree's demo data.
  const std::filesystem::path demo = binary.parent_path().parent_path() / "demo";
  if (std::filesystem::exists(demo / "BRELKIN.INF")) {
    advice += "Mit den Beispieldaten anfangen:\n  mkdir -p " + box.UserConfigHome().string() + " && cp -r " +
              demo.string() + " " + box.UserConfigHome().string() + "/brelkin\noder eine Kopie von " +
              demo.string() + " mit --home=VERZEICHNIS nennen.\n";
  }
  // --home, or else BRELKIN_HOME, is searched first.
  Outcome run = box.Start("Enter");
  EXPECT_EQ(run.errors, "Gesucht wurde BRELKIN.INF in:\n  " + box.Home().string() + " (--home)\n" + searched + advice);
  run = box.Start("Enter", {"--home=leer"}, "export BRELKIN_HOME=/woanders;");
  EXPECT_EQ(run.errors, "Gesucht wurde BRELKIN.INF in:\n  " + box.Root().string() + "/leer (--home)\n" + searched + advice);
  run = box.Start("Enter", {"--home="}, "export BRELKIN_HOME=/woanders;");
  EXPECT_EQ(run.errors, "Gesucht wurde BRELKIN.INF in:\n  /woanders (BRELKIN_HOME)\n" + searched + advice);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.console, "Pfad .\\BRELKIN oder BRELKIN.INF nicht gefunden\n\n\a\n");
}

TEST(ProgramE2e, UserConfigurationDirectoryAfterHome) {
  Sandbox box;
  const std::filesystem::path user = box.UserConfigHome() / "brelkin";
  std::filesystem::create_directories(box.UserConfigHome());
  std::filesystem::copy(BRELKIN_DEMO, user, std::filesystem::copy_options::recursive);
  WriteFile(user / "BRELKIN.INF", "OBS Aus XDG\nP_STV daten\n");
  // Without --home and BRELKIN_HOME the user's directory is used ...
  Outcome run = box.Start("Ctrl+L", {"--home="});
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_EQ(run.Last().At(3, 6, 4), "CEPU") << run.Last().Show();
  // ... and --home comes before it: the sandbox's home has no CEPU.
  std::filesystem::remove(box.Data() / "CEPU.STV");
  run = box.Start("Ctrl+L");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 1u);
  EXPECT_NE(run.Last().At(3, 6, 4), "CEPU") << run.Last().Show();
}

TEST(ProgramE2e, DumpsThatCannotBeWrittenEndTheRunNonZero) {
  struct Case {
    std::string dump;
    int exitCode;
    std::string error;
  };
  const Case cases[] = {
      {"fehlt/dump", 2, "brelkin: cannot write the dump file fehlt/dump\n"},  // refused before the start
      {".", 2, "brelkin: cannot write the dump file .\n"},
      {"/dev/full", 1, "brelkin: cannot write the dump file /dev/full\n"},  // opens, but takes nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dump);
    Sandbox box;
    const Outcome run = box.Start("#dump Enter", {"--dump=" + c.dump});
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.errors, c.error);
  }
}

TEST(ProgramE2e, UnknownKeyTokenStopsBeforeTheStart) {
  Sandbox box;
  const Outcome run = box.Start("Enter Entr");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find("Entr"), std::string::npos) << run.errors;
  EXPECT_TRUE(run.dumps.empty());
}

TEST(ProgramE2e, EndWithoutChangesQuitsAtOnce) {
  Sandbox box;
  const std::string before = box.DataFile("LEOR.STV");
  // Through the pull-down and with the hot key: no save prompt, no final dump
  // (the program did not wait for another key).
  for (const std::string keys : {"Enter Down Down Down #dump Enter", "Ctrl+L \"LE\" Enter #dump Ctrl+Q"}) {
    SCOPED_TRACE(keys);
    const Outcome run = box.Start(keys);
    EXPECT_CLEAN_RUN(run);
    EXPECT_EQ(run.dumps.size(), 1u);
  }
  EXPECT_EQ(box.DataFile("LEOR.STV"), before);
}

}  // namespace
}  // namespace brelkin::e2e
