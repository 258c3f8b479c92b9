#include "platform/console_font.h"

#include <zlib.h>

#include <unordered_map>

#include "platform/cp437.h"

namespace brelkin::platform {
namespace {

constexpr uint8_t PSF1_MAGIC0 = 0x36, PSF1_MAGIC1 = 0x04;
constexpr uint8_t PSF1_MODE512 = 0x01, PSF1_MODEHASTAB = 0x02;
constexpr uint16_t PSF1_SEPARATOR = 0xFFFF, PSF1_STARTSEQ = 0xFFFE;

// Glyphs for the few code page 437 characters the console font leaves out.
struct OwnGlyph {
  uint8_t code;
  Glyph glyph;
};
constexpr OwnGlyph OWN_GLYPHS[] = {
    {0x10, {0x80, 0xE0, 0xF8, 0xFE, 0xF8, 0xE0, 0x80, 0x00}},  // right-pointing triangle
    {0x11, {0x02, 0x0E, 0x3E, 0xFE, 0x3E, 0x0E, 0x02, 0x00}},  // left-pointing triangle
    {0x7F, {0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0x00}},  // house
    {0x9E, {0xF8, 0xCC, 0xCC, 0xFA, 0xC6, 0xCF, 0xC6, 0xC7}},  // peseta
    {0xA9, {0x00, 0x00, 0x00, 0xFC, 0xC0, 0xC0, 0x00, 0x00}},  // reversed not
    {0xEC, {0x00, 0x00, 0x7E, 0xDB, 0xDB, 0x7E, 0x00, 0x00}},  // infinity
    {0xEF, {0x78, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0x00}},  // intersection
    {0xF0, {0x00, 0xFC, 0x00, 0xFC, 0x00, 0xFC, 0x00, 0x00}},  // identical to
};

// Characters a console font may hold under a neighbouring code point instead.
struct Alias {
  char32_t wanted, alternative;
};
constexpr Alias ALIASES[] = {{U'►', U'▶'}, {U'◄', U'◀'}, {U'∙', U'·'}, {U'µ', U'μ'}, {U'ß', U'β'}};

constexpr Glyph HOLLOW_BOX = {0x00, 0x7E, 0x42, 0x42, 0x42, 0x42, 0x7E, 0x00};
constexpr Glyph BLANK = {};

// Fills what the font file did not give.
void FillGaps(ConsoleFont& font) {
  for (int c = 0; c < 256; ++c) {
    if (font.fromFile[c]) continue;
    font.glyphs[c] = (c == 0x00 || c == 0x20 || c == 0xFF) ? BLANK : HOLLOW_BOX;
  }
  for (const OwnGlyph& own : OWN_GLYPHS)
    if (!font.fromFile[own.code]) font.glyphs[own.code] = own.glyph;
}

ConsoleFont FallbackFont() {
  ConsoleFont font;
  FillGaps(font);
  return font;
}

}  // namespace

std::optional<ConsoleFont> ParsePsf1(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 4 || bytes[0] != PSF1_MAGIC0 || bytes[1] != PSF1_MAGIC1) return std::nullopt;
  const uint8_t mode = bytes[2];
  const std::size_t height = bytes[3];
  if (height != FONT_HEIGHT || !(mode & PSF1_MODEHASTAB)) return std::nullopt;
  const std::size_t count = (mode & PSF1_MODE512) ? 512 : 256;
  const std::size_t tableStart = 4 + count * height;
  if (bytes.size() < tableStart) return std::nullopt;

  // The Unicode table: for each glyph in turn its characters, each a 16-bit
  // little-endian value, ended by FFFFh; FFFEh starts combining sequences,
  // which a single code page 437 byte never needs.
  std::unordered_map<char32_t, std::size_t> glyphOf;
  std::size_t glyph = 0;
  bool inSequence = false;
  for (std::size_t i = tableStart; i + 1 < bytes.size() && glyph < count; i += 2) {
    const uint16_t u = static_cast<uint16_t>(bytes[i] | (bytes[i + 1] << 8));
    if (u == PSF1_SEPARATOR) {
      ++glyph;
      inSequence = false;
    } else if (u == PSF1_STARTSEQ) {
      inSequence = true;
    } else if (!inSequence) {
      glyphOf.emplace(u, glyph);
    }
  }

  ConsoleFont font;
  for (int c = 0; c < 256; ++c) {
    const char32_t u = Cp437ToUnicode(static_cast<unsigned char>(c));
    auto found = glyphOf.find(u);
    for (const Alias& alias : ALIASES)
      if (found == glyphOf.end() && alias.wanted == u) found = glyphOf.find(alias.alternative);
    if (found == glyphOf.end()) continue;
    const std::size_t start = 4 + found->second * height;
    for (std::size_t row = 0; row < height; ++row) font.glyphs[c][row] = bytes[start + row];
    font.fromFile[c] = true;
  }
  FillGaps(font);
  return font;
}

std::optional<std::vector<uint8_t>> ReadGzipFile(const std::string& path) {
  gzFile file = gzopen(path.c_str(), "rb");
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes;
  uint8_t buffer[16384];
  int n = 0;
  while ((n = gzread(file, buffer, sizeof buffer)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
  const bool failed = n < 0;
  gzclose(file);
  if (failed) return std::nullopt;
  return bytes;
}

const ConsoleFont& GraphicsFont() {
  static const ConsoleFont font = [] {
    if (auto bytes = ReadGzipFile(CONSOLE_FONT_PATH))
      if (auto parsed = ParsePsf1(*bytes)) return *parsed;
    return FallbackFont();
  }();
  return font;
}

}  // namespace brelkin::platform
