// Where the open graphics screen is shown on this machine: a window of its
// own or the terminal. A display shows the framebuffer and may bring keys and
// a mouse of its own; GraphicsDevice (graphics_device.h) puts it in front of
// the text device in use for as long as the graphics screen is open.
#pragma once

#include <deque>
#include <memory>

#include "platform/graphics.h"
#include "platform/text_device.h"

namespace brelkin::platform {

class GraphicsDisplay {
 public:
  virtual ~GraphicsDisplay() = default;
  // Shows the picture when it changed since it was last shown or when the
  // display lost it; cheap otherwise.
  virtual void Present(const Framebuffer& framebuffer) = 0;
  // Handles what happened at the display, waiting up to `timeoutMs` for
  // something to happen; keys pressed there are appended to `keys`.
  virtual void Pump(int timeoutMs, std::deque<uint16_t>& keys) = 0;
  // The picture hides the text screen (the terminal): the text device must
  // not paint while it is shown.
  virtual bool CoversText() const = 0;

  // A display with a mouse of its own reports it in pixels.
  virtual bool HasOwnMouse() const { return false; }
  virtual MouseState OwnMouse() const { return {}; }
  virtual void SetOwnMousePosition(int /*x*/, int /*y*/) {}
  // Otherwise the text device's mouse, in cells, points at the picture:
  // the pixel under a cell and the cell over a pixel.
  virtual void CellToPixel(int& /*x*/, int& /*y*/) const {}
  virtual void PixelToCell(int& /*x*/, int& /*y*/) const {}
};

// A window on the desktop, when a display server is there and the window
// opens; nothing otherwise.
std::unique_ptr<GraphicsDisplay> OpenWindowDisplay();

// The picture in the terminal, as kitty graphics, sixels or symbols:
// `output` is Kitty, Sixel, Symbols, or Automatic to take the best the
// terminal answers for. Nothing when the terminal cannot show it that way.
std::unique_ptr<GraphicsDisplay> OpenTerminalDisplay(TerminalAccess& terminal, GraphicsOutput output);

}  // namespace brelkin::platform
