#include "core/config.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/config_file.h"
#include "platform/cp437.h"
#include "core/datetime.h"
#include "core/settings.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/temp_folder.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "support/program_state.h"
#include "support/working_directory.h"
#include "ui/mouse.h"

namespace brelkin {
namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// The line rules, on text in memory.

ObserverConfig Parse(const std::string& text) {
  ObserverConfig config;
  ParseConfigText(config, text);
  return config;
}

struct TextCase {
  std::string line;
  std::string ObserverConfig::*field;
  std::string expected;
};

TEST(ConfigLine, KeysValuesAndCuts) {
  const std::string thirtyFive = "123456789012345678901234567890ABCDE";
  const std::string longPath = "/" + std::string(140, 'p');
  const TextCase cases[] = {
      // The key in any case, the value as it stands, the blank before ";" kept.
      {"obs Beobachter Eins ; note", &ObserverConfig::observerName, "Beobachter Eins "},
      {"   OBS    Name", &ObserverConfig::observerName, "Name"},
      {"Obs Name  ", &ObserverConfig::observerName, "Name  "},
      {"OBS ", &ObserverConfig::observerName, ""},
      {"OBS Erika;Mustermann", &ObserverConfig::observerName, "Erika"},
      // No blank after the key, a tab instead of a blank, comments: no value.
      {"OBSName", &ObserverConfig::observerName, ""},
      {"OBS", &ObserverConfig::observerName, ""},
      {"OBS\tName", &ObserverConfig::observerName, ""},
      {"; OBS Name", &ObserverConfig::observerName, ""},
      {"  ;OBS Name", &ObserverConfig::observerName, ""},
      {"OBSERVER Name", &ObserverConfig::observerName, ""},
      // Texts of 30, the zip code of 10, codes of 5, paths of 128.
      {"OBS " + thirtyFive, &ObserverConfig::observerName, thirtyFive.substr(0, 30)},
      {"street " + thirtyFive, &ObserverConfig::street, thirtyFive.substr(0, 30)},
      {"ZIP 12345678901", &ObserverConfig::zip, "1234567890"},
      {"City K\x94ln", &ObserverConfig::city, "K\x94ln"},
      {"COUNTRY Deutschland", &ObserverConfig::country, "Deutschland"},
      {"INSTR " + thirtyFive, &ObserverConfig::instrumentText, thirtyFive.substr(0, 30)},
      {"BAV ABC  ", &ObserverConfig::bavCode, "ABC  "},
      {"AFOEV ABCDEFG", &ObserverConfig::afoevCode, "ABCDE"},
      {"P_STV " + longPath, &ObserverConfig::starPath, longPath.substr(0, 128)},
      {"P_GCVS C:\\GCVS\\GCVS.DAT rest of line", &ObserverConfig::gcvsPath,
       "C:\\GCVS\\GCVS.DAT rest of line"},
      {"p_vsnet vsnet.dat", &ObserverConfig::vsnetPath, "vsnet.dat"},
      // Only the AAVSO code loses its trailing blanks, after the cut.
      {"AAVSO ABC  ", &ObserverConfig::aavsoCode, "ABC"},
      {"AAVSO ABCDEFG", &ObserverConfig::aavsoCode, "ABCDE"},
      {"AAVSO ABCD  X", &ObserverConfig::aavsoCode, "ABCD"},
      {"AAVSO A B", &ObserverConfig::aavsoCode, "A B"},
      {"PRINTER |lp -o raw  ", &ObserverConfig::printerTarget, "|lp -o raw"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(Parse(c.line).*c.field, c.expected) << c.line;
  }
}

TEST(ConfigLine, NumbersLastLineWinsAndLineEnds) {
  ObserverConfig config = Parse("DR_X 5\nDR_X 7\n");
  EXPECT_EQ(config.printOffsetX, 7);
  EXPECT_EQ(config.printOffsetY, 2);  // the default stays without a line

  config = Parse("dr_x -3\r\nDR_Y 70000\r\nOBS Eins\r\nOBS Zwei\r\n");
  EXPECT_EQ(config.printOffsetX, -3);
  EXPECT_EQ(config.printOffsetY, 70000 - 65536);  // 16-bit, wrapped
  EXPECT_EQ(config.observerName, "Zwei");         // no CR left on the value

  EXPECT_EQ(Parse("DR_X abc").printOffsetX, 0);
  EXPECT_EQ(Parse("DR_X 5 ; Einschub").printOffsetX, 5);
}

TEST(ConfigLine, EveryLineEndAndTheEofMark) {
  for (const char* text : {"OBS Eins\rDR_X 5\r", "OBS Eins\nDR_X 5", "OBS Eins\r\nDR_X 5\r\n\x1a",
                           "OBS Eins\r\r\nDR_X 5\r\r\n"}) {
    const ObserverConfig config = Parse(text);
    EXPECT_EQ(config.observerName, "Eins") << text;
    EXPECT_EQ(config.printOffsetX, 5) << text;
  }
}

TEST(ConfigLine, LinesAreCutAt255Characters) {
  const std::string value(300, 'x');
  const ObserverConfig config = Parse("PRINTER " + value + "\nOBS Eins");
  EXPECT_EQ(config.printerTarget, std::string(255 - 8, 'x'));
  EXPECT_EQ(config.observerName, "Eins");
  // A comment sign beyond the cut no longer counts.
  EXPECT_EQ(Parse("PRINTER " + std::string(250, 'y') + ";x").printerTarget,
            std::string(247, 'y'));
}

TEST(ConfigLine, AliasesAddUpNewestFirst) {
  const ObserverConfig config = Parse(
      "ALIAS R CYG=R CYGNI\n"
      "ALIAS nothing\n"
      "alias r cyg = r cygni\n"
      "ALIAS sch\x84r=a=b\n"
      "ALIAS =SN\n"
      "ALIAS X=\n"
      "ALIAS " + std::string(35, 'a') + "=" + std::string(35, 'b') + "\n");
  ASSERT_EQ(config.aliases.size(), 5u);
  EXPECT_EQ(config.aliases[0].replaceText, std::string(30, 'A'));
  EXPECT_EQ(config.aliases[0].searchText, std::string(30, 'B'));
  EXPECT_EQ(config.aliases[1].replaceText, "");
  EXPECT_EQ(config.aliases[1].searchText, "SN");
  EXPECT_EQ(config.aliases[2].replaceText, "SCH\x8ER");  // German upper case
  EXPECT_EQ(config.aliases[2].searchText, "A=B");
  EXPECT_EQ(config.aliases[3].replaceText, "R CYG ");  // blanks around "=" belong to the texts
  EXPECT_EQ(config.aliases[3].searchText, " R CYGNI");
  EXPECT_EQ(config.aliases[4].replaceText, "R CYG");
  EXPECT_EQ(config.aliases[4].searchText, "R CYGNI");
}

// ---------------------------------------------------------------------------
// The command line on its own.

struct OptionCase {
  std::vector<std::string> args;
  void (*check)(const Settings&);
};

TEST(CommandLine, EachOption) {
  const OptionCase cases[] = {
      {{"D*"}, [](const Settings& s) { EXPECT_EQ(s.entryDate, "*"); }},
      {{"D030897"}, [](const Settings& s) { EXPECT_EQ(s.entryDate, "03.08.1997"); }},
      {{"D03089799"}, [](const Settings& s) { EXPECT_EQ(s.entryDate, "03.08.1997"); }},
      {{"D0308"}, [](const Settings& s) { EXPECT_EQ(s.entryDate, "keep"); }},
      {{"D03a897"}, [](const Settings& s) { EXPECT_EQ(s.entryDate, "keep"); }},
      {{"D"}, [](const Settings& s) { EXPECT_EQ(s.entryDate, "keep"); }},
      {{"D*", "D030897"}, [](const Settings& s) { EXPECT_EQ(s.entryDate, "*"); }},
      {{"d"}, [](const Settings& s) { EXPECT_TRUE(s.printOutput); }},
      {{"d+"}, [](const Settings& s) { EXPECT_TRUE(s.printOutput); }},
      {{"d-", "d+"}, [](const Settings& s) { EXPECT_FALSE(s.printOutput); }},
      {{"D-"}, [](const Settings& s) { EXPECT_FALSE(s.printOutput); }},  // case matters
      {{"k-"}, [](const Settings& s) { EXPECT_FALSE(s.showFainter); }},
      {{"k", "k-"}, [](const Settings& s) { EXPECT_TRUE(s.showFainter); }},
      {{"fd"}, [](const Settings& s) { EXPECT_EQ(s.dateDisplayMode, 1); }},
      {{"fj", "fn"}, [](const Settings& s) { EXPECT_EQ(s.dateDisplayMode, 2); }},
      {{"fn", "fj"}, [](const Settings& s) { EXPECT_EQ(s.dateDisplayMode, 0); }},
      {{"fx", "fd"}, [](const Settings& s) { EXPECT_EQ(s.dateDisplayMode, 1); }},
      {{"F"}, [](const Settings& s) { EXPECT_EQ(s.dateDisplayMode, 5); }},
      {{"zu"}, [](const Settings& s) { EXPECT_EQ(s.timeZone, 0); }},
      {{"zm"}, [](const Settings& s) { EXPECT_EQ(s.timeZone, 1); }},
      {{"zs", "zu"}, [](const Settings& s) { EXPECT_EQ(s.timeZone, 2); }},
      {{"zS", "z"}, [](const Settings& s) { EXPECT_EQ(s.timeZone, 7); }},
      {{"-d", "xyz", ""}, [](const Settings& s) { EXPECT_FALSE(s.printOutput); }},
  };
  for (const OptionCase& c : cases) {
    Settings s;
    s.entryDate = "keep";
    s.dateDisplayMode = 5;
    s.timeZone = 7;
    bool mouse = true;
    ApplyCommandLine(c.args, s, mouse);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    c.check(s);
  }
}

TEST(CommandLine, MouseOptionOnlySwitchesAnExistingMouseOff) {
  struct Case {
    bool present;
    std::vector<std::string> args;
    bool expected;
  } cases[] = {
      {true, {"m-"}, false},  {true, {"m"}, true},     {false, {"m+"}, false},
      {false, {"m"}, false},  {true, {"m-", "m+"}, false},
      // Once off, no later option brings the mouse back: an "m-" anywhere wins.
      {true, {"m+", "m-"}, false},
  };
  for (const Case& c : cases) {
    Settings s;
    bool mouse = c.present;
    ApplyCommandLine(c.args, s, mouse);
    EXPECT_EQ(mouse, c.expected) << ::testing::PrintToString(c.args);
  }
}

TEST(CommandLine, ArgumentsAreCutTo29Characters) {
  Settings s;
  bool mouse = false;
  ApplyCommandLine({"D030897" + std::string(40, '9')}, s, mouse);
  EXPECT_EQ(s.entryDate, "03.08.1997");
}

// ---------------------------------------------------------------------------
// Start-up on real directories.

// Keeps HOME and XDG_CONFIG_HOME as they were around a test that changes them.
class UserEnvironmentScope {
 public:
  UserEnvironmentScope() {
    for (Saved& s : saved_) {
      const char* value = std::getenv(s.name);
      s.set = value != nullptr;
      if (s.set) s.value = value;
    }
  }
  ~UserEnvironmentScope() {
    for (const Saved& s : saved_) {
      if (s.set)
        ::setenv(s.name, s.value.c_str(), 1);
      else
        ::unsetenv(s.name);
    }
  }
  UserEnvironmentScope(const UserEnvironmentScope&) = delete;
  UserEnvironmentScope& operator=(const UserEnvironmentScope&) = delete;

 private:
  struct Saved {
    const char* name;
    bool set = false;
    std::string value;
  };
  Saved saved_[2] = {{"HOME", false, {}}, {XDG_CONFIG_VARIABLE, false, {}}};
};

class ConfigStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv(CONFIG_HOME_VARIABLE);
    // The user's configuration directory is the test's own, never the real
    // ~/.config/brelkin of whoever runs the tests.
    ::setenv(XDG_CONFIG_VARIABLE, (root_ / "xdg").c_str(), 1);
    test::ResetProgramData();
    mouseDriver = MouseDriver{};
    ASSERT_TRUE(platform::FixClock("1997-08-03T20:30:00"));
  }

