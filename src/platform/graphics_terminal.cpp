#include "platform/graphics_display.h"

namespace brelkin::platform {

std::unique_ptr<GraphicsDisplay> OpenTerminalDisplay(TerminalAccess&, GraphicsOutput) { return nullptr; }

}  // namespace brelkin::platform
