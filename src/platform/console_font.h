// The 8 x 8 text font of the graphics screen: the VGA console font of the
// system (a gzip-packed PSF version 1 file with a Unicode table), read with
// zlib and arranged by code page 437. A code the font has no glyph for is
// drawn from a small table of our own; without a font file every glyph is a
// hollow box, so that text stays visible as boxes of the right size.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brelkin::platform {

constexpr int FONT_WIDTH = 8;
constexpr int FONT_HEIGHT = 8;

// One glyph: a byte per row from the top, bit 7 the leftmost pixel.
using Glyph = std::array<uint8_t, FONT_HEIGHT>;

struct ConsoleFont {
  std::array<Glyph, 256> glyphs{};  // by code page 437 code
  std::array<bool, 256> fromFile{};  // the glyph came from the font file
};

constexpr const char* CONSOLE_FONT_PATH = "/usr/share/consolefonts/Uni2-VGA8.psf.gz";

// The font of a PSF1 file's bytes (already unpacked); nothing when they are
// not an 8-pixel-high PSF1 font with a Unicode table.
std::optional<ConsoleFont> ParsePsf1(const std::vector<uint8_t>& bytes);

// A gzip file unpacked (a plain file passes through); nothing when it cannot
// be read.
std::optional<std::vector<uint8_t>> ReadGzipFile(const std::string& path);

// The font of the graphics screen, read once from CONSOLE_FONT_PATH.
const ConsoleFont& GraphicsFont();

}  // namespace brelkin::platform
