#include "ui/box.h"

#include <gtest/gtest.h>

#include "platform/cp437.h"
#include "ui/screen_text.h"

namespace brelkin {
namespace {

using test::AttrAt;
using test::ScreenText;
using test::SpanHasAttr;

class BoxTest : public ::testing::Test {
 protected:
  void SetUp() override { StartScreen(); }
};

TEST_F(BoxTest, CentredBoxPlacement) {
  struct Case {
    int width, height, left, top;
  };
  for (const Case& c : {Case{40, 14, 21, 6}, Case{28, 4, 27, 11}, Case{40, 5, 21, 10}, Case{32, 9, 25, 8},
                        Case{1, 0, 40, 12}, Case{80, 24, 1, 1}}) {
    TextBox box;
    InitCentredBox(box, c.width, c.height, "", false);
    EXPECT_EQ(box.left, c.left) << c.width << "x" << c.height;
    EXPECT_EQ(box.top, c.top) << c.width << "x" << c.height;
    EXPECT_GE(box.width, 2);
    EXPECT_GE(box.height, 2);
  }
}

TEST_F(BoxTest, InitTakesTheDialogColoursAndDrawsNothing) {
  screenColours.boxTextColour = 2;
  TextBox box;
  InitBox(box, 5, 5, 10, 5, "T", false);
  EXPECT_EQ(box.textColour, 2);
  EXPECT_EQ(box.frameColour, 15);
  EXPECT_EQ(box.background, 1);
  EXPECT_EQ(ScreenText(5), std::string(80, ' '));
}

TEST_F(BoxTest, TitleIsCutOrDroppedByBoxSize) {
  struct Case {
    int width, height;
    bool separator;
    bool shown;
    std::size_t length;
  };
  const std::string title(60, 'T');
  for (const Case& c : {Case{40, 10, false, true, 38}, Case{40, 4, true, false, 0}, Case{40, 5, true, true, 38},
                        Case{10, 3, false, true, 8}, Case{10, 2, false, false, 0}, Case{80, 24, false, true, 60}}) {
    TextBox box;
    InitBox(box, 1, 1, c.width, c.height, title, c.separator);
    EXPECT_EQ(box.hasTitle, c.shown) << c.width << "x" << c.height;
    EXPECT_EQ(box.title.size(), c.length) << c.width << "x" << c.height;
  }
  TextBox wide;
  InitBox(wide, 1, 1, 90, 10, std::string(85, 'x'), false);
  EXPECT_EQ(wide.title.size(), 78u);
}

TEST_F(BoxTest, BoxWithSeparatedTitleIsDrawnWithDoubleFrame) {
  TextBox box;
  InitBox(box, 3, 2, 12, 6, "Titel", true);
  OpenBox(box);
  EXPECT_EQ(ScreenText(2, 1, 16), "  ╔══════════╗  ");
  EXPECT_EQ(ScreenText(3, 1, 16), "  ║  Titel   ║  ");
  EXPECT_EQ(ScreenText(4, 1, 16), "  ╟──────────╢  ");
  EXPECT_EQ(ScreenText(5, 1, 16), "  ║          ║  ");
  EXPECT_EQ(ScreenText(6, 1, 16), "  ║          ║  ");
  EXPECT_EQ(ScreenText(7, 1, 16), "  ╚══════════╝  ");
  EXPECT_EQ(box.line, 3);
  EXPECT_EQ(box.column, 1);
  // White frame and title on blue; the blink bit is never set.
  for (int row = 2; row <= 7; ++row) EXPECT_TRUE(SpanHasAttr(3, row, 12, 0x1F)) << row;
  BoxWrite(box, "Text");
  EXPECT_EQ(ScreenText(5, 4, 4), "Text");
  EXPECT_TRUE(SpanHasAttr(4, 5, 4, 0x1E));
}

TEST_F(BoxTest, PlainTitleStandsOverTheTopFrame) {
  TextBox box;
  InitBox(box, 1, 1, 20, 5, "Warnung!", false);
  SetBoxColours(box, 1, 0, 7);
  OpenBox(box);
  EXPECT_EQ(ScreenText(1, 1, 20), "╔═════Warnung!═════╗");
  EXPECT_EQ(ScreenText(2, 1, 20), "║                  ║");
  EXPECT_EQ(ScreenText(5, 1, 20), "╚══════════════════╝");
  EXPECT_EQ(box.line, 1);
  EXPECT_TRUE(SpanHasAttr(1, 1, 20, 0x70));
  BoxWrite(box, "x");
  EXPECT_EQ(AttrAt(2, 2), 0x71);
}

TEST_F(BoxTest, BoxBelowRow24IsShortened) {
  test::FillPattern();
  const platform::Cell bottomLeft = CellAt(5, 25);
  TextBox box;
  InitBox(box, 5, 20, 10, 10, "", false);
  OpenBox(box);
  EXPECT_EQ(box.height, 5);
  EXPECT_EQ(ScreenText(20, 5, 10), "╔════════╗");
  EXPECT_EQ(ScreenText(24, 5, 10), "╚════════╝");
  EXPECT_EQ(CellAt(5, 25), bottomLeft);
}

TEST_F(BoxTest, ClosingRestoresWhatWasCovered) {
  test::FillPattern();
  const platform::CellPage before = ScreenCells();
  TextBox outer, inner;
  InitCentredBox(outer, 40, 14, "Außen"_cp, true);
  OpenBox(outer);
  BoxWriteLine(outer, "eine Zeile");
  const platform::CellPage withOuter = ScreenCells();
  InitCentredBox(inner, 28, 4, "", false);
  OpenBox(inner);
  BoxWrite(inner, "innen");
  CloseBox(inner);
  EXPECT_EQ(ScreenCells(), withOuter);
  CloseBox(outer);
  EXPECT_EQ(ScreenCells(), before);
  EXPECT_TRUE(outer.savedCells.empty());
  // A second close has nothing left to put back.
  WriteAt(21, 6, "x");
  CloseBox(outer);
  EXPECT_EQ(ScreenText(6, 21, 1), "x");
}

TEST_F(BoxTest, WithoutMemoryTheBoxWorksButStaysOnScreen) {
  textScreen.largestFreeBlock = 0;
  TextBox box;
  InitCentredBox(box, 20, 5, "", false);
  OpenBox(box);
  BoxWriteLine(box, "noch da");
  CloseBox(box);
  EXPECT_EQ(ScreenText(10, 31, 20), "╔══════════════════╗");
  EXPECT_EQ(ScreenText(11, 32, 7), "noch da");
}

TEST_F(BoxTest, BoxesOffTheScreenDoNoHarm) {
  test::FillPattern();
  const platform::CellPage before = ScreenCells();
  for (const auto& [left, top] : {std::pair{5, 30}, std::pair{90, 5}, std::pair{-20, -5}}) {
    TextBox box;
    InitBox(box, left, top, 20, 6, "Titel", true);
    OpenBox(box);
    BoxWriteLine(box, "Text");
    BoxWriteAt(box, 1, 2, "mehr Text");
    ClearBox(box);
    CloseBox(box);
    EXPECT_EQ(ScreenCells(), before) << left << "," << top;
  }
}

TEST_F(BoxTest, BoxWriteIsCutAtTheRightFrame) {
  TextBox box;
  InitBox(box, 1, 1, 10, 4, "", false);
  OpenBox(box);
  BoxWrite(box, "abcdefghijk");
  EXPECT_EQ(ScreenText(2, 1, 10), "║abcdefgh║");
  EXPECT_EQ(box.column, 9);
  BoxWrite(box, "z");
  EXPECT_EQ(ScreenText(2, 1, 10), "║abcdefgh║");
}

TEST_F(BoxTest, BoxWriteLineOnTheLastLineScrollsAtOnce) {
  TextBox box;
  InitBox(box, 1, 1, 10, 4, "", false);
  OpenBox(box);
  BoxWriteLine(box, "one");
  EXPECT_EQ(box.line, 2);
  EXPECT_EQ(ScreenText(2, 1, 10), "║one     ║");
  BoxWriteLine(box, "two");
  EXPECT_EQ(box.line, 2);
  EXPECT_EQ(ScreenText(1, 1, 10), "╔════════╗");
  EXPECT_EQ(ScreenText(2, 1, 10), "║two     ║");
  EXPECT_EQ(ScreenText(3, 1, 10), "║        ║");
  EXPECT_EQ(ScreenText(4, 1, 10), "╚════════╝");
}

TEST_F(BoxTest, BoxWriteAfterBoxWriteLineDoesNotScroll) {
  TextBox box;
  InitBox(box, 1, 1, 10, 4, "", false);
  OpenBox(box);
  BoxWriteLine(box, "one");
  BoxWrite(box, "two");
  EXPECT_EQ(ScreenText(2, 1, 10), "║one     ║");
  EXPECT_EQ(ScreenText(3, 1, 10), "║two     ║");
}

TEST_F(BoxTest, BoxWriteLineWrapsByCharacters) {
  TextBox box;
  InitCentredBox(box, 40, 14, "", false);
  OpenBox(box);
  const std::string text = "Dies ist ein langer Text, der nicht in eine Zeile";  // 49
  BoxWriteLine(box, text + "!");
  EXPECT_EQ(ScreenText(7, 22, 38), text.substr(0, 38));
  EXPECT_EQ(ScreenText(8, 22, 13), text.substr(38) + "! ");
  EXPECT_EQ(box.line, 3);
  EXPECT_EQ(box.column, 1);
}

TEST_F(BoxTest, ScrollingKeepsTheTitleRows) {
  TextBox box;
  InitBox(box, 1, 1, 12, 7, "Fortschritt", true);
  OpenBox(box);
  for (const char* line : {"Zeile 1", "Zeile 2", "Zeile 3", "Zeile 4"}) BoxWriteLine(box, line);
  EXPECT_EQ(ScreenText(1, 1, 12), "╔══════════╗");
  EXPECT_EQ(ScreenText(2, 1, 12), "║Fortschrit║");
  EXPECT_EQ(ScreenText(3, 1, 12), "╟──────────╢");
  EXPECT_EQ(ScreenText(4, 1, 12), "║Zeile 3   ║");
  EXPECT_EQ(ScreenText(5, 1, 12), "║Zeile 4   ║");
  EXPECT_EQ(ScreenText(6, 1, 12), "║          ║");
  EXPECT_EQ(ScreenText(7, 1, 12), "╚══════════╝");
  EXPECT_EQ(box.line, 5);
}

TEST_F(BoxTest, WrappedTextScrollsLineByLine) {
  TextBox box;
  InitBox(box, 1, 1, 10, 5, "", false);  // three text lines of eight
  OpenBox(box);
  BoxWriteLine(box, "AAAAAAAABBBBBBBBCCCCCCCCDD");
  EXPECT_EQ(ScreenText(2, 1, 10), "║CCCCCCCC║");
  EXPECT_EQ(ScreenText(3, 1, 10), "║DD      ║");
  EXPECT_EQ(ScreenText(4, 1, 10), "║        ║");
  EXPECT_EQ(box.line, 3);
}

TEST_F(BoxTest, EmptyBoxWriteLineStillMovesToTheNextLine) {
  TextBox box;
  InitBox(box, 1, 1, 10, 5, "", false);
  OpenBox(box);
  BoxWriteLine(box, "");
  BoxWriteLine(box, "x");
  EXPECT_EQ(ScreenText(3, 1, 10), "║x       ║");
}

TEST_F(BoxTest, BoxWriteLineNeverTouchesTheFrameOfTinyBoxes) {
  // One text line only, and a box without any interior column: the write
  // stays inside (or writes nothing) and the loop ends.
  TextBox one;
  InitBox(one, 1, 1, 10, 3, "", false);
  OpenBox(one);
  BoxWriteLine(one, "erste");
  BoxWriteLine(one, "zweite");
  EXPECT_EQ(ScreenText(1, 1, 10), "╔════════╗");
  EXPECT_EQ(ScreenText(3, 1, 10), "╚════════╝");
  EXPECT_EQ(one.line, 1);
  TextBox narrow;
  InitBox(narrow, 20, 1, 2, 4, "", false);
  OpenBox(narrow);
  BoxWriteLine(narrow, "text");
  EXPECT_EQ(ScreenText(2, 20, 2), "║║");
}

TEST_F(BoxTest, BoxWriteAtCountsLinesBelowASeparatedTitle) {
  TextBox box;
  InitCentredBox(box, 40, 14, "Einstellungen", true);
  OpenBox(box);
  BoxWriteAt(box, 14, 6, "");
  EXPECT_EQ(ScreenCursor().column, box.left + 14);
  EXPECT_EQ(ScreenCursor().row, box.top + 8);
  EXPECT_EQ(box.line, 8);
  BoxWriteAt(box, 1, 1, "Name:");
  EXPECT_EQ(ScreenText(box.top + 3, box.left + 1, 5), "Name:");

  TextBox plain;
  InitBox(plain, 1, 1, 20, 6, "", false);
  OpenBox(plain);
  BoxWriteAt(plain, 3, 2, "ab");
  EXPECT_EQ(ScreenText(3, 4, 2), "ab");
  EXPECT_EQ(plain.column, 5);
}

TEST_F(BoxTest, ClearBoxBlanksTheTextAndKeepsTheTitle) {
  TextBox box;
  InitBox(box, 1, 1, 14, 6, "Import", true);
  OpenBox(box);
  BoxWriteAt(box, 2, 1, "alt");
  BoxWriteAt(box, 2, 2, "alt");
  ClearBox(box);
  EXPECT_EQ(ScreenText(2, 1, 14), "║   Import   ║");
  EXPECT_EQ(ScreenText(3, 1, 14), "╟────────────╢");
  EXPECT_EQ(ScreenText(4, 1, 14), "║            ║");
  EXPECT_EQ(ScreenText(5, 1, 14), "║            ║");
  EXPECT_EQ(box.line, 3);
  EXPECT_EQ(box.column, 1);
  BoxWriteLine(box, "neu");
  EXPECT_EQ(ScreenText(4, 2, 3), "neu");
}

}  // namespace
}  // namespace brelkin