  void TearDown() override {
    ::unsetenv(CONFIG_HOME_VARIABLE);
    test::ResetProgramData();
  }

  fs::path Dir(const std::string& name) {
    const fs::path p = root_ / name;
    fs::create_directories(p);
    return p;
  }

  static void Write(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary);
    out << text;
  }

  static std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // A configuration directory "cfg" with a data directory "cfg/daten".
  fs::path MakeConfig(const std::string& text, const std::string& name = "BRELKIN.INF") {
    const fs::path cfg = Dir("cfg");
    Dir("cfg/daten");
    Write(cfg / name, text);
    return cfg;
  }

  bool Run(const fs::path& home, const std::vector<std::string>& args = {}) {
    console_.str("");
    return ReadConfig(args, home.string(), console_);
  }

  std::string Console() const { return console_.str(); }

  UserEnvironmentScope environment_;
  testing::TempFolder folder_{"config"};
  const fs::path root_ = folder_.path();
  test::WorkingDirectoryScope cwd_;
  std::ostringstream console_;
};

TEST_F(ConfigStartup, ReadsTheFileAndEntersTheDataDirectory) {
  const fs::path cfg = MakeConfig(
      "; Konfiguration\r\n"
      "OBS     Erika Mustermann\r\n"
      "AAVSO   MUE  \r\n"
      "DR_X 4\r\n"
      "ALIAS R CYG=R CYGNI\r\n"
      "P_STV   daten\r\n");
  ASSERT_TRUE(Run(cfg));
  EXPECT_EQ(Console(), "");
  EXPECT_EQ(observerConfig.observerName, "Erika Mustermann");
  EXPECT_EQ(observerConfig.aavsoCode, "MUE");
  EXPECT_EQ(observerConfig.printOffsetX, 4);
  EXPECT_EQ(observerConfig.printOffsetY, 2);
  EXPECT_FALSE(observerConfig.printOffsetsChanged);
  ASSERT_EQ(observerConfig.aliases.size(), 1u);
  // The relative data directory is taken from the configuration's directory.
  EXPECT_TRUE(fs::equivalent(observerConfig.starPath, cfg / "daten"));
  EXPECT_EQ(observerConfig.starPath.front(), '/');
  EXPECT_TRUE(fs::equivalent(fs::current_path(), cfg / "daten"));
  EXPECT_TRUE(fs::equivalent(configLocation.file, cfg / "BRELKIN.INF"));
}

