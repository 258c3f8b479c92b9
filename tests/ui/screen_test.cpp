#include "ui/screen.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "ui/screen_text.h"
#include "ui/scripted_device.h"

namespace brelkin {
namespace {

using test::AttrAt;
using test::ScreenText;

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { StartScreen(); }
};

TEST_F(ScreenTest, StartUpGivesBlankScreenDefaultColoursAndVisibleCursor) {
  EXPECT_EQ(ScreenText(1), std::string(80, ' '));
  EXPECT_EQ(AttrAt(80, 25), 0x07);
  const auto cursor = ScreenCursor();
  EXPECT_EQ(cursor.column, 1);
  EXPECT_EQ(cursor.row, 1);
  EXPECT_TRUE(cursor.visible);
  EXPECT_EQ(screenColours.boxTextColour, 14);
  EXPECT_EQ(screenColours.menuBackground, 5);
  EXPECT_EQ(screenColours.pulldownBackground, 7);
}

TEST_F(ScreenTest, WriteMovesCursorAndWrapsToNextRow) {
  WriteAt(78, 3, "abcde");
  EXPECT_EQ(ScreenText(3, 78, 3), "abc");
  EXPECT_EQ(ScreenText(4, 1, 3), "de ");
  int column = 0, row = 0;
  GetCursor(column, row);
  EXPECT_EQ(column, 3);
  EXPECT_EQ(row, 4);
}

TEST_F(ScreenTest, WriteStopsAtTheLastCellWithoutScrolling) {
  WriteAt(1, 1, "top");
  WriteAt(78, 25, "xyz12");
  EXPECT_EQ(ScreenText(25, 78, 3), "xyz");
  EXPECT_EQ(ScreenText(1, 1, 3), "top");
  EXPECT_EQ(ScreenText(24), std::string(80, ' '));
}

TEST_F(ScreenTest, MoveOffTheScreenIsIgnored) {
  MoveCursor(10, 5);
  MoveCursor(81, 5);
  MoveCursor(10, 0);
  MoveCursor(10, 26);
  const auto cursor = ScreenCursor();
  EXPECT_EQ(cursor.column, 10);
  EXPECT_EQ(cursor.row, 5);
}

TEST_F(ScreenTest, WriteAtOffTheScreenWritesNothing) {
  MoveCursor(10, 5);
  WriteAt(81, 5, "x");
  WriteAt(1, 26, "x");
  WriteInverseAt(0, 1, "x");
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(ScreenText(row), std::string(80, ' ')) << row;
  EXPECT_EQ(ScreenCursor().column, 10);
}

TEST_F(ScreenTest, WriteAtWithEmptyTextOnlyMovesTheCursor) {
  WriteAt(7, 9, "");
  EXPECT_EQ(ScreenCursor().column, 7);
  EXPECT_EQ(ScreenCursor().row, 9);
  EXPECT_EQ(ScreenText(9), std::string(80, ' '));
}

TEST_F(ScreenTest, BackgroundKeepsOnlyItsLowThreeBits) {
  struct Case {
    uint8_t fg, bg, attribute;
  };
  for (const Case& c : {Case{7, 0, 0x07}, Case{14, 1, 0x1E}, Case{1, 15, 0x71}, Case{0, 14, 0x60}, Case{15, 8, 0x0F}}) {
    SetColours(c.fg, c.bg);
    EXPECT_EQ(CurrentAttribute(), c.attribute) << int(c.fg) << " on " << int(c.bg);
  }
}

TEST_F(ScreenTest, WriteColouredLeavesTheColoursExchanged) {
  SetNormalColours();
  WriteAt(1, 2, "");
  WriteColoured("ab", 14, 1);
  EXPECT_EQ(AttrAt(1, 2), 0x1E);
  EXPECT_EQ(AttrAt(2, 2), 0x1E);
  // Afterwards blue on (yellow & 7 = brown).
  Write("c");
  EXPECT_EQ(AttrAt(3, 2), 0x61);
}

TEST_F(ScreenTest, WriteInverseSwapsForOneWriteOnly) {
  SetColours(1, 7);
  WriteInverseAt(5, 5, "in");
  Write("out");
  EXPECT_EQ(AttrAt(5, 5), 0x17);
  EXPECT_EQ(AttrAt(7, 5), 0x71);
  EXPECT_EQ(ScreenText(5, 5, 5), "inout");
}

TEST_F(ScreenTest, ClearScreenUsesNormalColoursAndHomesCursor) {
  screenColours.normalForeground = 14;
  screenColours.normalBackground = 1;
  WriteAt(40, 12, "text");
  ClearScreen();
  EXPECT_EQ(ScreenText(12), std::string(80, ' '));
  EXPECT_EQ(AttrAt(40, 12), 0x1E);
  EXPECT_EQ(ScreenCursor().column, 1);
  EXPECT_EQ(ScreenCursor().row, 1);
}

TEST_F(ScreenTest, CursorSwitchesAreIdempotent) {
  CursorOff();
  CursorOff();
  EXPECT_FALSE(CursorVisible());
  CursorOn();
  EXPECT_TRUE(CursorVisible());
  CursorOn();
  EXPECT_TRUE(ScreenCursor().visible);
}

TEST_F(ScreenTest, NewLineScrollsAtTheBottom) {
  WriteAt(1, 1, "first");
  WriteAt(1, 2, "second");
  WriteAt(1, 25, "last");
  NewLine();
  EXPECT_EQ(ScreenText(1, 1, 6), "second");
  EXPECT_EQ(ScreenText(24, 1, 4), "last");
  EXPECT_EQ(ScreenText(25), std::string(80, ' '));
  EXPECT_EQ(ScreenCursor().column, 1);
  EXPECT_EQ(ScreenCursor().row, 25);
  WriteAt(10, 3, "");
  NewLine();
  EXPECT_EQ(ScreenCursor().row, 4);
}

TEST_F(ScreenTest, SavedRegionIsPutBackExactly) {
  test::FillPattern();
  const platform::CellPage before = ScreenCells();
  TextBox area;
  area.left = 70;
  area.top = 20;
  area.width = 11;
  area.height = 6;
  SaveRegion(area);
  ASSERT_EQ(area.savedSize, 11 * 6 * 2);
  ClearScreen();
  RestoreRegion(area);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      const bool inside = c >= 70 && r >= 20;
      const platform::Cell expected = inside ? before[(r - 1) * 80 + c - 1] : platform::Cell{' ', 0x07};
      ASSERT_EQ(ScreenCells()[(r - 1) * 80 + c - 1], expected) << c << "," << r;
    }
  }
  // The block stays for another restore.
  EXPECT_FALSE(area.savedCells.empty());
}

