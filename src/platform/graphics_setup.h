// How the platform's set-up tells the graphics screen where it may be shown.
#pragma once

#include <optional>
#include <string_view>

#include "platform/graphics.h"

namespace brelkin::platform {

// true: on this machine (a window or the terminal); false (the start value):
// in memory only, as the headless mode and the tests want it.
void ShowGraphicsOnMachine(bool onMachine);

// The output named by "window", "kitty", "sixel", "symbols", "none" or
// "auto"; nothing for any other text.
std::optional<GraphicsOutput> GraphicsOutputByName(std::string_view name);

}  // namespace brelkin::platform
