#include "platform/screen_painter.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace brelkin::platform {
namespace {

// The UTF-8 form of every code page 437 byte's glyph.
const std::array<std::string, 256>& Glyphs() {
  static const std::array<std::string, 256> glyphs = [] {
    std::array<std::string, 256> g;
    for (int c = 0; c < 256; ++c) g[c] = Cp437ToUtf8(std::string(1, static_cast<char>(c)));
    return g;
  }();
  return glyphs;
}

std::string MoveTo(int row, int column) {  // 0-based
  return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
}

}  // namespace

std::string AttributeSgr(uint8_t attribute, const TerminalCaps& caps) {
  const int fg = attribute & 0x0F;
  const int bg = (attribute >> 4) & 0x07;
  std::string s = "\x1b[0;";
  if (fg & 8) {
    s += caps.brightColours ? "9" : "1;3";
  } else {
    s += "3";
  }
  s += static_cast<char>('0' + DosToAnsi(fg));
  s += ";4";
  s += static_cast<char>('0' + DosToAnsi(bg));
  if (attribute & 0x80) s += ";5";
  return s + "m";
}

void ScreenPainter::Invalidate() {
  shown_.reset();
  cursorShown_.reset();
}

void ScreenPainter::SetVisibleArea(int columns, int rows) {
  columns_ = std::clamp(columns, 1, SCREEN_COLUMNS);
  rows_ = std::clamp(rows, 1, SCREEN_ROWS);
}

std::string ScreenPainter::Paint(const CellPage& page, const CursorState& cursor) {
  std::string cells;
  const bool full = !shown_;
  if (full) cells += "\x1b[0m\x1b[2J";
  int penAttribute = -1;         // unknown after the SGR reset of each Paint
  int atRow = -1, atColumn = -1;  // where the terminal's cursor is, -1 unknown
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      const Cell& cell = page[row * SCREEN_COLUMNS + column];
      if (!full && cell == (*shown_)[row * SCREEN_COLUMNS + column]) continue;
      if (row != atRow || column != atColumn) cells += MoveTo(row, column);
      if (cell.attribute != penAttribute) {
        cells += AttributeSgr(cell.attribute, caps_);
        penAttribute = cell.attribute;
      }
      cells += Glyphs()[cell.character];
      atRow = row;
      atColumn = column + 1;  // after column 80 it stays put (auto-wrap is off)
    }
  }
  shown_ = page;

  CursorState want = cursor;
  want.column = std::clamp(want.column, 1, columns_);
  want.row = std::clamp(want.row, 1, rows_);
  const bool moved = !cursorShown_ || cursorShown_->column != want.column || cursorShown_->row != want.row;
  const bool toggled = !cursorShown_ || cursorShown_->visible != want.visible;
  cursorShown_ = want;
  if (cells.empty() && !moved && !toggled) return {};

  std::string out;
  // The cursor is hidden while cells are written, so that it does not run
  // across the screen.
  if (!cells.empty()) out += "\x1b[?25l" + cells + "\x1b[0m";
  if (!cells.empty() || moved) out += MoveTo(want.row - 1, want.column - 1);
  if (!cells.empty() || toggled) out += want.visible ? "\x1b[?25h" : "\x1b[?25l";
  return out;
}

}  // namespace brelkin::platform
