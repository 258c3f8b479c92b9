// The 80 x 25 text screen every command draws on: a page of code page 437
// cells with a cursor and the current colours, plain and inverse writes, and
// saving and restoring the cells under a rectangle (the boxes and the menu bar
// build on that). Nothing reaches the display until FlushScreen, which the key
// reader calls before it waits for a key.
// Coordinates are 1-based: columns 1..80, rows 1..25.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text_device.h"

namespace brelkin {

constexpr int SCREEN_COLUMNS = platform::SCREEN_COLUMNS;
constexpr int SCREEN_ROWS = platform::SCREEN_ROWS;

// The colour settings of the text interface (16-colour palette numbers).
// A background takes only the low three bits of the number given.
struct ScreenColours {
  uint8_t normalForeground = 7;     // light grey
  uint8_t normalBackground = 0;     // black
  uint8_t boxTextColour = 14;       // yellow
  uint8_t boxFrameColour = 15;      // white
  uint8_t boxBackground = 1;        // blue
  uint8_t menuForeground = 15;      // the main program sets 0 (black)
  uint8_t menuBackground = 5;       // the main program sets 4 (red)
  uint8_t pulldownTextColour = 1;   // blue
  uint8_t pulldownFrameColour = 0;  // black
  uint8_t pulldownBackground = 7;   // light grey
};

inline ScreenColours screenColours;

// The screen model. Tests reset it with `textScreen = TextScreen{}` (or
// StartScreen, which also sets the colours and shows the cursor).
struct TextScreen {
  platform::CellPage cells{};
  int column = 1;  // cursor
  int row = 1;
  uint8_t foreground = 7;  // current colours
  uint8_t background = 0;
  bool cursorVisible = true;
  // The largest block a saved screen area may take. The machine never runs
  // short of the few kilobytes a screen holds, so this is unlimited; lowering
  // it shows how boxes behave when they cannot save what they cover.
  std::size_t largestFreeBlock = SIZE_MAX;
};

inline TextScreen textScreen;

// One framed box (the record belongs to the caller; see ui/box.h for the
// operations). It lives here because saving and restoring screen areas works
// on its rectangle.
struct TextBox {
  int left = 1;    // screen column of the left frame
  int top = 1;     // screen row of the top frame
  int width = 2;   // columns including both frame columns
  int height = 2;  // rows including both frame rows
  uint8_t textColour = 14;
  uint8_t frameColour = 15;
  uint8_t background = 1;
  bool hasTitle = false;
  bool titleSeparator = false;  // the title has its own line and a rule below
  std::string title;            // already cut to width - 2 (at most 78)
  int column = 1;               // write position, 1 = first interior column
  int line = 1;                 // write line, 1 = first interior row
  uint16_t savedSize = 0;       // bytes in savedCells (two per cell)
  std::vector<platform::Cell> savedCells;  // empty: nothing saved
};

// Subsystem start-up: default colours, a blank screen in the normal colours,
// cursor at (1, 1) and shown.
void StartScreen();

void ClearScreen();
void SetNormalColours();
// Selects fg on bg (bg reduced to its low three bits) for the writes that follow.
void SetColours(uint8_t foreground, uint8_t background);
// Writes in fg on bg, then leaves the colours exchanged: bg as foreground,
// fg (low three bits) as background. Callers rely on that exchange.
void WriteColoured(const std::string& text, uint8_t foreground, uint8_t background);
void CursorOn();
void CursorOff();
bool CursorVisible();
void GetCursor(int& column, int& row);
void MoveCursor(int column, int row);  // a position off the screen is ignored
// Writes at the cursor in the current colours and moves it on; a write that
// passes column 80 continues on the next row. The screen never scrolls on a
// write: characters beyond the last cell are dropped.
void Write(const std::string& text);
// The *At forms write nothing when the position is off the screen.
void WriteAt(int column, int row, const std::string& text);
void WriteInverse(const std::string& text);
void WriteInverseAt(int column, int row, const std::string& text);
// Cursor to column 1 of the next row; on the last row the screen scrolls up
// one row and the new bottom row is blanked in the current colours.
void NewLine();

// Saves the cells of the box's rectangle into box.savedCells (reusing a block
// that is large enough); saves nothing when the block cannot be had.
void SaveRegion(TextBox& box);
// Puts the saved cells back into the box's rectangle; the block stays.
void RestoreRegion(const TextBox& box);

// For the display and the other modules.
const platform::CellPage& ScreenCells();
platform::CursorState ScreenCursor();
platform::Cell& CellAt(int column, int row);  // 1-based, must be on the screen
uint8_t CurrentAttribute();
// Sends the page and the cursor to the text device.
void FlushScreen();

}  // namespace brelkin
