#include "ui/mouse.h"

#include <algorithm>

#include "platform/text_device.h"
#include "ui/video_mode.h"

namespace brelkin {
namespace {

// The mouse works in its own units: in a text mode a screen cell is several
// units wide and high, in a graphics mode a unit is a pixel. The platform
// reports cells (text) or pixels (graphics), counted from 0; this is the
// number of units one platform step covers in the mode in force.
struct Units {
  uint16_t width, height;
};

bool CellSizeFor(uint8_t mode, Units& units) {
  switch (mode) {
    case 0: case 1: case 2: case 3:
      units = {8, 8};
      return true;
    case 7:
      units = {9, 14};
      return true;
    case 4: case 5: case 6: case 0x0D: case 0x0E: case 0x0F: case 0x10: case 0x12:
      units = {1, 1};
      return true;
    default:
      return false;
  }
}

Units PlatformStep() {
  Units units{1, 1};
  CellSizeFor(videoMode, units);
  return units;
}

// A cell size of 0 (no reset yet) would divide by zero; one unit per cell
// keeps the position operations harmless until MouseReset sets it.
int CellWidth() { return std::max<int>(mouseDriver.cellWidth, 1); }
int CellHeight() { return std::max<int>(mouseDriver.cellHeight, 1); }

}  // namespace

void MouseReset() {
  mouseDriver.mousePresent = platform::Device().HasMouse();
  mouseDriver.pointerShown = false;
  if (!mouseDriver.mousePresent) return;
  Units units;
  if (CellSizeFor(videoMode, units)) {
    mouseDriver.cellWidth = units.width;
    mouseDriver.cellHeight = units.height;
  }
}

void StartMouse(bool allowed) {
  MouseReset();
  if (!allowed) mouseDriver.mousePresent = false;
  mouseDriver.clicks = mouseDriver.mousePresent;
  platform::Device().ReportPointer(mouseDriver.clicks);
}

bool Click::LeftPress() const { return kind == Kind::Press && button == MOUSE_LEFT; }

int Click::WheelSteps() const {
  if (kind == Kind::WheelDown) return 1;
  if (kind == Kind::WheelUp) return -1;
  return 0;
}

void MouseShow() { mouseDriver.pointerShown = true; }

void MouseHide() { mouseDriver.pointerShown = false; }

uint16_t MouseGetPositionAndButtons(int16_t& column, int16_t& row) {
  const platform::MouseState state = platform::Device().Mouse();
  const Units step = PlatformStep();
  const int x = std::max(state.x, 0) * step.width;
  const int y = std::max(state.y, 0) * step.height;
  column = static_cast<int16_t>(x / CellWidth() + 1);
  row = static_cast<int16_t>(y / CellHeight() + 1);
  return static_cast<uint16_t>(state.buttons);
}

void MouseGetPosition(int16_t& column, int16_t& row) { MouseGetPositionAndButtons(column, row); }

uint16_t MouseButtons() {
  return static_cast<uint16_t>(platform::Device().Mouse().buttons);
}

void MouseSetPosition(int16_t column, int16_t row) {
  Units step = PlatformStep();
  int x = (column - 1) * CellWidth();
  int y = (row - 1) * CellHeight();
  platform::Device().SetMousePosition(std::max(x, 0) / step.width, std::max(y, 0) / step.height);
}

}  // namespace brelkin
