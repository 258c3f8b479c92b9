#include "ui/screen.h"

#include <algorithm>
#include <new>

namespace brelkin {
namespace {

bool OnScreen(int column, int row) {
  return column >= 1 && column <= SCREEN_COLUMNS && row >= 1 && row <= SCREEN_ROWS;
}

uint8_t Attribute(uint8_t foreground, uint8_t background) {
  // The blink bit (7) is never set: backgrounds keep only their low three bits.
  return static_cast<uint8_t>((foreground & 0x0F) | ((background & 0x07) << 4));
}

// The rectangle of a box clipped to the screen, as first/last column and row.
struct Clip {
  int c0, c1, r0, r1;
  bool Empty() const { return c0 > c1 || r0 > r1; }
};

Clip ClipRect(int left, int top, int width, int height) {
  return {std::max(left, 1), std::min(left + width - 1, SCREEN_COLUMNS), std::max(top, 1),
          std::min(top + height - 1, SCREEN_ROWS)};
}

}  // namespace

void StartScreen() {
  screenColours = ScreenColours{};
  textScreen = TextScreen{};
  textScreen.cursorVisible = false;
  ClearScreen();
  CursorOn();
}

void SetColours(uint8_t foreground, uint8_t background) {
  textScreen.foreground = static_cast<uint8_t>(foreground & 0x0F);
  textScreen.background = static_cast<uint8_t>(background & 0x07);
}

void SetNormalColours() { SetColours(screenColours.normalForeground, screenColours.normalBackground); }

void ClearScreen() {
  SetNormalColours();
  const platform::Cell blank{' ', CurrentAttribute()};
  textScreen.cells.fill(blank);
  textScreen.column = 1;
  textScreen.row = 1;
}

uint8_t CurrentAttribute() { return Attribute(textScreen.foreground, textScreen.background); }

void Write(const std::string& text) {
  const uint8_t attribute = CurrentAttribute();
  for (unsigned char c : text) {
    if (!OnScreen(textScreen.column, textScreen.row)) return;
    CellAt(textScreen.column, textScreen.row) = {c, attribute};
    if (textScreen.column < SCREEN_COLUMNS) {
      ++textScreen.column;
    } else if (textScreen.row < SCREEN_ROWS) {
      textScreen.column = 1;
      ++textScreen.row;
    } else {
      return;  // the last cell: no scrolling, the rest is dropped
    }
  }
}

void WriteColoured(const std::string& text, uint8_t foreground, uint8_t background) {
  SetColours(foreground, background);
  Write(text);
  SetColours(background, foreground);
}

void CursorOn() {
  // The cursor shape is the two-line underline (scan lines 6 to 7); the
  // display decides how it looks, the model only knows shown or hidden.
  if (!textScreen.cursorVisible) textScreen.cursorVisible = true;
}

void CursorOff() {
  if (textScreen.cursorVisible) textScreen.cursorVisible = false;
}

bool CursorVisible() { return textScreen.cursorVisible; }

void GetCursor(int& column, int& row) {
  column = textScreen.column;
  row = textScreen.row;
}

void MoveCursor(int column, int row) {
  if (!OnScreen(column, row)) return;
  textScreen.column = column;
  textScreen.row = row;
}

void WriteAt(int column, int row, const std::string& text) {
  // Text meant for a place off the screen is dropped rather than written
  // wherever the cursor happens to stand.
  if (!OnScreen(column, row)) return;
  MoveCursor(column, row);
  Write(text);
}

void WriteInverse(const std::string& text) {
  const uint8_t fg = textScreen.foreground;
  const uint8_t bg = textScreen.background;
  SetColours(bg, fg);
  Write(text);
  textScreen.foreground = fg;
  textScreen.background = bg;
}

void WriteInverseAt(int column, int row, const std::string& text) {
  if (!OnScreen(column, row)) return;
  MoveCursor(column, row);
  WriteInverse(text);
}

void NewLine() {
  textScreen.column = 1;
  if (textScreen.row < SCREEN_ROWS) {
    ++textScreen.row;
    return;
  }
  auto& cells = textScreen.cells;
  std::copy(cells.begin() + SCREEN_COLUMNS, cells.end(), cells.begin());
  std::fill(cells.end() - SCREEN_COLUMNS, cells.end(), platform::Cell{' ', CurrentAttribute()});
}

void SaveRegion(TextBox& box) {
  if (box.width <= 0 || box.height <= 0) return;
  const std::size_t cellCount = static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height);
  const std::size_t needed = cellCount * 2;
  if (!box.savedCells.empty() && box.savedSize < needed) {
    box.savedCells.clear();
    box.savedCells.shrink_to_fit();
  }
  if (box.savedCells.empty()) {
    if (textScreen.largestFreeBlock < needed || needed > UINT16_MAX) return;
    try {
      box.savedCells.assign(cellCount, platform::Cell{});
    } catch (const std::bad_alloc&) {
      box.savedCells.clear();
      return;
    }
    box.savedSize = static_cast<uint16_t>(needed);
  }
  // Cells off the screen keep whatever the block held; they are never put back.
  const Clip clip = ClipRect(box.left, box.top, box.width, box.height);
  if (clip.Empty()) return;
  for (int r = clip.r0; r <= clip.r1; ++r) {
    const auto* from = &CellAt(clip.c0, r);
    auto* to = &box.savedCells[static_cast<std::size_t>(r - box.top) * box.width + (clip.c0 - box.left)];
    std::copy(from, from + (clip.c1 - clip.c0 + 1), to);
  }
}

void RestoreRegion(const TextBox& box) {
  if (box.savedCells.empty() || box.width <= 0 || box.height <= 0) return;
  if (box.savedCells.size() < static_cast<std::size_t>(box.width) * static_cast<std::size_t>(box.height)) return;
  const Clip clip = ClipRect(box.left, box.top, box.width, box.height);
  if (clip.Empty()) return;
  for (int r = clip.r0; r <= clip.r1; ++r) {
    const auto* from = &box.savedCells[static_cast<std::size_t>(r - box.top) * box.width + (clip.c0 - box.left)];
    std::copy(from, from + (clip.c1 - clip.c0 + 1), &CellAt(clip.c0, r));
  }
}

const platform::CellPage& ScreenCells() { return textScreen.cells; }

platform::CursorState ScreenCursor() {
  return {textScreen.column, textScreen.row, textScreen.cursorVisible};
}

platform::Cell& CellAt(int column, int row) {
  return textScreen.cells[static_cast<std::size_t>(row - 1) * SCREEN_COLUMNS + (column - 1)];
}

void FlushScreen() { platform::Device().Show(textScreen.cells, ScreenCursor()); }

}  // namespace brelkin
