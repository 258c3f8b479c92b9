// The drawing operations of the graphics screen's framebuffer.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/console_font.h"
#include "platform/graphics.h"

namespace brelkin::platform {
namespace {

constexpr int MAX_TEXT_SIZE = 10;
// A line longer than this is cut to the neighbourhood of the screen before it
// is stepped through, so that wild coordinates cost no time; shorter ones are
// stepped whole, so their pixels do not depend on where the screen ends.
constexpr int64_t LONG_LINE = 1 << 16;
constexpr double MARGIN = 1 << 15;
// Larger circles are not drawn: stepping through them would take seconds, and
// no chart draws one.
constexpr int MAX_RADIUS = 1 << 16;

// Cuts the line (x1, y1)-(x2, y2) to the rectangle [lo, hi] x [lo, hi] (a
// margin around the screen); false when nothing of it lies inside.
bool CutToMargin(double& x1, double& y1, double& x2, double& y2, double lo, double hi) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - lo, hi - x1, y1 - lo, hi - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
  }
  if (t0 > t1) return false;
  const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 = ax;
  y1 = ay;
  return true;
}

}  // namespace

const std::array<Rgb, GRAPHICS_COLOURS> VGA_PALETTE = {{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};

Framebuffer::Framebuffer() : pixels_(static_cast<std::size_t>(GRAPHICS_WIDTH) * GRAPHICS_HEIGHT, 0) {}

void Framebuffer::SetViewport(const Viewport& viewport) {
  Viewport v = viewport;
  v.left = std::max(v.left, 0);
  v.top = std::max(v.top, 0);
  v.right = std::min(v.right, MaxX());
  v.bottom = std::min(v.bottom, MaxY());
  if (v.left > v.right || v.top > v.bottom) return;  // a viewport off the screen is refused
  viewport_ = v;
  currentX_ = currentY_ = 0;
}

void Framebuffer::ClearViewport() {
  for (int y = viewport_.top; y <= viewport_.bottom; ++y) {
    uint8_t* row = &pixels_[static_cast<std::size_t>(y) * GRAPHICS_WIDTH];
    std::fill(row + viewport_.left, row + viewport_.right + 1, uint8_t{0});
  }
  ++generation_;
  currentX_ = currentY_ = 0;
}

void Framebuffer::ClearScreen() {
  std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
  ++generation_;
  currentX_ = currentY_ = 0;
}

void Framebuffer::SetColour(int colour) { colour_ = colour & (GRAPHICS_COLOURS - 1); }

void Framebuffer::MoveTo(int x, int y) {
  currentX_ = x;
  currentY_ = y;
}

void Framebuffer::LineTo(int x, int y) {
  Line(currentX_, currentY_, x, y);
  currentX_ = x;
  currentY_ = y;
}

void Framebuffer::Line(int x1, int y1, int x2, int y2) {
  int64_t ax = x1, ay = y1, bx = x2, by = y2;
  if (std::max(std::llabs(bx - ax), std::llabs(by - ay)) > LONG_LINE) {
    // In viewport coordinates the screen lies within [-639, 639]; cutting
    // far outside it keeps the visible part's slope as it was.
    double fx1 = x1, fy1 = y1, fx2 = x2, fy2 = y2;
    if (!CutToMargin(fx1, fy1, fx2, fy2, -MARGIN, MARGIN)) return;
    ax = std::llround(fx1);
    ay = std::llround(fy1);
    bx = std::llround(fx2);
    by = std::llround(fy2);
  }
  // Bresenham: every step moves one pixel along the longer axis.
  const int64_t dx = std::llabs(bx - ax), dy = -std::llabs(by - ay);
  const int64_t sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
  int64_t err = dx + dy;
  for (;;) {
    Plot(static_cast<int>(ax), static_cast<int>(ay));
    if (ax == bx && ay == by) break;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      ax += sx;
    }
    if (e2 <= dx) {
      err += dx;
      ay += sy;
    }
  }
}

void Framebuffer::Circle(int x, int y, int radius) {
  if (radius < 0 || radius > MAX_RADIUS) return;
  // The midpoint algorithm: one octant stepped, the other seven mirrored.
  int px = radius, py = 0, decision = 1 - radius;
  while (px >= py) {
    Plot(x + px, y + py);
    Plot(x - px, y + py);
    Plot(x + px, y - py);
    Plot(x - px, y - py);
    Plot(x + py, y + px);
    Plot(x - py, y + px);
    Plot(x + py, y - px);
    Plot(x - py, y - px);
    ++py;
    if (decision < 0) {
      decision += 2 * py + 1;
    } else {
      --px;
      decision += 2 * (py - px) + 1;
    }
  }
}

void Framebuffer::PutPixel(int x, int y, int colour) {
  const int saved = colour_;
  SetColour(colour);
  Plot(x, y);
  colour_ = saved;
}

int Framebuffer::GetPixel(int x, int y) const {
  const int64_t ax = int64_t{viewport_.left} + x, ay = int64_t{viewport_.top} + y;
  if (ax < 0 || ay < 0 || ax > MaxX() || ay > MaxY()) return 0;
  return pixels_[static_cast<std::size_t>(ay) * GRAPHICS_WIDTH + static_cast<std::size_t>(ax)];
}

void Framebuffer::SetTextSize(int size) { textSize_ = std::clamp(size, 1, MAX_TEXT_SIZE); }

void Framebuffer::OutTextXY(int x, int y, std::string_view cp437) {
  const ConsoleFont& font = GraphicsFont();
  const int size = textSize_;
  int64_t left = x;
  for (unsigned char c : cp437) {
    if (left > MaxX() + int64_t{GRAPHICS_WIDTH}) break;  // the rest lies off the screen
    const Glyph& glyph = font.glyphs[c];
    for (int row = 0; row < FONT_HEIGHT; ++row) {
      for (int column = 0; column < FONT_WIDTH; ++column) {
        if (!(glyph[row] & (0x80 >> column))) continue;
        for (int dy = 0; dy < size; ++dy)
          for (int dx = 0; dx < size; ++dx)
            Plot(static_cast<int>(left + column * size + dx), y + row * size + dy);
      }
    }
    left += FONT_WIDTH * size;
  }
}

int Framebuffer::TextWidth(std::string_view cp437) const {
  return static_cast<int>(cp437.size()) * FONT_WIDTH * textSize_;
}

int Framebuffer::TextHeight(std::string_view) const { return FONT_HEIGHT * textSize_; }

void Framebuffer::Plot(int x, int y) {
  const int64_t ax = int64_t{viewport_.left} + x, ay = int64_t{viewport_.top} + y;
  if (viewport_.clip && (ax > viewport_.right || ay > viewport_.bottom || x < 0 || y < 0)) return;
  if (ax < 0 || ay < 0 || ax > MaxX() || ay > MaxY()) return;
  uint8_t& pixel = pixels_[static_cast<std::size_t>(ay) * GRAPHICS_WIDTH + static_cast<std::size_t>(ax)];
  if (pixel == colour_) return;
  pixel = static_cast<uint8_t>(colour_);
  ++generation_;
}

}  // namespace brelkin::platform
