// The mouse: reset (which tells whether there is one), pointer show and hide,
// position and buttons, moving the pointer. Positions are screen cells
// counted from 1; in the graphics mode a cell is one pixel, so the pixel at
// x = 0 is column 1. Only the light-curve chart uses the mouse, and only when
// `mousePresent` is true.
#pragma once

#include <cstdint>

namespace brelkin {

struct MouseDriver {
  bool mousePresent = false;  // a mouse answered the last MouseReset
  uint16_t cellWidth = 0;     // mouse units per screen column
  uint16_t cellHeight = 0;    // mouse units per screen row
  bool pointerShown = false;  // between MouseShow and MouseHide
};

inline MouseDriver mouseDriver;

// Sets `mousePresent` and, when there is a mouse, the cell size for the
// screen mode in force (`videoMode`). Hides the pointer.
void MouseReset();
void MouseShow();
void MouseHide();
void MouseGetPosition(int16_t& column, int16_t& row);
// Bit 0 left, bit 1 right, bit 2 middle; 0 when no button is down.
uint16_t MouseButtons();
void MouseSetPosition(int16_t column, int16_t row);

}  // namespace brelkin
