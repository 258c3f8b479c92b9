// The file picker "Datei laden": the star directory in up to five columns of
// 21 entries ("<neu>", "Sonne", then the star files), moved through with the
// cursor keys and searched by typing up to three initial letters. The entry
// under the highlight is the current one after every key; Enter ends the
// choice (there is no way to leave without choosing). With the mouse, a click
// on an entry highlights it and a click on the highlighted entry (the second
// click of a double click) chooses it as Enter does; the wheel moves the
// highlight as Up and Down do, without wrapping around.
#pragma once

namespace brelkin {

constexpr int PICKER_ROWS = 21;      // entries in one column
constexpr int PICKER_COLUMNS = 5;    // columns on the screen
constexpr int PICKER_COLUMN_WIDTH = 15;
constexpr int PICKER_FIRST_ROW = 4;
constexpr int PICKER_FIRST_COLUMN = 3;
constexpr int PICKER_PREFIX_LENGTH = 3;  // letters a search collects

// Lets the user choose an entry of starDirectory; it is current on return.
void PickStarFile();

}  // namespace brelkin