TEST_F(ConfigStartup, StartValuesOfTheSettings) {
  const fs::path cfg = MakeConfig("P_STV daten\n");
  settings.showFainter = false;
  settings.showModelCurve = false;
  settings.kindsShown = 3;
  settings.dateDisplayMode = 2;
  settings.printOutput = true;
  settings.entryDate = "*";
  settings.timeZone = 1;  // MEZ, as the program starts
  ASSERT_TRUE(Run(cfg));
  EXPECT_TRUE(settings.showFainter);
  EXPECT_TRUE(settings.showModelCurve);
  EXPECT_EQ(settings.kindsShown, 255);
  EXPECT_EQ(settings.dateDisplayMode, 0);
  EXPECT_FALSE(settings.printOutput);
  EXPECT_EQ(settings.entryDate, "");
  EXPECT_EQ(settings.timeZone, 2);  // August
  // The date window is computed in MEZ, before the summer zone is chosen.
  settings.timeZone = 1;
  EXPECT_EQ(settings.rangeFrom, DateTextToJD("01.01.1700"));
  EXPECT_EQ(settings.rangeTo, DateTextToJD("01.01.2100"));
  EXPECT_NEAR(static_cast<double>(settings.rangeTo), 2488069.5 - 1.0 / 24, 1e-9);
}

