#include "program/file_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "core/datetime.h"
#include "core/settings.h"
#include "program/star_picker.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/starfile.h"
#include "core/sunfile.h"
#include "core/temp_folder.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "support/program_state.h"
#include "support/star_directory.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/screen.h"
#include "ui/screen_text.h"
#include "ui/scripted_device.h"

namespace brelkin {
namespace {

using test::AttrAt;
using test::MakeStarDirectory;
using test::ScreenText;

constexpr uint8_t NORMAL = 0x07;   // light grey on black
constexpr uint8_t INVERSE = 0x70;  // black on light grey

class FileCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartProgramState();
    ASSERT_TRUE(platform::FixClock("1997-08-03T20:30:00"));
  }
  void TearDown() override { test::ResetProgramData(); }

  // n star files named S001, S002, ...
  static void MakeNumberedDirectory(int n) {
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) names.push_back("S" + std::string(i < 10 ? "00" : i < 100 ? "0" : "") + std::to_string(i));
    MakeStarDirectory(names);
  }
  static int CurrentPosition() { return starDirectory.PositionOf(starDirectory.current); }
  static void MakeCurrent(int position) { starDirectory.current = starDirectory.At(position); }

  // Runs the picker from `start` on the keys given, then Enter; the chosen position.
  int Pick(int start, const std::vector<KeyCode>& keys) {
    MakeCurrent(start);
    for (KeyCode k : keys) dev->Push(k);
    dev->Push(KEY_ENTER);
    PickStarFile();
    EXPECT_TRUE(dev->ScriptEmpty());
    return CurrentPosition();
  }

  std::string Seen(int row, int column = 1, int length = SCREEN_COLUMNS) const {
    return Cp437ToUtf8(dev->TextAt(column, row, length));
  }

  // A star file in the folder, written in the program's own layout.
  void WriteStar(const std::string& fileName, const std::string& starName, int observations) const {
    StarRecord record;
    record.name = starName;
    record.period = 332;
    ObservationList list;
    for (int i = 0; i < observations; ++i) {
      Observation obs;
      obs.jd = 2450000 + i;
      obs.mag = static_cast<int16_t>(500 + i);
      obs.kind = KIND_VISUAL;
      list.Append(obs);
    }
    folder_.Write(fileName, FormatStarFile(record, list));
  }

  // A changed star CYGR in a folder where it cannot be written.
  void MakeUnsavableChangedStar() {
    MakeStarDirectory({"AQLR", "CYGR"}, folder_.PathOf("missing"));
    MakeCurrent(3);
    currentStar.record.name = "CHI CYG";
    currentStar.starChanged = true;
  }

  testing::TempFolder folder_{"filecmds"};
  test::ScriptedDeviceScope dev;
};

// --- the picker ---

TEST_F(FileCommandsTest, PickerShowsFiveColumnsOf21) {
  MakeNumberedDirectory(120);  // positions 0..121
  MakeCurrent(2);
  dev->Push(KEY_ENTER);
  PickStarFile();
  EXPECT_EQ(Seen(2, 30, 11), "Datei laden");
  EXPECT_EQ(Seen(4, 1, 21), "  <neu>          S020");
  EXPECT_EQ(Seen(5, 3, 5), "Sonne");
  EXPECT_EQ(Seen(6, 1, 8), "   S001 ");  // the highlight: blank, name, blank
  EXPECT_EQ(AttrAt(3, 6), NORMAL) << "the screen after the choice is back to normal";
  EXPECT_EQ(dev->CellAt(3, 6).attribute, INVERSE);
  EXPECT_EQ(dev->CellAt(8, 6).attribute, INVERSE);
  EXPECT_EQ(dev->CellAt(9, 6).attribute, NORMAL);
  EXPECT_EQ(Seen(24, 3, 5), "S019 ");  // position 20, last row of column 1
  EXPECT_EQ(Seen(4, 63, 4), "S083");   // position 84, column 5
  EXPECT_EQ(Seen(24, 63, 4), "S103");  // position 104, the last one shown
  EXPECT_EQ(Seen(25), std::string(80, ' '));
  EXPECT_EQ(CurrentPosition(), 2);
}

