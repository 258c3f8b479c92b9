#include "platform/graphics_device.h"

namespace brelkin::platform {

GraphicsDevice::GraphicsDevice(std::unique_ptr<TextDevice> inner, std::unique_ptr<GraphicsDisplay> display,
                               const Framebuffer& framebuffer)
    : inner_(std::move(inner)), display_(std::move(display)), framebuffer_(framebuffer) {
  if (display_->CoversText())
    if (TerminalAccess* terminal = inner_->Terminal()) terminal->Cover(true);
  display_->Present(framebuffer_);
}

std::unique_ptr<TextDevice> GraphicsDevice::Release() {
  const bool covered = display_->CoversText();
  display_.reset();
  if (covered)
    if (TerminalAccess* terminal = inner_->Terminal()) terminal->Cover(false);
  return std::move(inner_);
}

// The text screen goes on in the background: a window leaves the terminal
// showing it, and a covering picture keeps it for when it is uncovered.
void GraphicsDevice::Show(const CellPage& cells, const CursorState& cursor) { inner_->Show(cells, cursor); }

uint16_t GraphicsDevice::ReadKey() {
  for (;;) {
    Update(0);
    if (!keys_.empty()) {
      const uint16_t key = keys_.front();
      keys_.pop_front();
      return key;
    }
    if (inner_->KeyWaiting()) return inner_->ReadKey();
    Update(WAIT_MS);
  }
}

bool GraphicsDevice::KeyWaiting() {
  Update(0);
  return !keys_.empty() || inner_->KeyWaiting();
}

bool GraphicsDevice::HasMouse() { return display_->HasOwnMouse() || inner_->HasMouse(); }

MouseState GraphicsDevice::Mouse() {
  Update(0);
  if (display_->HasOwnMouse()) return display_->OwnMouse();
  MouseState mouse = inner_->Mouse();
  display_->CellToPixel(mouse.x, mouse.y);
  return mouse;
}

void GraphicsDevice::SetMousePosition(int x, int y) {
  if (display_->HasOwnMouse()) {
    display_->SetOwnMousePosition(x, y);
    return;
  }
  display_->PixelToCell(x, y);
  inner_->SetMousePosition(x, y);
}

void GraphicsDevice::Update(int timeoutMs) {
  display_->Present(framebuffer_);
  display_->Pump(timeoutMs, keys_);
}

}  // namespace brelkin::platform