TEST_F(ConfigStartup, DataDirectoryIsScannedAndTheStarEmptied) {
  const fs::path cfg = MakeConfig("P_STV daten\n");
  Write(cfg / "daten" / "CYGR.STV", "");
  Write(cfg / "daten" / "aqlr.stv", "");
  Write(cfg / "BRELKIN.INF.STV", "");  // not in the data directory
  currentStar.record.name = "ALT";
  currentStar.starChanged = true;
  Observation old;
  old.jd = 2450000;
  currentStar.observations.Append(old);
  ASSERT_TRUE(Run(cfg));
  ASSERT_EQ(starDirectory.size(), 4);
  EXPECT_EQ(starDirectory.At(2)->name, "AQLR");
  EXPECT_EQ(starDirectory.At(3)->name, "CYGR");
  EXPECT_TRUE(starDirectory.IsNew(starDirectory.current));
  EXPECT_EQ(currentStar.record, StarRecord{});
  EXPECT_EQ(currentStar.observations.count(), 0);
  EXPECT_FALSE(currentStar.starChanged);
}

TEST_F(ConfigStartup, TimeZoneFollowsTheMonth) {
  const fs::path cfg = MakeConfig("P_STV daten\n");
  const int summer[13] = {0, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 1, 1};
  for (int month = 1; month <= 12; ++month) {
    char now[32];
    std::snprintf(now, sizeof now, "1997-%02d-15T12:00:00", month);
    ASSERT_TRUE(platform::FixClock(now));
    ASSERT_TRUE(Run(cfg));
    EXPECT_EQ(settings.timeZone, summer[month]) << "month " << month;
    // The zone option beats the season.
    ASSERT_TRUE(Run(cfg, {"zs"}));
    EXPECT_EQ(settings.timeZone, 2) << "month " << month;
  }
}

