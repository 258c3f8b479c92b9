// Reading the screen model in tests: rows as UTF-8 (so that expectations can
// hold the box-drawing characters literally) and cell attributes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/cp437.h"
#include "ui/screen.h"

namespace brelkin::test {

// `length` cells from (column, row) as UTF-8; the whole row by default.
inline std::string ScreenText(int row, int column = 1, int length = SCREEN_COLUMNS) {
  std::string cp;
  for (int c = column; c < column + length && c <= SCREEN_COLUMNS; ++c) {
    cp += static_cast<char>(ScreenCells()[(row - 1) * SCREEN_COLUMNS + (c - 1)].character);
  }
  return Cp437ToUtf8(cp);
}

inline uint8_t AttrAt(int column, int row) {
  return ScreenCells()[(row - 1) * SCREEN_COLUMNS + (column - 1)].attribute;
}

// True when every cell of the span has the attribute.
inline bool SpanHasAttr(int column, int row, int length, uint8_t attribute) {
  for (int c = column; c < column + length; ++c) {
    if (AttrAt(c, row) != attribute) return false;
  }
  return true;
}

// Fills the screen with a recognisable pattern, so that restored areas can be
// told from blanks.
inline void FillPattern() {
  for (int r = 1; r <= SCREEN_ROWS; ++r) {
    for (int c = 1; c <= SCREEN_COLUMNS; ++c) {
      CellAt(c, r) = {static_cast<uint8_t>('a' + (r + c) % 26), static_cast<uint8_t>((r * 7 + c) % 128)};
    }
  }
}

}  // namespace brelkin::test
