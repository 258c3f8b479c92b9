#include "platform/terminal_picture.h"

#include <gtest/gtest.h>

#include <string>

namespace brelkin::platform {
namespace {

Framebuffer SampleChart() {
  Framebuffer fb;
  fb.MoveTo(45, 5);
  fb.LineTo(45, 459);
  fb.LineTo(634, 459);
  fb.Circle(320, 200, 2);
  fb.SetColour(14);
  fb.OutTextXY(200, 5, "Verlauf");
  return fb;
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST(TerminalPicture, KittyIsOneTransmissionInChunksPlacedOverTheCells) {
  const std::vector<std::string> out = TerminalPicture(SampleChart(), TerminalPictureMode::Kitty, {80, 25, 8, 19, false});
  ASSERT_EQ(out.size(), 1u);
  const std::string& k = out[0];
  // The first chunk says what comes: transmit and show (a=T), 32-bit RGBA,
  // the picture's pixel size and the cells it covers; more chunks follow (m=1).
  ASSERT_EQ(k.rfind("\x1b_Ga=T,f=32,", 0), 0u) << k.substr(0, 40);
  const std::string head = k.substr(0, k.find(';'));
  EXPECT_NE(head.find("s=640,v=475"), std::string::npos) << head;
  EXPECT_NE(head.find("c=80,r=25"), std::string::npos) << head;
  EXPECT_TRUE(EndsWith(k, "\x1b_Gm=0\x1b\\"));
  // Every chunk is an APC sequence of base64 characters.
  std::size_t chunks = 0;
  for (std::size_t at = 0; at < k.size(); ++chunks) {
    ASSERT_EQ(k.compare(at, 3, "\x1b_G"), 0) << at;
    const std::size_t end = k.find("\x1b\\", at);
    ASSERT_NE(end, std::string::npos);
    const std::size_t semicolon = k.find(';', at);
    if (semicolon < end) {
      for (std::size_t i = semicolon + 1; i < end; ++i)
        ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(k[i])) || k[i] == '+' || k[i] == '/' || k[i] == '=');
    }
    at = end + 2;
  }
  EXPECT_GT(chunks, 2u);
}

TEST(TerminalPicture, SixelIsOneDeviceControlStringOfSixelData) {
  const std::vector<std::string> out = TerminalPicture(SampleChart(), TerminalPictureMode::Sixel, {80, 24, 8, 20, false});
  ASSERT_EQ(out.size(), 1u);
  const std::string& s = out[0];
  ASSERT_EQ(s.rfind("\x1bP", 0), 0u);
  const std::size_t q = s.find('q');
  ASSERT_NE(q, std::string::npos);
  EXPECT_EQ(s.compare(q + 1, 15, "\"1;1;640;480#0;"), 0) << s.substr(q, 30);  // raster size, then colours
  EXPECT_TRUE(EndsWith(s, "\x1b\\"));
  // Inside: colour registers (#), repeats (!), band ends (-) and sixel characters.
  for (std::size_t i = q + 1; i + 2 < s.size(); ++i) {
    const char c = s[i];
    ASSERT_TRUE((c >= '?' && c <= '~') || (c >= '0' && c <= '9') || c == '#' || c == '!' || c == '-' || c == '$' ||
                c == ';' || c == '"')
        << "byte " << i << ": " << int{c};
  }
  EXPECT_NE(s.find('-'), std::string::npos);
}

TEST(TerminalPicture, SymbolsAreOneLineOfBrailleCellsPerRow) {
  const std::vector<std::string> rows = TerminalPicture(SampleChart(), TerminalPictureMode::Symbols, {80, 24, 8, 20, false});
  ASSERT_EQ(rows.size(), 24u);
  for (const std::string& row : rows) {
    EXPECT_EQ(row.find('\n'), std::string::npos);
    EXPECT_TRUE(EndsWith(row, "\x1b[0m"));
    // 80 cells: every cell a braille pattern (U+2800..U+28FF, three bytes) or a blank.
    std::size_t cells = 0;
    for (std::size_t i = 0; i < row.size();) {
      if (row[i] == '\x1b') {
        i = row.find('m', i) + 1;
      } else if (static_cast<unsigned char>(row[i]) == 0xE2 && (static_cast<unsigned char>(row[i + 1]) & 0xFC) == 0xA0) {
        ++cells;
        i += 3;
      } else {
        EXPECT_EQ(row[i], ' ');
        ++cells;
        ++i;
      }
    }
    EXPECT_EQ(cells, 80u);
  }
  // The vertical axis at x = 45 shows in column 45 * 80 / 640 = 5 of a middle row.
  const std::string& middle = rows[12];
  EXPECT_NE(middle.find("\xe2\xa0"), std::string::npos);
  EXPECT_NE(middle.find("\xe2\xa1"), std::string::npos) << "no ink in a middle row";
}

TEST(TerminalPicture, ThickeningSpreadsInkTwoPixelsEachWay) {
  Framebuffer fb;
  fb.PutPixel(100, 100, 4);
  fb.PutPixel(101, 100, 15);
  fb.PutPixel(0, 0, 2);
  const std::vector<uint8_t> thick = ThickenedInk(fb.Pixels());
  auto at = [&](int x, int y) { return thick[static_cast<std::size_t>(y) * GRAPHICS_WIDTH + x]; };
  EXPECT_EQ(at(98, 98), 4);
  EXPECT_EQ(at(97, 100), 0);
  EXPECT_EQ(at(99, 102), 15);  // the larger colour number wins where both reach
  EXPECT_EQ(at(103, 100), 15);
  EXPECT_EQ(at(104, 100), 0);
  EXPECT_EQ(at(100, 103), 0);
  EXPECT_EQ(at(2, 2), 2);  // at the screen's edge
  EXPECT_EQ(at(3, 0), 0);
}

TEST(TerminalPicture, AnswersToTheGraphicsQuery) {
  struct Case {
    std::string input;
    bool kitty, sixel, complete;
    std::string left;  // what stays as typed input
  };
  const Case cases[] = {
      {"\x1b_Gi=31;OK\x1b\\\x1b[?62;4;22c", true, true, true, ""},
      {"\x1b[?62;22;4c", false, true, true, ""},
      {"\x1b[?1;2c", false, false, true, ""},
      {"\x1b[?64;1;2;6;9;15;18;21;22c", false, false, true, ""},
      {"\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[?62;c", false, false, true, ""},
      {"x\x1b_Gi=31;OK\x1b\\y\x1b[?6c", true, false, true, "xy"},  // keys typed meanwhile
      {"\x1b_Gi=31;OK\x1b\\", true, false, false, ""},           // the attributes still to come
      {"\x1b[?62;4", false, false, false, "\x1b[?62;4"},         // not all there yet
      {"\x1b[?41;4c", false, true, true, ""},
      {"\x1b[?14;2c", false, false, true, ""},  // 14 is not 4
  };
  for (const Case& c : cases) {
    std::string input = c.input;
    TerminalGraphicsAnswers answers;
    EXPECT_EQ(TakeGraphicsAnswers(input, answers), c.complete) << c.input.substr(1);
    EXPECT_EQ(answers.kitty, c.kitty) << c.input.substr(1);
    EXPECT_EQ(answers.sixel, c.sixel) << c.input.substr(1);
    EXPECT_EQ(input, c.left) << c.input.substr(1);
  }
  // An answer split over two reads.
  std::string input = "\x1b[?62;";
  TerminalGraphicsAnswers answers;
  EXPECT_FALSE(TakeGraphicsAnswers(input, answers));
  input += "4c";
  EXPECT_TRUE(TakeGraphicsAnswers(input, answers));
  EXPECT_TRUE(answers.sixel);
  EXPECT_EQ(std::string(GRAPHICS_QUERY).substr(std::string(GRAPHICS_QUERY).size() - 3), "\x1b[c");
}

}  // namespace
}  // namespace brelkin::platform