TEST_F(ConfigStartup, CommandLineIsAppliedAfterTheStartValues) {
  const fs::path cfg = MakeConfig("P_STV daten\n");
  ASSERT_TRUE(Run(cfg, {"fj", "fn", "D030897", "d", "k-", "zu"}));
  EXPECT_EQ(settings.dateDisplayMode, 2);
  EXPECT_EQ(settings.entryDate, "03.08.1997");
  EXPECT_TRUE(settings.printOutput);
  EXPECT_FALSE(settings.showFainter);
  EXPECT_EQ(settings.timeZone, 0);
}

TEST_F(ConfigStartup, DataDirectoryErrors) {
  struct Case {
    const char* text;
  } cases[] = {
      {"OBS Name\n"},                     // no P_STV
      {"P_STV    \n"},                    // blank
      {"P_STV nirgendwo\n"},              // no such directory
      {"P_STV BRELKIN.INF\n"},            // a file, not a directory
      {"P_STV daten ; Daten\nP_STV x\n"},  // the last line wins
  };
  for (const Case& c : cases) {
    const fs::path cfg = MakeConfig(c.text);
    EXPECT_FALSE(Run(cfg)) << c.text;
    EXPECT_EQ(Console(), "Pfad nicht gefunden (P_STV)\n") << c.text;
  }
}

TEST_F(ConfigStartup, DataDirectoryKeepsInnerBlanksAndLosesTrailingOnes) {
  const fs::path cfg = MakeConfig("P_STV meine daten   \n");
  Dir("cfg/meine daten");
  ASSERT_TRUE(Run(cfg));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), cfg / "meine daten"));
}

TEST_F(ConfigStartup, AbsoluteDataDirectory) {
  const fs::path data = Dir("anderswo");
  const fs::path cfg = MakeConfig("P_STV " + data.string() + "\n");
  ASSERT_TRUE(Run(cfg));
  EXPECT_EQ(observerConfig.starPath, data.string());
  EXPECT_TRUE(fs::equivalent(fs::current_path(), data));
}

TEST_F(ConfigStartup, OutsideFilesAreCheckedAndWarnedAbout) {
  const fs::path cfg = MakeConfig(
      "P_GCVS gcvs/GCVS.DAT rest of line\n"
      "P_VSNET vsnet.dat Kommentar\n"
      "P_STV daten\n");
  Dir("cfg/gcvs");
  Write(cfg / "gcvs" / "gcvs.dat", "x");  // found whatever its case
  ASSERT_TRUE(Run(cfg));
  EXPECT_EQ(Console(), "Warnung: Datei für VSNET nicht gefunden (P_VSNET)\n");
  EXPECT_EQ(observerConfig.gcvsPath, (cfg / "gcvs" / "gcvs.dat").string());
  // A missing VSNET file keeps its (absolute) name for the import dialog.
  EXPECT_EQ(observerConfig.vsnetPath, (cfg / "vsnet.dat").string());
}

