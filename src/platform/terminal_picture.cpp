#include "platform/terminal_picture.h"

#include <chafa.h>

#include <algorithm>
#include <memory>

namespace brelkin::platform {
namespace {

// Small owning handles for chafa's reference-counted objects.
template <typename T, void (*Unref)(T*)>
struct Unreffer {
  void operator()(T* p) const {
    if (p) Unref(p);
  }
};
using CanvasConfigHandle = std::unique_ptr<ChafaCanvasConfig, Unreffer<ChafaCanvasConfig, chafa_canvas_config_unref>>;
using CanvasHandle = std::unique_ptr<ChafaCanvas, Unreffer<ChafaCanvas, chafa_canvas_unref>>;
using SymbolMapHandle = std::unique_ptr<ChafaSymbolMap, Unreffer<ChafaSymbolMap, chafa_symbol_map_unref>>;
using TermInfoHandle = std::unique_ptr<ChafaTermInfo, Unreffer<ChafaTermInfo, chafa_term_info_unref>>;
struct GStringFree {
  void operator()(GString* s) const {
    if (s) g_string_free(s, TRUE);
  }
};
using GStringHandle = std::unique_ptr<GString, GStringFree>;

constexpr int FILTER_REACH = 2;  // a 5 x 5 window

std::vector<uint8_t> Rgba(const std::vector<uint8_t>& colours) {
  std::vector<uint8_t> rgba(colours.size() * 4);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const Rgb& c = VGA_PALETTE[colours[i] & (GRAPHICS_COLOURS - 1)];
    rgba[4 * i] = c.red;
    rgba[4 * i + 1] = c.green;
    rgba[4 * i + 2] = c.blue;
    rgba[4 * i + 3] = 0xFF;
  }
  return rgba;
}

ChafaPixelMode PixelModeOf(TerminalPictureMode mode) {
  switch (mode) {
    case TerminalPictureMode::Kitty: return CHAFA_PIXEL_MODE_KITTY;
    case TerminalPictureMode::Sixel: return CHAFA_PIXEL_MODE_SIXELS;
    case TerminalPictureMode::Symbols: break;
  }
  return CHAFA_PIXEL_MODE_SYMBOLS;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

const char GRAPHICS_QUERY[] = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c";

std::vector<uint8_t> ThickenedInk(const std::vector<uint8_t>& pixels) {
  // Separable: the maximum along each row, then along each column.
  std::vector<uint8_t> rows(pixels.size()), out(pixels.size());
  for (int y = 0; y < GRAPHICS_HEIGHT; ++y) {
    const uint8_t* in = &pixels[static_cast<std::size_t>(y) * GRAPHICS_WIDTH];
    uint8_t* to = &rows[static_cast<std::size_t>(y) * GRAPHICS_WIDTH];
    for (int x = 0; x < GRAPHICS_WIDTH; ++x) {
      const int from = std::max(0, x - FILTER_REACH), last = std::min(GRAPHICS_WIDTH - 1, x + FILTER_REACH);
      to[x] = *std::max_element(in + from, in + last + 1);
    }
  }
  for (int y = 0; y < GRAPHICS_HEIGHT; ++y) {
    const int from = std::max(0, y - FILTER_REACH), last = std::min(GRAPHICS_HEIGHT - 1, y + FILTER_REACH);
    for (int x = 0; x < GRAPHICS_WIDTH; ++x) {
      uint8_t m = 0;
      for (int yy = from; yy <= last; ++yy) m = std::max(m, rows[static_cast<std::size_t>(yy) * GRAPHICS_WIDTH + x]);
      out[static_cast<std::size_t>(y) * GRAPHICS_WIDTH + x] = m;
    }
  }
  return out;
}

std::vector<std::string> TerminalPicture(const Framebuffer& framebuffer, TerminalPictureMode mode,
                                         const TerminalPictureGeometry& geometry) {
  const bool symbols = mode == TerminalPictureMode::Symbols;
  CanvasConfigHandle config(chafa_canvas_config_new());
  chafa_canvas_config_set_pixel_mode(config.get(), PixelModeOf(mode));
  chafa_canvas_config_set_geometry(config.get(), std::max(geometry.columns, 1), std::max(geometry.rows, 1));
  chafa_canvas_config_set_cell_geometry(config.get(), std::max(geometry.cellWidth, 1),
                                        std::max(geometry.cellHeight, 1));
  SymbolMapHandle symbolMap(chafa_symbol_map_new());
  if (symbols) {
    chafa_canvas_config_set_canvas_mode(
        config.get(), geometry.trueColour ? CHAFA_CANVAS_MODE_TRUECOLOR : CHAFA_CANVAS_MODE_INDEXED_16);
    chafa_symbol_map_add_by_tags(symbolMap.get(),
                                 static_cast<ChafaSymbolTags>(CHAFA_SYMBOL_TAG_BRAILLE | CHAFA_SYMBOL_TAG_SPACE));
    chafa_canvas_config_set_symbol_map(config.get(), symbolMap.get());
  } else {
    chafa_canvas_config_set_canvas_mode(config.get(), CHAFA_CANVAS_MODE_TRUECOLOR);
  }
  // A chart is line art: no dithering, no contrast stretching of its colours.
  chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config.get(), FALSE);

  CanvasHandle canvas(chafa_canvas_new(config.get()));
  const std::vector<uint8_t> rgba = Rgba(symbols ? ThickenedInk(framebuffer.Pixels()) : framebuffer.Pixels());
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), GRAPHICS_WIDTH,
                               GRAPHICS_HEIGHT, GRAPHICS_WIDTH * 4);
  // The fallback description has every sequence: the choice of output has
  // been made already, by asking the terminal or by the user.
  TermInfoHandle termInfo(chafa_term_db_get_fallback_info(chafa_term_db_get_default()));
  GStringHandle printed(chafa_canvas_print(canvas.get(), termInfo.get()));
  const std::string_view text(printed->str, printed->len);
  if (!symbols) return {std::string(text)};
  return SplitLines(text);
}

bool TakeGraphicsAnswers(std::string& input, TerminalGraphicsAnswers& answers) {
  // The kitty answer: ESC _ G i=31;OK ESC \ (or an error text instead of OK).
  for (std::size_t start; (start = input.find("\x1b_G")) != std::string::npos;) {
    const std::size_t end = input.find("\x1b\\", start);
    if (end == std::string::npos) break;
    const std::string body = input.substr(start + 3, end - start - 3);
    if (body.rfind("i=31;", 0) == 0 && body.substr(5) == "OK") answers.kitty = true;
    input.erase(start, end + 2 - start);
  }
  // The device attributes: ESC [ ? p1 ; p2 ... c
  for (std::size_t start; (start = input.find("\x1b[?")) != std::string::npos;) {
    std::size_t end = start + 3;
    while (end < input.size() && ((input[end] >= '0' && input[end] <= '9') || input[end] == ';')) ++end;
    if (end >= input.size()) break;  // not all there yet
    if (input[end] != 'c') break;    // something else; typed keys are no answer
    std::size_t p = start + 3;
    while (p < end) {
      std::size_t q = input.find(';', p);
      if (q == std::string::npos || q > end) q = end;
      if (input.compare(p, q - p, "4") == 0) answers.sixel = true;
      p = q + 1;
    }
    input.erase(start, end + 1 - start);
    answers.complete = true;
  }
  return answers.complete;
}

}  // namespace brelkin::platform
