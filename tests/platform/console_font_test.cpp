#include "platform/console_font.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/cp437.h"

namespace brelkin::platform {
namespace {

// A PSF1 font of 256 glyphs, glyph g filled with the byte g; `table` is the
// Unicode table as 16-bit values.
std::vector<uint8_t> SmallFont(const std::vector<uint16_t>& table) {
  std::vector<uint8_t> bytes = {0x36, 0x04, 0x02, 0x08};
  for (int g = 0; g < 256; ++g)
    for (int row = 0; row < 8; ++row) bytes.push_back(static_cast<uint8_t>(g));
  for (uint16_t u : table) {
    bytes.push_back(static_cast<uint8_t>(u & 0xFF));
    bytes.push_back(static_cast<uint8_t>(u >> 8));
  }
  return bytes;
}

TEST(ConsoleFont, GlyphsAreFoundThroughTheUnicodeTable) {
  // Glyph 0: nothing; glyph 1: "A" and "Ä"; glyph 2: "ä" and the combining
  // sequence "a" + diaeresis; glyph 3: "◀", which stands in for code 11h.
  const auto font = ParsePsf1(SmallFont({0xFFFF, 'A', 0xC4, 0xFFFF, 0xE4, 0xFFFE, 'a', 0x308, 0xFFFF,
                                         0x25C0, 0xFFFF}));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->glyphs['A'][0], 1);
  EXPECT_EQ(font->glyphs[0x8E][7], 1);  // Ä
  EXPECT_TRUE(font->fromFile[0x8E]);
  EXPECT_EQ(font->glyphs[0x84][0], 2);
  EXPECT_FALSE(font->fromFile['a']);  // only inside a sequence
  EXPECT_EQ(font->glyphs[0x11][0], 3);
  // Not in the font: our own glyph for the code page's infinity sign, a
  // hollow box for anything else, a blank for the blanks.
  EXPECT_EQ(font->glyphs[0xEC], (Glyph{0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}));
  EXPECT_EQ(font->glyphs['B'], (Glyph{0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00}));
  EXPECT_EQ(font->glyphs[' '], Glyph{});
}

TEST(ConsoleFont, OtherFilesAreRefused) {
  EXPECT_FALSE(ParsePsf1({}));
  EXPECT_FALSE(ParsePsf1({0x72, 0xB5, 0x4A, 0x86}));  // PSF2
  std::vector<uint8_t> tall = SmallFont({0xFFFF});
  tall[3] = 16;  // an 8 x 16 font
  EXPECT_FALSE(ParsePsf1(tall));
  std::vector<uint8_t> noTable = SmallFont({});
  noTable[2] = 0;
  EXPECT_FALSE(ParsePsf1(noTable));
  const std::vector<uint8_t> whole = SmallFont({});
  EXPECT_FALSE(ParsePsf1(std::vector<uint8_t>(whole.begin(), whole.begin() + 100)));
  EXPECT_FALSE(ReadGzipFile("/nonexistent/font.psf.gz"));
}

TEST(ConsoleFont, TheSystemFontCoversCodePage437) {
  const ConsoleFont& font = GraphicsFont();
  if (!font.fromFile['A']) GTEST_SKIP() << CONSOLE_FONT_PATH << " is not installed";
  int fromFile = 0;
  for (bool b : font.fromFile) fromFile += b;
  EXPECT_GE(fromFile, 250);
  EXPECT_EQ(font.glyphs['T'], (Glyph{0x7E, 0x7E, 0x5A, 0x18, 0x18, 0x18, 0x3C, 0x00}));
  EXPECT_EQ(font.glyphs[0x84], (Glyph{0xC6, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x76, 0x00}));  // ä
  for (int c : {0x9E, 0xA9, 0xEC, 0xEF, 0xF0}) EXPECT_NE(font.glyphs[c], Glyph{}) << c;
}

}  // namespace
}  // namespace brelkin::platform
