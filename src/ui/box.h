// Framed boxes on the text screen: dialogs, message boxes and the menu's
// pull-downs. A box is a TextBox record (ui/screen.h) owned by the caller;
// opening it saves the cells it covers and draws a double-line frame, closing
// it puts them back. Boxes are closed in the reverse order of opening.
// Text written into a box is cut at the right frame (BoxWrite) or wraps and
// scrolls (BoxWriteLine); write positions count from the first interior cell.
#pragma once

#include <cstdint>
#include <string>

#include "ui/screen.h"

namespace brelkin {

// Fills the record (width and height at least 2, the dialog colours of
// screenColours); draws nothing. A title needs a height of 3, a title with
// separator a height of 5, or it is dropped; it is cut to width - 2.
void InitBox(TextBox& box, int left, int top, int width, int height, const std::string& title,
             bool titleSeparator);
// InitBox centred in columns 1-80 and rows 1-24.
void InitCentredBox(TextBox& box, int width, int height, const std::string& title, bool titleSeparator);
void SetBoxColours(TextBox& box, uint8_t textColour, uint8_t frameColour, uint8_t background);
// Saves the area and draws frame and title; leaves textColour on background
// selected and the write position on the first text line.
void OpenBox(TextBox& box);
void BoxWrite(TextBox& box, const std::string& text);
void BoxWriteLine(TextBox& box, const std::string& text);
// Lines count from the first text line (below a separated title).
void BoxWriteAt(TextBox& box, int column, int line, const std::string& text);
void ClearBox(TextBox& box);
// Restores what the box covered and releases the saved block.
void CloseBox(TextBox& box);

}  // namespace brelkin