TEST_F(FileCommandsTest, PickerMovesWithTheCursorKeys) {
  MakeNumberedDirectory(30);  // positions 0..31: columns of 21 and 11 entries
  struct Case {
    int start;
    std::vector<KeyCode> keys;
    int expected;
  };
  const Case cases[] = {
      {5, {KEY_RIGHT}, 26},  {26, {KEY_RIGHT}, 5},         {5, {KEY_LEFT}, 26},
      {15, {KEY_LEFT}, 31},  {15, {KEY_RIGHT}, 15},        {26, {KEY_LEFT}, 5},
      {0, {KEY_UP}, 31},     {31, {KEY_DOWN}, 0},          {3, {KEY_DOWN, KEY_DOWN, KEY_UP}, 4},
      {20, {KEY_DOWN}, 21},  {31, {KEY_HOME}, 0},          {7, {KEY_PGDN, KEY_END, KEY_F1, KEY_INS}, 7},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pick(c.start, c.keys), c.expected) << "from " << c.start;
  }
}

TEST_F(FileCommandsTest, PickerCurrentFollowsTheHighlight) {
  MakeNumberedDirectory(30);
  MakeCurrent(4);
  dev->Push(KEY_DOWN);
  EXPECT_THROW(PickStarFile(), platform::KeysExhausted);
  EXPECT_EQ(CurrentPosition(), 5) << "the entry under the highlight is current after every key";
  EXPECT_EQ(ScreenText(8, 3, 7), "S003   ");
  EXPECT_EQ(AttrAt(3, 8), NORMAL) << "the old highlight is rewritten in normal colours";
  EXPECT_EQ(ScreenText(9, 3, 7), " S004  ");
  EXPECT_EQ(AttrAt(3, 9), INVERSE);
}

TEST_F(FileCommandsTest, PickerWindowFollowsTheSelection) {
  MakeNumberedDirectory(298);  // positions 0..299
  // Far down, the window opens with the selection in a middle column.
  MakeCurrent(70);
  dev->Push(KEY_ENTER);
  PickStarFile();
  EXPECT_EQ(Seen(4, 3, 4), "S041");    // position 42 heads the first column
  EXPECT_EQ(Seen(11, 18, 6), " S069 ");  // position 70 in the second column
  // Among the first three columns it opens at the start.
  EXPECT_EQ(Pick(62, {}), 62);
  EXPECT_EQ(Seen(4, 3, 5), "<neu>");
  // Down past the fifth column moves the window by one column.
  EXPECT_EQ(Pick(62, {KEY_RIGHT, KEY_RIGHT, KEY_DOWN}), 105);
  EXPECT_EQ(Seen(4, 3, 4), "S020");
  EXPECT_EQ(Seen(4, 63, 6), " S104 ");
  // Home goes back to the start from anywhere.
  EXPECT_EQ(Pick(250, {KEY_HOME}), 0);
  EXPECT_EQ(Seen(4, 1, 9), "   <neu> ");
  EXPECT_EQ(dev->CellAt(3, 4).attribute, INVERSE);
  EXPECT_EQ(Seen(4, 63, 4), "S083");
  // Up from "<neu>" jumps to the end.
  EXPECT_EQ(Pick(0, {KEY_UP}), 299);
  EXPECT_EQ(Seen(9, 63, 6), " S298 ");
  EXPECT_EQ(Seen(4, 3, 4), "S209");  // the window moved on to position 210
}

