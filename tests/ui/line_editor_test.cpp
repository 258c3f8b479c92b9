#include "ui/line_editor.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/cp437.h"
#include "ui/keyboard.h"
#include "ui/scripted_device.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

constexpr KeyCode K_A_UMLAUT = 0x84;  // ä
constexpr KeyCode K_SHARP_S = 0xE1;   // ß
constexpr KeyCode K_DEGREE = 0xF8;    // °
constexpr KeyCode K_E_ACUTE = 0x82;   // é, not a field character

std::string ScreenText(int column, int row, int length) {
  std::string s;
  for (int c = column; c < column + length; ++c) s += static_cast<char>(CellAt(c, row).character);
  return s;
}

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartScreen();
    StartKeyboard();
    StartEditors();
  }
  test::ScriptedDeviceScope dev;
};

struct EditCase {
  const char* name;
  std::string text;
  int maxLen;
  std::vector<KeyCode> keys;  // the last one ends the edit
  std::string expected;
  int cursorAtLastKey;  // screen column of the cursor while the last key was read
  bool cancelled;
};

// --- LineEdit: overwrite mode at the cursor ---

constexpr int LX = 10, LY = 5;  // where the LineEdit field starts

TEST_F(EditorTest, LineEditKeys) {
  const EditCase cases[] = {
      {"starts behind the text", "Mira", 10, {KEY_ENTER}, "Mira", 14, false},
      {"typing at the end appends", "Mira", 10, {'b', KEY_ENTER}, "Mirab", 15, false},
      {"Home then typing overwrites", "Mira", 10, {KEY_HOME, 'X', KEY_ENTER}, "Xira", 11, false},
      {"Ins inserts a blank and stays", "Mira", 10, {KEY_HOME, 'X', KEY_INS, KEY_ENTER}, "X ira", 11, false},
      {"Up goes to the start", "Mira", 10, {KEY_UP, 'Z', KEY_ENTER}, "Zira", 11, false},
      {"Down and End go to the end", "Mira", 10, {KEY_HOME, KEY_DOWN, 'X', KEY_HOME, KEY_END, 'Y', KEY_ENTER},
       "MiraXY", 16, false},
      {"Backspace deletes before the cursor", "Mira", 10, {KEY_BACKSPACE, KEY_ENTER}, "Mir", 13, false},
      {"Backspace at the start does nothing", "Mira", 10, {KEY_HOME, KEY_BACKSPACE, KEY_ENTER}, "Mira", 10, false},
      {"Del deletes at the cursor", "Mira", 10, {KEY_LEFT, KEY_LEFT, KEY_DEL, KEY_ENTER}, "Mia", 12, false},
      {"Del behind the text does nothing", "Mira", 10, {KEY_DEL, KEY_ENTER}, "Mira", 14, false},
      {"Left stops at the start", "Mira", 10, {KEY_HOME, KEY_LEFT, KEY_LEFT, 'Z', KEY_ENTER}, "Zira", 11, false},
      {"Right stops behind the text", "Mira", 10, {KEY_RIGHT, KEY_RIGHT, 'Z', KEY_ENTER}, "MiraZ", 15, false},
      {"Right moves over the text", "Mira", 10, {KEY_HOME, KEY_RIGHT, KEY_RIGHT, 'X', KEY_ENTER}, "MiXa", 13, false},
      {"full field replaces its last character", "", 3, {'a', 'b', 'c', 'd', KEY_ENTER}, "abd", 12, false},
      {"Ins in a full field drops the last character", "abc", 3, {KEY_HOME, KEY_INS, KEY_ENTER}, " ab", 10, false},
      {"a text longer than maxLen is cut", "Mirach", 4, {KEY_ENTER}, "Mira", 14, false},
      {"Ctrl+Enter empties the field", "Mira", 10, {KEY_CTRL_ENTER, KEY_ENTER}, "", 10, false},
      {"typing after Ctrl+Enter", "Mira", 10, {KEY_CTRL_ENTER, 'a', KEY_ENTER}, "a", 11, false},
      {"national characters and the degree sign", "", 10,
       {K_A_UMLAUT, K_SHARP_S, K_DEGREE, K_E_ACUTE, KEY_ENTER}, "äß°"_cp, 13, false},
      {"degree key", "12", 10, {KEY_ALT_EQUALS, KEY_ENTER}, "12°"_cp, 13, false},
      {"Alt+digit entry", "M", 10, {KEY_ALT_1, KEY_ALT_3, KEY_ALT_2, KEY_ENTER}, "Mä"_cp, 12, false},
      {"unknown keys change nothing", "Mira", 10,
       {KEY_F1, KEY_TAB, KEY_ALT_N, KEY_CTRL_S, KEY_PGUP, KEY_ENTER}, "Mira", 14, false},
      {"numeric-pad Enter ends the edit", "Mira", 10, {'X', KEY_PAD_ENTER}, "MiraX", 15, false},
      {"Esc restores the text", "Mira", 10, {'X', KEY_BACKSPACE, KEY_BACKSPACE, KEY_CTRL_ENTER, KEY_ESC},
       "Mira", 10, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartScreen();
    StartKeyboard();
    for (KeyCode k : c.keys) dev->Push(k);
    std::string text = c.text;
    MoveCursor(LX, LY);
    LineEdit(text, c.maxLen);
    EXPECT_TRUE(dev->ScriptEmpty());
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(dev->Cursor().column, c.cursorAtLastKey);
    EXPECT_EQ(dev->Cursor().row, LY);
    EXPECT_EQ(editorState.lineEditCancelled, c.cancelled);
    // The field shows the result, and nothing of the edit stays behind it.
    EXPECT_EQ(ScreenText(LX, LY, 12), (c.expected + std::string(12, ' ')).substr(0, 12));
  }
}

TEST_F(EditorTest, LineEditWipesTheCharacterFreedByADeletion) {
  dev->Push({KEY_HOME, KEY_DEL, KEY_DEL});
  std::string text = "Mira";
  MoveCursor(LX, LY);
  EXPECT_THROW(LineEdit(text, 10), platform::KeysExhausted);
  EXPECT_EQ(dev->TextAt(LX, LY, 5), "ra   ");
}

TEST_F(EditorTest, LineEditScrollsANarrowField) {
  // From column 75 only columns 75..78 belong to the field.
  std::string text;
  dev->Type("abcdefgh").Push(KEY_ENTER);
  MoveCursor(75, LY);
  LineEdit(text, 30);
  EXPECT_EQ(text, "abcdefgh");
  EXPECT_EQ(dev->TextAt(75, LY, 6), "efgh  ");
  EXPECT_EQ(dev->Cursor().column, 79);

  dev->Push({KEY_HOME, KEY_RIGHT, KEY_ENTER});
  MoveCursor(75, LY);
  LineEdit(text, 30);
  EXPECT_EQ(dev->TextAt(75, LY, 6), "abcd  ");
  EXPECT_EQ(dev->Cursor().column, 76);
}

TEST_F(EditorTest, LineEditShowsTheCursorOnlyWhileEditing) {
  CursorOff();
  dev->Push(KEY_ENTER);
  std::string text = "Mira";
  MoveCursor(LX, LY);
  LineEdit(text, 10);
  EXPECT_TRUE(dev->Cursor().visible);
  EXPECT_FALSE(CursorVisible());
}

TEST_F(EditorTest, LineEditEscShowsTheOldText) {
  dev->Push({KEY_HOME, 'X', 'Y', KEY_END, 'Z', KEY_ESC});
  std::string text = "Mira";
  MoveCursor(LX, LY);
  LineEdit(text, 10);
  EXPECT_EQ(text, "Mira");
  EXPECT_EQ(ScreenText(LX, LY, 7), "Mira   ");
}

TEST_F(EditorTest, CancelFlagsLastUntilTheNextEditOfTheSameKind) {
  TextBox box;
  box.left = 10, box.top = 5, box.width = 30, box.height = 6;
  std::string text = "Mira";

  dev->Push(KEY_ESC);
  MoveCursor(LX, LY);
  LineEdit(text, 10);
  EXPECT_TRUE(editorState.lineEditCancelled);

  dev->Push(KEY_ENTER);
  BoxEditField(box, text, 10);
  EXPECT_TRUE(editorState.lineEditCancelled);
  EXPECT_FALSE(editorState.fieldEditCancelled);

  dev->Push(KEY_ESC);
  BoxEditField(box, text, 10);
  EXPECT_TRUE(editorState.fieldEditCancelled);

  dev->Push(KEY_ENTER);
  MoveCursor(LX, LY);
  LineEdit(text, 10);
  EXPECT_FALSE(editorState.lineEditCancelled);
  EXPECT_TRUE(editorState.fieldEditCancelled);
}

// --- BoxEditField: insert mode inside a box ---

// A box at (10, 5), 30 wide; the field sits at its write position (12, 2),
// that is screen column 22, row 7, and may be 17 characters wide.
TextBox FieldBox() {
  TextBox box;
  box.left = 10;
  box.top = 5;
  box.width = 30;
  box.height = 6;
  box.textColour = 14;
  box.background = 1;
  box.column = 12;
  box.line = 2;
  return box;
}
constexpr int BX = 22, BY = 7;

TEST_F(EditorTest, BoxEditFieldKeys) {
  const std::string date = "01.02.2024";
  const std::string longText(40, 'q');
  const EditCase cases[] = {
      {"starts on the first character", date, 15, {KEY_ENTER}, date, 22, false},
      {"typing inserts", date, 15, {'x', KEY_ENTER}, "x" + date, 23, false},
      {"End then typing appends", date, 15, {KEY_END, 'x', KEY_ENTER}, date + "x", 33, false},
      {"Down goes to the end, Up to the start", date, 15, {KEY_DOWN, 'x', KEY_UP, 'y', KEY_ENTER},
       "y" + date + "x", 23, false},
      {"Home after moving", date, 15, {KEY_RIGHT, KEY_RIGHT, KEY_HOME, 'y', KEY_ENTER}, "y" + date, 23, false},
      {"Del deletes at the cursor", date, 15, {KEY_DEL, KEY_ENTER}, "1.02.2024", 22, false},
      {"Backspace at the start does nothing", date, 15, {KEY_BACKSPACE, KEY_LEFT, KEY_ENTER}, date, 22, false},
      {"Backspace deletes before the cursor", date, 15, {KEY_RIGHT, KEY_BACKSPACE, KEY_ENTER}, "1.02.2024", 22,
       false},
      {"Ins inserts a blank", date, 15, {KEY_RIGHT, KEY_INS, KEY_ENTER}, "0 1.02.2024", 23, false},
      {"Ctrl+Enter empties the field", date, 15, {KEY_CTRL_ENTER, KEY_ENTER}, "", 22, false},
      {"no degree sign in a box field", date, 15, {K_DEGREE, KEY_ALT_EQUALS, K_E_ACUTE, K_A_UMLAUT, KEY_ENTER},
       "ä"_cp + date, 23, false},
      {"a full field drops its last character", "abc", 3, {'x', KEY_END, 'y', KEY_ENTER}, "xay", 24, false},
      {"a text longer than maxLen is cut", "abcdef", 3, {KEY_ENTER}, "abc", 22, false},
      {"maxLen 0 allows 255 and the field scrolls", longText, 0, {KEY_END, KEY_ENTER}, longText, 39, false},
      {"Esc keeps the text", date, 15, {'x', KEY_DEL, KEY_CTRL_ENTER, 'y', KEY_ESC}, date, 23, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StartScreen();
    StartKeyboard();
    for (KeyCode k : c.keys) dev->Push(k);
    std::string text = c.text;
    TextBox box = FieldBox();
    BoxEditField(box, text, c.maxLen);
    EXPECT_TRUE(dev->ScriptEmpty());
    EXPECT_EQ(text, c.expected);
    EXPECT_EQ(dev->Cursor().column, c.cursorAtLastKey);
    EXPECT_EQ(dev->Cursor().row, BY);
    EXPECT_EQ(editorState.fieldEditCancelled, c.cancelled);
    int shown = std::min<int>(17, c.maxLen == 0 ? 255 : c.maxLen);
    EXPECT_EQ(ScreenText(BX, BY, shown), (c.expected + std::string(17, ' ')).substr(0, shown));
    EXPECT_EQ(box.column, 12);
    EXPECT_EQ(box.line, 2);
  }
}

TEST_F(EditorTest, BoxEditFieldDrawsInTheBoxColours) {
  dev->Push({'x', KEY_ENTER});
  std::string text = "ab";
  TextBox box = FieldBox();
  BoxEditField(box, text, 5);
  for (int c = BX; c < BX + 5; ++c) EXPECT_EQ(CellAt(c, BY).attribute, 0x1E) << c;
  EXPECT_EQ(CellAt(BX + 5, BY).attribute, 0x07);  // the field is 5 wide
}

TEST_F(EditorTest, BoxEditFieldEscShowsTheOldTextAgain) {
  dev->Push({KEY_END, 'x', 'y', 'z', KEY_ESC});
  std::string text = "ab";
  TextBox box = FieldBox();
  BoxEditField(box, text, 15);
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(ScreenText(BX, BY, 6), "ab    ");
}

TEST_F(EditorTest, BoxEditFieldLeavesTheCursorAsItWas) {
  CursorOff();
  dev->Push(KEY_ENTER);
  std::string text = "ab";
  TextBox box = FieldBox();
  BoxEditField(box, text, 15);
  EXPECT_FALSE(dev->Cursor().visible);
  EXPECT_FALSE(CursorVisible());
}

TEST_F(EditorTest, BoxFieldEndsBeforeTheRightFrame) {
  // Write position 25 in a 30-wide box: columns 35..38 are the field, 39 the frame.
  WriteAt(39, BY, "\xBA");
  dev->Type("abcdef").Push(KEY_ENTER);
  std::string text;
  TextBox box = FieldBox();
  box.column = 25;
  BoxEditField(box, text, 20);
  EXPECT_EQ(text, "abcdef");
  EXPECT_EQ(ScreenText(35, BY, 5), "abcd\xBA");
  EXPECT_EQ(dev->TextAt(35, BY, 5), "cdef\xBA");  // the scrolled view while Enter was read
}

// --- the accepted characters, in both editors ---

struct CharSetCase {
  const char* name;
  std::string allowed;
  bool national;
  std::string lineResult;
  std::string boxResult;
};

TEST_F(EditorTest, AcceptedCharactersFollowTheSettings) {
  // Typed: 1 a . ä ß ° ~ (the last one 7Eh, the highest plain code)
  const std::vector<KeyCode> typed = {'1', 'a', '.', K_A_UMLAUT, K_SHARP_S, K_DEGREE, '~'};
  const CharSetCase cases[] = {
      {"everything printable", "", true, "1a.äß°~"_cp, "1a.äß~"_cp},
      {"no national characters", "", false, "1a.~", "1a.~"},
      {"only digits and the point", "0123456789.", true, "1.", "1."},
      {"an allowed umlaut", "1ä°"_cp, true, "1ä°"_cp, "1ä"_cp},
      {"an allowed umlaut without national characters", "1ä"_cp, false, "1", "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    editorState.allowedChars = c.allowed;
    editorState.acceptNational = c.national;

    for (KeyCode k : typed) dev->Push(k);
    dev->Push(KEY_ENTER);
    std::string line;
    MoveCursor(LX, LY);
    LineEdit(line, 20);
    EXPECT_EQ(line, c.lineResult);

    for (KeyCode k : typed) dev->Push(k);
    dev->Push(KEY_ENTER);
    std::string field;
    TextBox box = FieldBox();
    BoxEditField(box, field, 20);
    EXPECT_EQ(field, c.boxResult);
  }
  StartEditors();
  EXPECT_TRUE(editorState.allowedChars.empty());
  EXPECT_TRUE(editorState.acceptNational);
}

}  // namespace
}  // namespace brelkin