TEST_F(ConfigStartup, BothWarningsThenTheDataDirectoryError) {
  const fs::path cfg = MakeConfig(
      "P_GCVS C:\\GCVS\\GCVS.DAT\n"
      "P_VSNET /nicht/da.dat\n"
      "P_STV C:\\STERNE\n");
  EXPECT_FALSE(Run(cfg));
  EXPECT_EQ(Console(),
            "Warnung: Pfad für GCVS nicht gefunden (P_GCVS)\n"
            "Warnung: Datei für VSNET nicht gefunden (P_VSNET)\n"
            "Pfad nicht gefunden (P_STV)\n");
  EXPECT_EQ(observerConfig.gcvsPath, "");
  EXPECT_EQ(observerConfig.vsnetPath, "/nicht/da.dat");
}

TEST_F(ConfigStartup, WarningsDoNotStopTheStart) {
  const fs::path cfg = MakeConfig("P_GCVS fehlt.dat\nP_STV daten\n");
  EXPECT_TRUE(Run(cfg));
  EXPECT_EQ(Console(), "Warnung: Pfad für GCVS nicht gefunden (P_GCVS)\n");
}

// A device or FIFO named as the catalogue or the VSNET file would hang the
// program or fill its memory when read: it is warned about as missing.
TEST_F(ConfigStartup, OutsideFilesMustBeRegularFiles) {
  const fs::path cfg = MakeConfig("P_GCVS gcvs.fifo\nP_VSNET /dev/zero\nP_STV daten\n");
  ASSERT_EQ(::mkfifo((cfg / "gcvs.fifo").c_str(), 0600), 0);
  ASSERT_TRUE(Run(cfg));
  EXPECT_EQ(Console(),
            "Warnung: Pfad für GCVS nicht gefunden (P_GCVS)\n"
            "Warnung: Datei für VSNET nicht gefunden (P_VSNET)\n");
  EXPECT_EQ(observerConfig.gcvsPath, "");
}

// The configuration itself: CR-only lines read, and something that is no
// configuration stops the start with a message instead of hanging it.
TEST_F(ConfigStartup, TheConfigurationFileItself) {
  fs::path cfg = MakeConfig("OBS A\rP_STV daten\r");
  ASSERT_TRUE(Run(cfg));
  EXPECT_EQ(observerConfig.observerName, "A");
  observerConfig.printOffsetX = 5;
  AppendPrintOffsets();
  EXPECT_EQ(Read(cfg / "BRELKIN.INF"), "OBS A\rP_STV daten\rDR_X 5\rDR_Y 2\r");

  fs::remove(cfg / "BRELKIN.INF");
  ASSERT_EQ(::mkfifo((cfg / "BRELKIN.INF").c_str(), 0600), 0);
  EXPECT_FALSE(Run(cfg));
  EXPECT_EQ(Console(), "BRELKIN.INF ist keine gewöhnliche Datei\n");
  AppendPrintOffsets();  // must not wait for a reader of the FIFO either

  fs::remove(cfg / "BRELKIN.INF");
  Write(cfg / "BRELKIN.INF", "P_STV daten\n");
  fs::resize_file(cfg / "BRELKIN.INF", CONFIG_FILE_MAX_BYTES + 1);
  EXPECT_FALSE(Run(cfg));
  EXPECT_EQ(Console(), "BRELKIN.INF ist größer als 1 MB\n");
}

TEST_F(ConfigStartup, NoConfigurationAnywhere) {
  const fs::path empty = Dir("leer");
  EXPECT_FALSE(Run(empty));
  EXPECT_EQ(Console(), "Pfad .\\BRELKIN oder BRELKIN.INF nicht gefunden\n");
}

