#include "ui/keyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/cp437.h"
#include "ui/plain_input.h"
#include "ui/scripted_device.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartScreen();
    StartKeyboard();
  }
  test::ScriptedDeviceScope dev;
};

struct SingleKeyCase {
  const char* name;
  KeyCode raw;
  KeyCode expected;
  bool isChar;
  uint8_t lastChar;
};

TEST_F(KeyboardTest, GetKeyMapsEachKindOfKey) {
  const SingleKeyCase cases[] = {
      {"small a with its scan code", 0x1E61, 0x0061, true, 0x61},
      {"u umlaut", 0x0081, 0x0081, true, 0x81},
      {"sharp s", 0x00E1, 0x00E1, true, 0xE1},
      {"space", 0x3920, 0x0020, true, 0x20},
      {"Enter", KEY_ENTER, KEY_ENTER, false, 0},
      {"numeric-pad Enter", KEY_PAD_ENTER, KEY_ENTER, false, 0},
      {"Esc", KEY_ESC, KEY_ESC, false, 0},
      {"Ctrl+Enter", KEY_CTRL_ENTER, KEY_CTRL_ENTER, false, 0},
      {"Ctrl+L", 0x260C, KEY_CTRL_L, false, 0},
      {"Tab", KEY_TAB, KEY_TAB, false, 0},
      {"Up on the numeric pad", 0x4800, KEY_UP, false, 0},
      {"Up on the separate cursor block", 0x48E0, KEY_UP, false, 0},
      {"Del on the separate cursor block", 0x53E0, KEY_DEL, false, 0},
      {"Alt+N", 0x3100, KEY_ALT_N, false, 0},
      {"F10", 0x4400, KEY_F10, false, 0},
      {"degree key Alt+=", 0x8300, 0x00F8, true, 0xF8},
      {"Ctrl+2 (NUL with a scan code below 0E00h)", 0x0300, 0x0300, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartKeyboard();
    dev->Push(c.raw);
    EXPECT_EQ(GetKey(), c.expected);
    EXPECT_EQ(keyboardState.lastKeyWasChar, c.isChar);
    EXPECT_EQ(keyboardState.lastChar, c.lastChar);
  }
}

TEST_F(KeyboardTest, GetKeySkipsZeroFromTheKeyboard) {
  dev->Push({0x0000, 0x0000, 'x'});
  EXPECT_EQ(GetKey(), 'x');
  EXPECT_EQ(dev->KeysRead(), 3);
}

TEST_F(KeyboardTest, DegreeKeyFollowsTheSetting) {
  keyboardState.degreeKey = KEY_ALT_D;
  dev->Push({KEY_ALT_D, KEY_ALT_EQUALS});
  EXPECT_EQ(GetKey(), 0x00F8);
  EXPECT_EQ(GetKey(), KEY_ALT_EQUALS);
}

struct AltDigitCase {
  const char* name;
  std::vector<KeyCode> keys;
  std::vector<KeyCode> results;
};

TEST_F(KeyboardTest, AltDigitsComposeACharacter) {
  const AltDigitCase cases[] = {
      {"Alt+1 Alt+3 Alt+2 is a umlaut", {KEY_ALT_1, KEY_ALT_3, KEY_ALT_2}, {0, 0, 0x84}},
      {"Alt+1 Alt+2 Alt+9 is u umlaut", {KEY_ALT_1, KEY_ALT_2, KEY_ALT_9}, {0, 0, 0x81}},
      {"Alt+0 Alt+6 Alt+5 is A", {KEY_ALT_0, KEY_ALT_6, KEY_ALT_5}, {0, 0, 'A'}},
      {"three zeros give no key", {KEY_ALT_0, KEY_ALT_0, KEY_ALT_0}, {0, 0, 0}},
      {"256 wraps to no key", {KEY_ALT_2, KEY_ALT_5, KEY_ALT_6}, {0, 0, 0}},
      {"999 wraps to E7h", {KEY_ALT_9, KEY_ALT_9, KEY_ALT_9}, {0, 0, 0xE7}},
      {"two sequences in a row",
       {KEY_ALT_1, KEY_ALT_3, KEY_ALT_2, KEY_ALT_1, KEY_ALT_2, KEY_ALT_9},
       {0, 0, 0x84, 0, 0, 0x81}},
      {"a character in between starts again",
       {KEY_ALT_1, 'x', KEY_ALT_1, KEY_ALT_3, KEY_ALT_2},
       {0, 'x', 0, 0, 0x84}},
      {"a control key in between starts again",
       {KEY_ALT_1, KEY_ENTER, KEY_ALT_1, KEY_ALT_3, KEY_ALT_2},
       {0, KEY_ENTER, 0, 0, 0x84}},
      {"the separate cursor block starts again",
       {KEY_ALT_1, 0x48E0, KEY_ALT_1, KEY_ALT_3, KEY_ALT_2},
       {0, KEY_UP, 0, 0, 0x84}},
      {"other extended keys keep the digits",
       {KEY_ALT_1, KEY_UP, KEY_ALT_3, KEY_F1, KEY_ALT_2},
       {0, KEY_UP, 0, KEY_F1, 0x84}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartKeyboard();
    for (KeyCode k : c.keys) dev->Push(k);
    std::vector<KeyCode> got;
    for (std::size_t i = 0; i < c.keys.size(); ++i) got.push_back(GetKey());
    EXPECT_EQ(got, c.results);
  }
}

TEST_F(KeyboardTest, ComposedCharacterCountsAsCharacter) {
  dev->Push({KEY_ALT_1, KEY_ALT_3, KEY_ALT_2});
  GetKey();
  EXPECT_FALSE(keyboardState.lastKeyWasChar);
  GetKey();
  GetKey();
  EXPECT_TRUE(keyboardState.lastKeyWasChar);
  EXPECT_EQ(keyboardState.lastChar, 0x84);
}

TEST_F(KeyboardTest, WaitKeyPassesOverUnfinishedSequences) {
  dev->Push({KEY_ALT_1, KEY_ALT_3, KEY_ALT_2, KEY_ALT_1, KEY_ESC});
  EXPECT_EQ(WaitKey(), 0x84);
  EXPECT_EQ(WaitKey(), KEY_ESC);
}

TEST_F(KeyboardTest, StartKeyboardRestoresTheStartState) {
  keyboardState.degreeKey = KEY_F1;
  dev->Push(KEY_ALT_1);
  GetKey();
  StartKeyboard();
  EXPECT_EQ(keyboardState.degreeKey, KEY_ALT_EQUALS);
  EXPECT_EQ(keyboardState.digitCount, 0);
  EXPECT_TRUE(keyboardState.echo);
  dev->Push({KEY_ALT_3, KEY_ALT_2, KEY_ALT_1});
  EXPECT_EQ(WaitKey(), 0x41);  // 321 mod 256 = 41h, not a continuation of the first Alt+1
}

TEST_F(KeyboardTest, GetKeyShowsTheScreenBeforeWaiting) {
  WriteAt(3, 4, "Hallo");
  dev->Push('x');
  GetKey();
  EXPECT_EQ(dev->TextAt(3, 4, 5), "Hallo");
  EXPECT_EQ(dev->Cursor().column, 8);
  EXPECT_EQ(dev->Cursor().row, 4);
}

TEST_F(KeyboardTest, KeyWaitingDoesNotTakeTheKey) {
  EXPECT_FALSE(KeyWaiting());
  dev->Push('a');
  EXPECT_TRUE(KeyWaiting());
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(GetKey(), 'a');
  EXPECT_FALSE(KeyWaiting());
}

struct ReadKeyFromCase {
  const char* name;
  std::string allowed;
  std::vector<KeyCode> keys;
  char expected;
  uint8_t echoed;  // glyph at the start cursor; 0 for none
};

TEST_F(KeyboardTest, GetKeyOrClickGivesClicksInOrderWithTheKeys) {
  mouseDriver.clicks = true;
  dev->Push(0x1E61).PushClick(4, 2).PushWheel(9, 9, 1).Push({KEY_ALT_1, KEY_ALT_2, KEY_ALT_9});
  KeyOrClick in = GetKeyOrClick();
  EXPECT_FALSE(in.isClick);
  EXPECT_EQ(in.key, 0x0061);
  EXPECT_TRUE(keyboardState.lastKeyWasChar);
  in = GetKeyOrClick();
  ASSERT_TRUE(in.isClick);
  EXPECT_TRUE(in.click.LeftPress());
  EXPECT_EQ(in.click.column, 5);  // cells from 1 here
  EXPECT_EQ(in.click.row, 3);
  EXPECT_FALSE(keyboardState.lastKeyWasChar);
  EXPECT_EQ(GetKeyOrClick().click.kind, Click::Kind::Release);
  EXPECT_EQ(GetKeyOrClick().click.WheelSteps(), 1);
  // Keys are what GetKey makes of them: Alt+1, Alt+2, Alt+9 is ü.
  EXPECT_EQ(GetKeyOrClick().key, KEY_NONE);
  EXPECT_EQ(GetKeyOrClick().key, KEY_NONE);
  EXPECT_EQ(GetKeyOrClick().key, 0x0081);

  // Without clicks asked for, and for GetKey, the mouse is passed over.
  mouseDriver.clicks = false;
  dev->PushClick(4, 2).Push(KEY_ESC);
  EXPECT_EQ(GetKeyOrClick().key, KEY_ESC);
  dev->PushClick(4, 2).Push(KEY_ENTER);
  EXPECT_EQ(GetKey(), KEY_ENTER);
  mouseDriver = MouseDriver{};
}

TEST_F(KeyboardTest, WaitKeyOrClickContinuesOnAKeyOrALeftPress) {
  mouseDriver.clicks = true;
  dev->PushPointer({platform::PointerEvent::Kind::Release, 1, 1, 1})
      .PushPointer({platform::PointerEvent::Kind::Press, 1, 1, 2})
      .PushWheel(1, 1, -1)
      .PushClick(1, 1)
      .Push(KEY_ESC);
  WaitKeyOrClick();
  EXPECT_EQ(dev->PendingEvents(), 2u);  // the left press ended it: its release and Esc wait
  dev->Push({KEY_ALT_1, 'x'});
  WaitKeyOrClick();
  EXPECT_EQ(dev->PendingEvents(), 2u);  // past the release, Esc ended it; Alt+1 and x wait
  WaitKeyOrClick();  // passes over the unfinished Alt+1, ends on x
  EXPECT_TRUE(dev->ScriptEmpty());
  mouseDriver = MouseDriver{};
}

TEST_F(KeyboardTest, ReadKeyFromWaitsForAnAllowedKeyAndEchoesIt) {
  const ReadKeyFromCase cases[] = {
      {"exact case", "jn", {'J', 'x', 'N', 'j'}, 'j', 'j'},
      {"Enter as a default answer", std::string("jn") + '\r', {'J', KEY_ENTER}, '\r', ' '},
      {"Esc", std::string("VvPpUu") + '\x1b', {'x', KEY_F1, KEY_ESC}, '\x1b', 0x1B},
      {"Enter is not taken unless allowed", "12", {KEY_ENTER, KEY_ESC, '2'}, '2', '2'},
      {"numeric-pad Enter counts as Enter", std::string("12") + '\r' + '\x1b', {KEY_PAD_ENTER}, '\r', ' '},
      {"Alt+digit entry", "jn", {KEY_ALT_1, KEY_ALT_1, KEY_ALT_0}, 'n', 'n'},
      {"degree key", "\xF8", {KEY_ALT_EQUALS}, '\xF8', 0xF8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartScreen();
    StartKeyboard();
    for (KeyCode k : c.keys) dev->Push(k);
    MoveCursor(5, 10);
    EXPECT_EQ(ReadKeyFrom(c.allowed), c.expected);
    EXPECT_TRUE(dev->ScriptEmpty());
    EXPECT_EQ(CellAt(5, 10).character, c.echoed);
    EXPECT_EQ(CellAt(6, 10).character, ' ');
    int column, row;
    GetCursor(column, row);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 11);
  }
}

TEST_F(KeyboardTest, ReadKeyFromWithoutEchoLeavesTheScreen) {
  keyboardState.echo = false;
  dev->Push('n');
  MoveCursor(5, 10);
  EXPECT_EQ(ReadKeyFrom("jn"), 'n');
  EXPECT_EQ(CellAt(5, 10).character, ' ');
  int column, row;
  GetCursor(column, row);
  EXPECT_EQ(column, 5);
  EXPECT_EQ(row, 10);
}

TEST_F(KeyboardTest, ReadKeyFromEndsWhenTheKeysRunOut) {
  dev->Push({'J', 'x'});
  EXPECT_THROW(ReadKeyFrom("jn"), platform::KeysExhausted);
}

// The plain line input is the console's own; it lives beside the key reader.
TEST_F(KeyboardTest, PlainLineEchoesAndTakesBackspace) {
  dev->Type("abc").Push(KEY_BACKSPACE).Type("d").Push({KEY_LEFT, KEY_ENTER});
  MoveCursor(10, 3);
  EXPECT_EQ(ReadPlainLine(), "abd");
  EXPECT_EQ(dev->TextAt(10, 3, 4), "abd ");
  int column, row;
  GetCursor(column, row);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 4);
}

TEST_F(KeyboardTest, PlainLineKeepsItsLimitAndTakesUmlauts) {
  dev->Type("äbc"_cp).Push(KEY_ENTER);
  EXPECT_EQ(ReadPlainLine(2), "äb"_cp);
  EXPECT_EQ(CellAt(1, 1).character, 0x84);
  EXPECT_EQ(CellAt(3, 1).character, ' ');
}

TEST_F(KeyboardTest, PlainLineBackspaceGoesBackOverTheRowEnd) {
  dev->Push({KEY_BACKSPACE}).Type("xyz").Push({KEY_BACKSPACE, KEY_BACKSPACE, KEY_ENTER});
  MoveCursor(79, 3);
  EXPECT_EQ(ReadPlainLine(), "x");
  EXPECT_EQ(CellAt(79, 3).character, 'x');
  EXPECT_EQ(CellAt(80, 3).character, ' ');
  EXPECT_EQ(CellAt(1, 4).character, ' ');
  EXPECT_EQ(dev->Cursor().column, 80);  // where the cursor stood when Enter came
  EXPECT_EQ(dev->Cursor().row, 3);
}

}  // namespace
}  // namespace brelkin
