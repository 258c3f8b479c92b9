// The mouse: reset (which tells whether there is one), pointer show and hide,
// position and buttons, moving the pointer. Positions are screen cells
// counted from 1; in the graphics mode a cell is one pixel, so the pixel at
// x = 0 is column 1. The light-curve chart polls the mouse when
// `mousePresent` is true; on the text screen, clicks and wheel steps come in
// order with the keys (GetKeyOrClick, ui/keyboard.h) once StartMouse asked
// for them.
#pragma once

#include <cstdint>

namespace brelkin {

struct MouseDriver {
  bool mousePresent = false;  // a mouse answered the last MouseReset
  uint16_t cellWidth = 0;     // mouse units per screen column
  uint16_t cellHeight = 0;    // mouse units per screen row
  bool pointerShown = false;  // between MouseShow and MouseHide
  bool clicks = false;        // the text screen answers clicks (StartMouse)
};

// A click (a press or a release of a button) or a step of the wheel on the
// text screen, at a cell counted from 1.
struct Click {
  enum class Kind : uint8_t { Press, Release, WheelUp, WheelDown };
  Kind kind = Kind::Press;
  int column = 1, row = 1;
  int button = 0;  // Press and Release: MOUSE_LEFT, MOUSE_RIGHT, MOUSE_MIDDLE

  bool LeftPress() const;
  // +1 for a step down (towards the end of a list), -1 up, 0 no wheel.
  int WheelSteps() const;
};

constexpr int MOUSE_LEFT = 1;
constexpr int MOUSE_RIGHT = 2;
constexpr int MOUSE_MIDDLE = 4;

inline MouseDriver mouseDriver;

// Sets `mousePresent` and, when there is a mouse, the cell size for the
// screen mode in force (`videoMode`). Hides the pointer.
void MouseReset();
// At start-up: MouseReset, then, when there is a mouse and it is `allowed`,
// clicks for the rest of the run; otherwise `mousePresent` is false.
void StartMouse(bool allowed);
void MouseShow();
void MouseHide();
void MouseGetPosition(int16_t& column, int16_t& row);
// The position and the buttons from one look at the mouse: a quick click
// shows only in the first look after it.
uint16_t MouseGetPositionAndButtons(int16_t& column, int16_t& row);
// Bit 0 left, bit 1 right, bit 2 middle; 0 when no button is down.
uint16_t MouseButtons();
void MouseSetPosition(int16_t column, int16_t row);

}  // namespace brelkin