TEST_F(ConfigStartup, HomeOptionBeforeEnvironment) {
  const fs::path a = Dir("a");
  const fs::path b = Dir("b");
  Dir("a/daten");
  Dir("b/daten");
  Write(a / "BRELKIN.INF", "OBS A\nP_STV daten\n");
  Write(b / "brelkin.inf", "OBS B\nP_STV daten\n");  // any case of the name

  ::setenv(CONFIG_HOME_VARIABLE, b.c_str(), 1);
  ASSERT_TRUE(Run(a));
  EXPECT_EQ(observerConfig.observerName, "A");

  ASSERT_TRUE(Run(""));
  EXPECT_EQ(observerConfig.observerName, "B");
  EXPECT_TRUE(fs::equivalent(configLocation.file, b / "brelkin.inf"));

  // A home without the file falls through to the program's directory,
  // where the test program has none.
  ::setenv(CONFIG_HOME_VARIABLE, Dir("leer").c_str(), 1);
  EXPECT_FALSE(Run(""));
}

// Which directory's configuration is read, by the option and the variables.
// Every directory but "leer" holds one, naming its directory as OBS.
TEST_F(ConfigStartup, SearchOrderOfHomeAndTheUsersConfiguration) {
  for (const char* dir : {"opt", "env", "xdg/brelkin", "heim/.config/brelkin"}) {
    Dir(std::string(dir) + "/daten");
    Write(root_ / dir / "BRELKIN.INF", std::string("OBS ") + dir + "\nP_STV daten\n");
  }
  Dir("leer");
  // Values are folders below the test's root; "=" takes the rest as it is,
  // "-" leaves the variable unset.
  struct Case {
    std::string homeOption, brelkinHome, xdg, home;
    std::string found;    // OBS of the configuration read; empty: none found
    std::string userDir;  // the user's directory in the search list; empty: not looked at
    std::string source;   // and what named it
  };
  const Case cases[] = {
      {"opt", "env", "xdg", "heim", "opt", "", ""},
      {"", "env", "xdg", "heim", "env", "", ""},
      {"leer", "env", "xdg", "heim", "xdg/brelkin", "xdg/brelkin", "XDG_CONFIG_HOME"},  // the option hides the variable
      {"", "leer", "xdg", "heim", "xdg/brelkin", "xdg/brelkin", "XDG_CONFIG_HOME"},
      {"", "-", "xdg", "heim", "xdg/brelkin", "xdg/brelkin", "XDG_CONFIG_HOME"},
      {"", "-", "-", "heim", "heim/.config/brelkin", "heim/.config/brelkin", ""},
      {"", "-", "=", "heim", "heim/.config/brelkin", "heim/.config/brelkin", ""},       // empty
      {"", "-", "=xdg", "heim", "heim/.config/brelkin", "heim/.config/brelkin", ""},    // relative: not taken
      {"", "-", "leer", "heim", "", "leer/brelkin", "XDG_CONFIG_HOME"},  // set: ~/.config is not looked at
      {"", "-", "-", "-", "", "", ""},                                     // neither says where
  };
  const auto setVariable = [&](const char* name, const std::string& value) {
    if (value == "-") {
      ::unsetenv(name);
    } else if (value.front() == '=') {
      ::setenv(name, value.substr(1).c_str(), 1);
    } else {
      ::setenv(name, (root_ / value).c_str(), 1);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.homeOption + " | " + c.brelkinHome + " | " + c.xdg + " | " + c.home);
    fs::current_path(root_);
    setVariable(CONFIG_HOME_VARIABLE, c.brelkinHome);
    setVariable(XDG_CONFIG_VARIABLE, c.xdg);
    setVariable("HOME", c.home);
    ASSERT_EQ(Run(c.homeOption.empty() ? fs::path() : root_ / c.homeOption), !c.found.empty()) << Console();
    if (!c.found.empty()) {
      EXPECT_EQ(observerConfig.observerName, c.found);
    }

    std::vector<std::string> userEntries;
    for (const ConfigSearch& s : configLocation.searched) {
      if (s.directory.ends_with("/brelkin")) userEntries.push_back(s.directory + " " + s.source);
    }
    const std::vector<std::string> expected =
        c.userDir.empty() ? std::vector<std::string>{}
                          : std::vector<std::string>{(root_ / c.userDir).string() + " " + c.source};
    EXPECT_EQ(userEntries, expected);
  }
}

