// The text device while the graphics screen is shown on a display: it wraps
// the device that was installed, brings the picture up to date whenever the
// program asks for a key or the mouse, takes keys from the display and from
// the wrapped device, and reports the mouse in pixels.
#pragma once

#include <deque>
#include <memory>

#include "platform/graphics_display.h"

namespace brelkin::platform {

class GraphicsDevice final : public TextDevice {
 public:
  // How long a wait for a key sleeps between two looks at both sources.
  static constexpr int WAIT_MS = 10;

  GraphicsDevice(std::unique_ptr<TextDevice> inner, std::unique_ptr<GraphicsDisplay> display,
                 const Framebuffer& framebuffer);

  // Closes the display and gives the wrapped device back.
  std::unique_ptr<TextDevice> Release();

  void Show(const CellPage& cells, const CursorState& cursor) override;
  uint16_t ReadKey() override;
  bool KeyWaiting() override;
  bool HasMouse() override;
  MouseState Mouse() override;
  void SetMousePosition(int x, int y) override;

 private:
  void Update(int timeoutMs);

  std::unique_ptr<TextDevice> inner_;
  std::unique_ptr<GraphicsDisplay> display_;
  const Framebuffer& framebuffer_;
  std::deque<uint16_t> keys_;
};

}  // namespace brelkin::platform
