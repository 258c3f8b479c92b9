#include "platform/framebuffer_ppm.h"

#include <fstream>

namespace brelkin::platform {

std::string PpmImage(const Framebuffer& framebuffer) {
  std::string out = "P6\n" + std::to_string(GRAPHICS_WIDTH) + " " + std::to_string(GRAPHICS_HEIGHT) + "\n255\n";
  const std::size_t header = out.size();
  out.resize(header + framebuffer.Pixels().size() * 3);
  char* p = out.data() + header;
  for (uint8_t colour : framebuffer.Pixels()) {
    const Rgb& rgb = VGA_PALETTE[colour & (GRAPHICS_COLOURS - 1)];
    *p++ = static_cast<char>(rgb.red);
    *p++ = static_cast<char>(rgb.green);
    *p++ = static_cast<char>(rgb.blue);
  }
  return out;
}

bool WritePpm(const Framebuffer& framebuffer, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << PpmImage(framebuffer);
  out.close();
  return static_cast<bool>(out);
}

}  // namespace brelkin::platform
