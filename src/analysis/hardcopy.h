// The chart on paper or in a picture file. Both read the graphics screen back
// pixel by pixel from its top left corner; colour 0 is background, every other
// colour ink. The rectangle always starts at (0, 0); the callers give its last
// column and row, 0 for the whole screen.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics.h"

namespace brelkin {

// PCL raster graphics at 100 dots per inch, one pixel per dot; the last
// column and row are rounded up to whole bytes (x mod 8 = 7).
std::string PclRaster(const platform::Framebuffer& canvas, int lastColumn, int lastRow);
// A two-colour GIF of the rectangle, (lastColumn + 1) x (lastRow + 1).
std::string GifPicture(const platform::Framebuffer& canvas, int lastColumn, int lastRow);

// Sends the rectangle of the graphics screen to the printer (no form feed).
// False when the printer did not take it; the failure is reported.
bool DumpScreenToPrinter(int16_t lastColumn, int16_t lastRow);
// A form feed to the printer; a failure is reported.
bool SendFormFeed();
// Writes the rectangle into NAME.gif in the working directory, NAME being the
// current star's entry in the star directory; an old file of that name is
// replaced whole or not at all. False when it could not be written; the
// failure is reported.
bool SaveScreenAsGif(int16_t lastColumn, int16_t lastRow);

}  // namespace brelkin
