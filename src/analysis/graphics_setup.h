// Opening and closing the graphics screen for a chart, the metrics every
// chart reads, and the small marks the charts share. A chart command opens
// the screen with OpenGraphics and closes it with CloseGraphics before it
// returns; failures of a printout or a picture file met while the screen is
// open are shown in a box once the text screen is back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace brelkin {

// Filled each time the graphics screen is opened.
struct GraphicsMetrics {
  int16_t MaxX = 0, MaxY = 0;        // largest coordinates (639, 479)
  int16_t CenterX = 0, CenterY = 0;  // MaxX div 2, MaxY div 2
  int16_t CharHeight = 0, CharWidth = 0;  // of "T" in the current font
};

inline GraphicsMetrics graphicsMetrics;

// Switches to the graphics screen: the whole screen as viewport with
// clipping, cleared, colour 15, thin solid lines; fills graphicsMetrics.
// False when nothing can show graphics: the text screen then says so on
// line 25 and a key is awaited.
bool OpenGraphics();
// Back to the text screen; then the failures reported meanwhile are shown.
void CloseGraphics();

// The picture the charts draw on.
platform::Framebuffer& Canvas();
// What OpenGraphics does to the framebuffer once it is there: viewport,
// clearing, colour and metrics. Tests draw on a framebuffer prepared this way.
void PrepareCanvas(platform::Framebuffer& canvas);

// Whether the charts draw an estimate of this kind: the kinds chosen in the
// settings, widened to 32 bits as a signed number.
bool ChartShowsKind(int kind);

// The fainter-than mark: a small triangle pointing down at (x, y).
void FainterMark(int x, int y);

// Clears the pixels from (left, top) to (right, bottom) to the background.
void ClearBar(int left, int top, int right, int bottom);

// An output that could not be written (a picture file, the printer): shown
// in a "Fehler!" box when the graphics screen closes, or at once when it is
// not open.
void ReportOutputFailure(const std::vector<std::string>& lines);

}  // namespace brelkin