// Clicks are cells counted from 0: the entry at position p of the first
// window stands at column 3 + 15 * (p / 21), row 4 + p % 21.
TEST_F(FileCommandsTest, PickerAnswersClicksAndTheWheel) {
  MakeNumberedDirectory(30);  // positions 0..31: columns of 21 and 11 entries
  mouseDriver.clicks = true;
  const auto click = [&](int position, int offset = 0) {
    dev->PushClick(2 + 15 * (position / 21) + offset, 3 + position % 21);
  };
  // A click highlights, a click on the highlighted entry chooses it.
  MakeCurrent(4);
  click(26, 5);
  click(26, 14);  // anywhere in its slot of 15 columns
  PickStarFile();
  EXPECT_EQ(CurrentPosition(), 26);
  EXPECT_TRUE(dev->ScriptEmpty() || !dev->KeyWaiting());

  // Clicks on no entry, other buttons and releases move nothing; the wheel
  // moves as Up and Down, but stops at the ends instead of wrapping.
  const struct {
    const char* what;
    int start;
    std::function<void()> push;
    int expected;
  } table[] = {
      {"below the last entry of a column", 5, [&] { dev->PushClick(20, 20); }, 5},
      {"left of the first column", 5, [&] { dev->PushClick(1, 5); }, 5},
      {"the title row", 5, [&] { dev->PushClick(30, 1); }, 5},
      {"the right button", 5,
       [&] { dev->PushPointer({platform::PointerEvent::Kind::Press, 2, 5, 2}); }, 5},
      {"wheel down twice", 5, [&] { dev->PushWheel(40, 10, 2); }, 7},
      {"wheel up", 5, [&] { dev->PushWheel(40, 10, -1); }, 4},
      {"wheel up on <neu>", 0, [&] { dev->PushWheel(40, 10, -3); }, 0},
      {"wheel down on the last entry", 31, [&] { dev->PushWheel(40, 10, 2); }, 31},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.what);
    t.push();
    EXPECT_EQ(Pick(t.start, {}), t.expected);
  }

  // Without clicks (the option m-) a double click chooses nothing.
  mouseDriver.clicks = false;
  MakeCurrent(4);
  click(26);
  click(26);
  EXPECT_THROW(PickStarFile(), platform::KeysExhausted);
  EXPECT_EQ(CurrentPosition(), 4);
}

TEST_F(FileCommandsTest, PickerSearchesByInitialLetters) {
  MakeStarDirectory({"AQLR", "CASRZ", "CYGR", "CYGRR", "CYGAA", "DRAR", "LYRR"});
  // Position:       2       3        4       5        6        7       8
  EXPECT_EQ(Pick(0, {'c'}), 3);
  EXPECT_EQ(Pick(0, {'C', 'Y', 'G'}), 4);
  EXPECT_EQ(Pick(0, {'c', 'y', 'g', 'd'}), 7) << "a fourth letter starts a new search";
  EXPECT_EQ(Pick(0, {'c', KEY_ESC, 'd'}), 7) << "Esc forgets the letters typed";
  EXPECT_EQ(Pick(0, {'c', 'z'}), 7) << "no CZ: the first name after it";
  EXPECT_EQ(Pick(0, {'z'}), 8) << "nothing after it: the last entry";
  EXPECT_EQ(Pick(0, {'b'}), 3);
  EXPECT_EQ(Pick(5, {'1', '?', 0x84, KEY_ALT_C}), 5) << "only letters search";
  // Alt + three digits type a letter like any other key.
  EXPECT_EQ(Pick(0, {KEY_ALT_6, KEY_ALT_8}), 0);
  EXPECT_EQ(Pick(0, {KEY_ALT_0, KEY_ALT_6, KEY_ALT_8}), 7);  // 068 = D

  MakeStarDirectory({});
  EXPECT_EQ(Pick(1, {'s', 'n'}), 1) << "without star files letters do nothing";
}

// --- the save prompt ---

TEST_F(FileCommandsTest, SavePromptSavesOnlyOnJ) {
  MakeStarDirectory({"CYGR"}, folder_.str());
  MakeCurrent(2);
  currentStar.record.name = "CHI CYG";
  currentStar.starChanged = true;

  dev->Type("Jx ");
  dev->Push(KEY_ENTER);
  dev->Type("n");
  EXPECT_TRUE(AskSaveChanges());
  EXPECT_TRUE(dev->ScriptEmpty()) << "the prompt waits for j or n";
  EXPECT_EQ(Seen(11, 27, 28), "╔══════════════════════════╗");
  EXPECT_EQ(Seen(12, 28, 26), " Sollen die Veränderungen ");
  EXPECT_EQ(Seen(13, 28, 26), "   gespeichert werden ?   ");
  EXPECT_FALSE(folder_.Exists("CYGR.STV"));
  EXPECT_FALSE(folder_.Exists("CYGR.stv"));
  EXPECT_TRUE(currentStar.starChanged);
  EXPECT_EQ(ScreenText(12), std::string(80, ' ')) << "the box is closed";

  dev->Type("j");
  EXPECT_TRUE(AskSaveChanges());
  const std::string path = StarFilePath(starDirectory, *starDirectory.current);
  std::string data;
  ASSERT_TRUE(platform::ReadWholeFile(path, data));
  EXPECT_EQ(data.substr(0, 9), "CHI CYG\r\n");
  EXPECT_FALSE(currentStar.starChanged);
}