TEST_F(ScreenTest, RegionRestoredOneRowHigherMovesTheCells) {
  WriteAt(3, 4, "lower");
  TextBox area;
  area.left = 3;
  area.top = 4;
  area.width = 5;
  area.height = 1;
  SaveRegion(area);
  --area.top;
  RestoreRegion(area);
  EXPECT_EQ(ScreenText(3, 3, 5), "lower");
}

TEST_F(ScreenTest, LargeEnoughBlockIsReusedAndSmallOneReplaced) {
  TextBox area;
  area.left = 1;
  area.top = 1;
  area.width = 10;
  area.height = 3;
  SaveRegion(area);
  EXPECT_EQ(area.savedSize, 60);
  area.width = 5;
  SaveRegion(area);
  EXPECT_EQ(area.savedSize, 60);
  area.width = 20;
  SaveRegion(area);
  EXPECT_EQ(area.savedSize, 120);
}

TEST_F(ScreenTest, NothingIsSavedWhenMemoryIsShort) {
  textScreen.largestFreeBlock = 59;
  TextBox area;
  area.width = 10;
  area.height = 3;
  SaveRegion(area);
  EXPECT_TRUE(area.savedCells.empty());
  textScreen.largestFreeBlock = 60;
  SaveRegion(area);
  EXPECT_FALSE(area.savedCells.empty());
}

TEST_F(ScreenTest, RegionsReachingOffTheScreenAreClipped) {
  WriteAt(79, 25, "xy");
  TextBox area;
  area.left = 79;
  area.top = 24;
  area.width = 10;
  area.height = 5;
  SaveRegion(area);
  ClearScreen();
  RestoreRegion(area);
  EXPECT_EQ(ScreenText(25, 79, 2), "xy");
}

TEST_F(ScreenTest, FlushScreenShowsCellsAndCursor) {
  test::ScriptedDeviceScope dev;
  WriteAt(10, 3, "Mira");
  CursorOff();
  FlushScreen();
  EXPECT_EQ(dev->ShowCount(), 1);
  EXPECT_EQ(dev->TextAt(10, 3, 4), "Mira");
  EXPECT_EQ(dev->Cursor().column, 14);
  EXPECT_EQ(dev->Cursor().row, 3);
  EXPECT_FALSE(dev->Cursor().visible);
}

TEST_F(ScreenTest, GermanTextIsWrittenAsCodePage437Bytes) {
  WriteAt(1, 1, "Beobachtung ändern"_cp);
  EXPECT_EQ(CellAt(13, 1).character, 0x84);
  EXPECT_EQ(ScreenText(1, 1, 18), "Beobachtung ändern");
}

}  // namespace
}  // namespace brelkin
