// The graphics screen as bytes for a terminal, through libchafa: kitty
// graphics, sixels, or Unicode symbols (braille) in the text cells. The bytes
// draw the picture with its top left corner at the cursor; symbols come as
// one text line per cell row, each to be placed by the caller.
#pragma once

#include <string>
#include <vector>

#include "platform/graphics.h"

namespace brelkin::platform {

enum class TerminalPictureMode { Kitty, Sixel, Symbols };

struct TerminalPictureGeometry {
  int columns = 80, rows = 25;            // cells the picture covers
  int cellWidth = 8, cellHeight = 19;     // pixels of a cell (kitty, sixel)
  bool trueColour = false;                // symbols in 24-bit colour, else the 16 terminal colours
};

// Kitty and sixel: the whole picture as one escape sequence. Symbols: the
// lines of cell rows, each ending with the attributes reset.
std::vector<std::string> TerminalPicture(const Framebuffer& framebuffer, TerminalPictureMode mode,
                                         const TerminalPictureGeometry& geometry);

// The framebuffer's colour numbers with every line thickened: each pixel
// takes the largest colour number within two pixels (a 5 x 5 maximum
// filter), so that one-pixel lines survive the sampling into cells.
std::vector<uint8_t> ThickenedInk(const std::vector<uint8_t>& pixels);

// What a terminal answered to the kitty graphics query and the primary device
// attributes request (see GRAPHICS_QUERY).
struct TerminalGraphicsAnswers {
  bool kitty = false;     // the kitty graphics query was answered OK
  bool sixel = false;     // the device attributes hold 4 (sixel graphics)
  bool complete = false;  // the device attributes came, which every terminal sends last
};

// A kitty graphics query (a one-pixel picture that is not kept), then the
// request for the primary device attributes.
extern const char GRAPHICS_QUERY[];

// Takes the answers to GRAPHICS_QUERY out of `input` (what the terminal sent
// so far) and notes them; returns `answers.complete`.
bool TakeGraphicsAnswers(std::string& input, TerminalGraphicsAnswers& answers);

}  // namespace brelkin::platform
