#include "platform/screen_painter.h"

#include <gtest/gtest.h>

#include <string>

namespace brelkin::platform {
namespace {

CellPage Blank() {
  CellPage page;
  for (Cell& c : page) c = {' ', 0x07};
  return page;
}

TEST(ScreenPainter, PcColoursBecomeAnsiColours) {
  // PC: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 grey.
  const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(DosToAnsi(c), ansi[c & 7]) << c;

  const TerminalCaps sixteen{true}, eight{false};
  EXPECT_EQ(AttributeSgr(0x07, sixteen), "\x1b[0;37;40m");  // plain screen
  EXPECT_EQ(AttributeSgr(0x1E, sixteen), "\x1b[0;93;44m");  // box text: yellow on blue
  EXPECT_EQ(AttributeSgr(0x1F, sixteen), "\x1b[0;97;44m");  // box frame: white on blue
  EXPECT_EQ(AttributeSgr(0x40, sixteen), "\x1b[0;30;41m");  // menu bar: black on red
  EXPECT_EQ(AttributeSgr(0x71, sixteen), "\x1b[0;34;47m");  // pull-down: blue on grey
  EXPECT_EQ(AttributeSgr(0x08, sixteen), "\x1b[0;90;40m");  // dark grey
  EXPECT_EQ(AttributeSgr(0x1E, eight), "\x1b[0;1;33;44m");
  EXPECT_EQ(AttributeSgr(0xCF, sixteen), "\x1b[0;97;41;5m");  // blink bit
}

TEST(ScreenPainter, FirstPaintSendsEverythingThenOnlyChanges) {
  ScreenPainter painter;
  CellPage page = Blank();
  const std::string first = painter.Paint(page, {1, 1, true});
  EXPECT_NE(first.find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(first.find("\x1b[0;37;40m"), first.rfind("\x1b[0;37;40m"));  // one colour change for all
  EXPECT_NE(first.find("\x1b[25;1H" + std::string(80, ' ')), std::string::npos);

  EXPECT_EQ(painter.Paint(page, {1, 1, true}), "");  // nothing changed, nothing sent

  page[2 * 80 + 9] = {0x84, 0x1E};  // ä at column 10, row 3
  page[2 * 80 + 10] = {0xC9, 0x1E};  // ╔ right after it
  page[24 * 80 + 79] = {'Z', 0x07};  // the last cell
  EXPECT_EQ(painter.Paint(page, {5, 7, true}),
            "\x1b[?25l"
            "\x1b[3;10H\x1b[0;93;44mä╔"
            "\x1b[25;80H\x1b[0;37;40mZ"
            "\x1b[0m\x1b[7;5H\x1b[?25h");
}

TEST(ScreenPainter, CursorMovesAndVisibilityAlone) {
  ScreenPainter painter;
  const CellPage page = Blank();
  painter.Paint(page, {1, 1, true});
  EXPECT_EQ(painter.Paint(page, {10, 2, true}), "\x1b[2;10H");
  EXPECT_EQ(painter.Paint(page, {10, 2, false}), "\x1b[?25l");
  EXPECT_EQ(painter.Paint(page, {99, 0, false}), "\x1b[1;80H");  // kept on the screen

  painter.Invalidate();  // after a resize everything goes out again
  EXPECT_NE(painter.Paint(page, {1, 1, false}).find("\x1b[2J"), std::string::npos);
}

TEST(ScreenPainter, OnASmallerTerminalOnlyWhatFitsIsSent) {
  ScreenPainter painter;
  painter.SetVisibleArea(80, 24);
  CellPage page = Blank();
  page[23 * 80 + 0] = {'A', 0x07};   // row 24: on the terminal
  page[24 * 80 + 0] = {'B', 0x07};   // row 25: would overwrite row 24
  const std::string first = painter.Paint(page, {1, 25, true});
  EXPECT_NE(first.find("\x1b[24;1HA"), std::string::npos);
  EXPECT_EQ(first.find("\x1b[25;"), std::string::npos);
  EXPECT_EQ(first.find('B'), std::string::npos);
  EXPECT_TRUE(first.ends_with("\x1b[24;1H\x1b[?25h")) << first.substr(first.size() - 20);  // the cursor kept inside

  painter.Invalidate();
  painter.SetVisibleArea(40, 10);
  page[0 * 80 + 40] = {'C', 0x07};  // column 41: beyond the right edge
  const std::string narrow = painter.Paint(page, {60, 5, false});
  EXPECT_EQ(narrow.find('C'), std::string::npos);
  EXPECT_EQ(narrow.find("\x1b[11;"), std::string::npos);
  EXPECT_NE(narrow.find("\x1b[5;40H"), std::string::npos);
}

TEST(ScreenPainter, GlyphsOfControlCodes) {
  ScreenPainter painter;
  CellPage page = Blank();
  painter.Paint(page, {1, 1, true});
  page[0] = {0x01, 0x07};
  page[1] = {0x00, 0x07};
  page[2] = {0x10, 0x07};
  EXPECT_EQ(painter.Paint(page, {1, 1, true}), "\x1b[?25l\x1b[1;1H\x1b[0;37;40m☺ ►\x1b[0m\x1b[1;1H\x1b[?25h");
}

}  // namespace
}  // namespace brelkin::platform