TEST_F(ConfigStartup, RelativeHomeIsMadeAbsolute) {
  const fs::path cfg = MakeConfig("P_STV daten\nP_VSNET v.dat\n");
  fs::current_path(root_);
  ASSERT_TRUE(Run("cfg"));
  EXPECT_EQ(observerConfig.vsnetPath.front(), '/');
  EXPECT_TRUE(fs::equivalent(configLocation.directory, cfg));
}

TEST_F(ConfigStartup, LocateConfigMakesItTheWorkingDirectory) {
  const fs::path cfg = MakeConfig("P_STV daten\n");
  ASSERT_TRUE(LocateConfig(cfg.string()));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), cfg));
  EXPECT_TRUE(fs::equivalent(observerConfig.starPath, cfg));
}

TEST_F(ConfigStartup, DemoConfiguration) {
  ASSERT_TRUE(Run(BRELKIN_DEMO));
  EXPECT_EQ(Console(), "");
  EXPECT_EQ(observerConfig.observerName, "Erika Mustermann");
  EXPECT_EQ(observerConfig.aavsoCode, "MUE");
  EXPECT_TRUE(fs::equivalent(fs::current_path(), fs::path(BRELKIN_DEMO) / "daten"));
}

// ---------------------------------------------------------------------------
// Print insets written back.

TEST_F(ConfigStartup, AppendPrintOffsetsKeepsTheFilesLineEnds) {
  struct Case {
    std::string before;
    std::string appended;
  } cases[] = {
      {"OBS A\r\nP_STV daten\r\n", "DR_X 5\r\nDR_Y -1\r\n"},
      {"OBS A\nP_STV daten\n", "DR_X 5\nDR_Y -1\n"},
      {"OBS A\r\nP_STV daten", "\r\nDR_X 5\r\nDR_Y -1\r\n"},  // last line without its end
      {"P_STV daten", "\nDR_X 5\nDR_Y -1\n"},
  };
  for (const Case& c : cases) {
    const fs::path cfg = MakeConfig(c.before);
    ASSERT_TRUE(Run(cfg));
    observerConfig.printOffsetX = 5;
    observerConfig.printOffsetY = -1;
    observerConfig.printOffsetsChanged = true;
    AppendPrintOffsets();
    EXPECT_EQ(Read(cfg / "BRELKIN.INF"), c.before + c.appended);
    // The appended lines win at the next start.
    ASSERT_TRUE(Run(cfg));
    EXPECT_EQ(observerConfig.printOffsetX, 5);
    EXPECT_EQ(observerConfig.printOffsetY, -1);
  }
}

TEST_F(ConfigStartup, AppendPrintOffsetsGoesToTheFileThatWasRead) {
  const fs::path cfg = MakeConfig("P_STV daten\n", "Brelkin.inf");
  ASSERT_TRUE(Run(cfg));
  AppendPrintOffsets();
  EXPECT_EQ(Read(cfg / "Brelkin.inf"), "P_STV daten\nDR_X 2\nDR_Y 2\n");
  EXPECT_FALSE(fs::exists(cfg / "daten" / "BRELKIN.INF"));
  EXPECT_FALSE(fs::exists(cfg / "BRELKIN.INF"));

  // Gone in the meantime: nothing is written, nothing created.
  fs::remove(cfg / "Brelkin.inf");
  AppendPrintOffsets();
  EXPECT_TRUE(fs::is_empty(cfg / "daten"));
  EXPECT_FALSE(fs::exists(cfg / "Brelkin.inf"));
}

TEST_F(ConfigStartup, AppendPrintOffsetsWithoutAConfiguration) {
  fs::current_path(Dir("leer"));
  AppendPrintOffsets();
  EXPECT_TRUE(fs::is_empty(root_ / "leer"));
}

TEST_F(ConfigStartup, FreeAliasesEmptiesTheList) {
  const fs::path cfg = MakeConfig("ALIAS A=B\nALIAS C=D\nP_STV daten\n");
  ASSERT_TRUE(Run(cfg));
  ASSERT_EQ(observerConfig.aliases.size(), 2u);
  FreeAliases();
  EXPECT_TRUE(observerConfig.aliases.empty());
}

}  // namespace
}  // namespace brelkin
