// The star data sheet, the program's home screen: the current star's
// catalogue data on the left (columns 1-39), the list of its estimates on the
// right (columns 41-78), a separator between them and, below the dashed line
// of row 14, the command area (rows 15-19) where the data entry and the
// estimate commands ask their questions. With the sun current the sheet is
// the sunspot list instead. The sheet keeps no state: every draw is complete.
#pragma once

#include <string>

namespace brelkin {

// Rows and width of the command area below the sheet's separator line.
constexpr int COMMAND_AREA_FIRST_ROW = 15;
constexpr int COMMAND_AREA_LAST_ROW = 19;
constexpr int COMMAND_AREA_WIDTH = 39;

// Clears the screen and draws the sheet with the observation list. With the
// sun current, the sun's own sheet (the sunspot list) is drawn instead by
// `sunSheetDrawer`, which the program sets at start-up.
void DrawStarSheet();
inline void (*sunSheetDrawer)() = nullptr;

// Blanks one row of the command area (39 blanks from column 1).
void ClearCommandRow(int row);

// The bottom row, left half: a short note on what the last command did
// ("Gespeichert: CEPU.STV"). It stays until the sheet is next drawn.
constexpr int STATUS_ROW = 25;
void ShowStatus(const std::string& text);

}  // namespace brelkin
