// The framebuffer as a binary PPM picture (P6, 640 x 480, each pixel the RGB
// of its palette colour): the headless mode's graphics dumps.
#pragma once

#include <string>

#include "platform/graphics.h"

namespace brelkin::platform {

std::string PpmImage(const Framebuffer& framebuffer);
// False when the file could not be written completely.
bool WritePpm(const Framebuffer& framebuffer, const std::string& path);

}  // namespace brelkin::platform
