// The graphics screen: 640 x 480 pixels in 16 colours (the standard VGA
// palette, colour 0 black as the background, 15 white), held in memory with
// the drawing operations the charts use, and shown while it is open in a
// window, in the terminal, or nowhere (the headless mode keeps it in memory
// for dumps). It knows nothing of charts.
//
// Drawing coordinates are pixels relative to the top left corner of the
// viewport, x to the right and y downwards; with clipping on nothing is drawn
// outside the viewport. After opening, the viewport is the whole screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brelkin::platform {

constexpr int GRAPHICS_WIDTH = 640;
constexpr int GRAPHICS_HEIGHT = 480;
constexpr int GRAPHICS_COLOURS = 16;

struct Rgb {
  uint8_t red = 0, green = 0, blue = 0;
};

// The standard VGA palette, colour numbers 0..15.
extern const std::array<Rgb, GRAPHICS_COLOURS> VGA_PALETTE;

struct Viewport {
  int left = 0, top = 0;                                         // absolute pixels
  int right = GRAPHICS_WIDTH - 1, bottom = GRAPHICS_HEIGHT - 1;  // inclusive
  bool clip = true;
};

class Framebuffer {
 public:
  Framebuffer();

  // Every pixel's colour number, row after row from the top left corner.
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Counts every change of the pixels, so that a display can tell whether
  // it has to show the picture again.
  uint64_t Generation() const { return generation_; }

  int MaxX() const { return GRAPHICS_WIDTH - 1; }
  int MaxY() const { return GRAPHICS_HEIGHT - 1; }

  void SetViewport(const Viewport& viewport);
  Viewport GetViewport() const { return viewport_; }
  void ClearViewport();  // fills the viewport with colour 0, current point to (0, 0)
  void ClearScreen();    // the whole screen; the viewport stays as it is

  void SetColour(int colour);  // 0..15; later lines, circles and texts use it
  int Colour() const { return colour_; }

  void MoveTo(int x, int y);
  void LineTo(int x, int y);                 // from the current point, which moves
  void Line(int x1, int y1, int x2, int y2);  // both end points drawn
  void Circle(int x, int y, int radius);     // outline, midpoint algorithm
  void PutPixel(int x, int y, int colour);
  int GetPixel(int x, int y) const;  // colour number; 0 outside the screen
  int CurrentX() const { return currentX_; }
  int CurrentY() const { return currentY_; }

  // Text in the 8 x 8 console font (code page 437), each glyph scaled
  // `size` times (1..10); the text's top left corner lies at (x, y).
  void SetTextSize(int size);
  int TextSize() const { return textSize_; }
  void OutTextXY(int x, int y, std::string_view cp437);
  int TextWidth(std::string_view cp437) const;   // 8 x size per character
  int TextHeight(std::string_view cp437) const;  // 8 x size

 private:
  void Plot(int x, int y);  // viewport-relative, current colour, clipped

  std::vector<uint8_t> pixels_;
  uint64_t generation_ = 0;
  Viewport viewport_{};
  int colour_ = 15;
  int currentX_ = 0, currentY_ = 0;
  int textSize_ = 1;
};

// Where the graphics screen is shown. Automatic picks, in this order: a
// window when a display is there and the window opens; kitty graphics or
// sixels where the terminal has them; Unicode symbols; none.
enum class GraphicsOutput { Automatic, Window, Kitty, Sixel, Symbols, None };

// Chosen once at start-up (--graphics=window|kitty|sixel|symbols|none or
// BRELKIN_GRAPHICS); Automatic when not set.
void SetGraphicsOutput(GraphicsOutput output);
GraphicsOutput GraphicsOutputSetting();

// Switches to the graphics screen: a cleared framebuffer, the viewport the
// whole screen, colour 15, text size 1. Returns 0 on success, a non-zero
// result code when nothing can show the picture (the text screen is then
// untouched). While the screen is open, the picture is brought up to date
// whenever the program waits for or asks after a key or the mouse, and keys
// and the mouse (in pixels) come through the usual text device.
int OpenGraphicsScreen();
bool GraphicsScreenOpen();
// The framebuffer of the open screen (or of the last one after closing).
Framebuffer& GraphicsScreen();
// Back to the text screen, which is shown again as it was.
void CloseGraphicsScreen();

// The keys the chart on the screen takes, in a line of code page 437 text:
// shown in a status line below the picture where the terminal shows it in
// symbols (a picture too coarse to say so itself). Each opening sets it back
// to a line that names any key as the way back.
void SetGraphicsKeyHint(std::string_view cp437);
std::string GraphicsKeyHint();

}  // namespace brelkin::platform