TEST_F(FileCommandsTest, FailedSaveShowsTheFileAndKeepsTheChanges) {
  MakeUnsavableChangedStar();
  dev->Type("j");
  EXPECT_THROW(AskSaveChanges(), platform::KeysExhausted);  // stops in the message box
  EXPECT_NE(ScreenText(10).find("Fehler!"), std::string::npos);
  EXPECT_NE(ScreenText(11).find("Fehler beim Speichern: CYGR.STV"), std::string::npos);
  EXPECT_TRUE(currentStar.starChanged);

  StartScreen();

  dev->Type("j ");
  EXPECT_FALSE(AskSaveChanges()) << "nothing was saved";
  EXPECT_TRUE(currentStar.starChanged);
  EXPECT_EQ(currentStar.record.name, "CHI CYG");
  EXPECT_EQ(ScreenText(12), std::string(80, ' ')) << "both boxes are closed";

  dev->Type(" ");
  EXPECT_FALSE(SaveCurrentStar().saved());
  EXPECT_TRUE(currentStar.starChanged);
}

TEST_F(FileCommandsTest, SavingWithoutAStarGoesThroughTheNewFileCommand) {
  MakeStarDirectory({"CYGR"}, folder_.str());
  currentStar.record.name = "NEU";
  currentStar.starChanged = true;
  static int calls;
  calls = 0;
  newStarFileCommand = [] { ++calls; };  // gives up: "<neu>" stays current
  dev->Type("j");
  EXPECT_FALSE(AskSaveChanges()) << "no star was chosen: nothing saved";
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(currentStar.starChanged);
  EXPECT_TRUE(starDirectory.IsNew(starDirectory.current));
}

// --- loading ---

TEST_F(FileCommandsTest, LoadingAStarResetsTheDateWindow) {
  MakeStarDirectory({"AQLR", "CYGR"}, folder_.str());
  WriteStar("CYGR.STV", "CHI CYG", 3);
  settings.rangeFrom = 2450000;
  settings.rangeTo = 2450001;
  currentStar.observations.viewTop = 7;
  dev->Push({KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER});
  LoadCommand();
  EXPECT_EQ(CurrentPosition(), 3);
  EXPECT_EQ(currentStar.record.name, "CHI CYG");
  EXPECT_EQ(currentStar.observations.count(), 3);
  EXPECT_FALSE(currentStar.starChanged);
  EXPECT_EQ(settings.rangeFrom, DateTextToJD("01.01.1700"));
  EXPECT_EQ(settings.rangeTo, DateTextToJD("01.01.2100"));
  EXPECT_EQ(currentStar.observations.viewTop, 7) << "the caller sets the list position";
}

TEST_F(FileCommandsTest, LoadingAStarWithoutAFileGivesAnEmptyStar) {
  MakeStarDirectory({"AQLR"}, folder_.str());
  currentStar.record.name = "OLD";
  currentStar.starChanged = true;
  dev->Type("n");
  dev->Push({KEY_DOWN, KEY_DOWN, KEY_ENTER});
  LoadCommand();
  EXPECT_TRUE(dev->ScriptEmpty());
  EXPECT_EQ(currentStar.record, StarRecord{});
  EXPECT_FALSE(currentStar.starChanged) << "answering n discards the changes";
}

TEST_F(FileCommandsTest, LoadingTheSunShowsItsListAndKeepsTheDateWindow) {
  MakeStarDirectory({"CYGR"}, folder_.str());
  folder_.Write("SONNE.STV", "1\r\n 2.45066450000000E+0006\r\n2\r\n10\r\n1\r\n1\r\nRefraktor\r\n");
  settings.timeZone = 0;
  settings.rangeFrom = 2450000;
  settings.rangeTo = 2450001;
  dev->Push({KEY_DOWN, KEY_ENTER});
  LoadCommand();
  EXPECT_TRUE(starDirectory.IsSun(starDirectory.current));
  ASSERT_EQ(currentStar.sun.recordCount(), 1);
  EXPECT_EQ(currentStar.sun.records[0].relativeNumber, 30);
  EXPECT_EQ(settings.rangeFrom, 2450000);
  EXPECT_EQ(settings.rangeTo, 2450001);
  EXPECT_EQ(ScreenText(2, 37, 5), "Sonne");
  EXPECT_EQ(ScreenText(4, 1, 18), "04.08.1997,  0.00h");
  EXPECT_EQ(ScreenText(4, 56, 9), "Refraktor");
  EXPECT_FALSE(currentStar.starChanged);
}

TEST_F(FileCommandsTest, LoadAsksToSaveFirstAndSavesOnJ) {
  MakeStarDirectory({"AQLR", "CYGR"}, folder_.str());
  WriteStar("AQLR.STV", "R AQL", 1);
  MakeCurrent(3);
  currentStar.record.name = "CHI CYG";
  currentStar.starChanged = true;
  dev->Type("j");
  dev->Push({KEY_UP, KEY_ENTER});
  LoadCommand();
  EXPECT_EQ(currentStar.record.name, "R AQL");
  std::string data;
  ASSERT_TRUE(platform::ReadWholeFile(StarFilePath(starDirectory, *starDirectory.At(3)), data));
  EXPECT_EQ(data.substr(0, 9), "CHI CYG\r\n");
}

TEST_F(FileCommandsTest, LoadAfterAFailedSaveKeepsTheStar) {
  MakeUnsavableChangedStar();
  dev->Type("j ");  // the answer, then a key for the message
  dev->Push({KEY_UP, KEY_ENTER});
  LoadCommand();
  EXPECT_EQ(dev->PendingEvents(), 2u) << "the picker did not open";
  EXPECT_EQ(CurrentPosition(), 3);
  EXPECT_EQ(currentStar.record.name, "CHI CYG");
  EXPECT_TRUE(currentStar.starChanged);
}

TEST_F(FileCommandsTest, ChoosingNewWithoutTheNewFileCommandLeavesAnEmptyStar) {
  MakeStarDirectory({"CYGR"}, folder_.str());
  WriteStar("CYGR.STV", "CHI CYG", 2);
  MakeCurrent(2);
  currentStar.record.name = "CHI CYG";
  settings.rangeFrom = 2450000;
  dev->Push({KEY_HOME, KEY_ENTER});
  LoadCommand();
  EXPECT_TRUE(starDirectory.IsNew(starDirectory.current));
  EXPECT_EQ(currentStar.record, StarRecord{});
  EXPECT_EQ(currentStar.observations.count(), 0);
  EXPECT_EQ(settings.rangeFrom, 2450000) << "nothing was loaded";
}

TEST_F(FileCommandsTest, ChoosingNewRunsTheNewFileCommand) {
  MakeStarDirectory({"CYGR"}, folder_.str());
  settings.rangeFrom = 2450000;
  newStarFileCommand = [] {
    starDirectory.current = starDirectory.LinkNewEntry("AQLR");
    currentStar.record.name = "R AQL";
  };
  dev->Push(KEY_ENTER);
  LoadCommand();
  EXPECT_EQ(starDirectory.current->name, "AQLR");
  EXPECT_EQ(currentStar.record.name, "R AQL") << "no file yet: what the command filled in stays";
  EXPECT_EQ(settings.rangeFrom, DateTextToJD("01.01.1700"));
  EXPECT_TRUE(currentStar.starChanged) << "a star without a file must not be dropped unasked";
}

TEST_F(FileCommandsTest, DamagedCountShowsTheWarning) {
  MakeStarDirectory({"CYGR"}, folder_.str());
  WriteStar("CYGR.STV", "CHI CYG", 0);
  std::string data = folder_.Read("CYGR.STV");
  data.replace(data.rfind("0\r\n"), 1, "-5");
  folder_.Write("CYGR.STV", data);
  dev->Push({KEY_DOWN, KEY_DOWN, KEY_ENTER});
  EXPECT_THROW(LoadCommand(), platform::KeysExhausted);  // waits in the box
  EXPECT_NE(ScreenText(10).find("Warnung!"), std::string::npos);
  EXPECT_NE(ScreenText(11).find("Ungültige Anzahl in der Datei;"), std::string::npos);

  dev->Push({KEY_ENTER, ' '});  // the picker opens on CYGR; a key for the box
  LoadCommand();
  EXPECT_TRUE(dev->ScriptEmpty());
  EXPECT_EQ(currentStar.record.name, "CHI CYG");
  EXPECT_FALSE(currentStar.starChanged);
}

}  // namespace
}  // namespace brelkin
