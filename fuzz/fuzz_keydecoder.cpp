// The key decoder over arbitrary terminal input: the first byte of each chunk
// says how long the pause before it was, so the Esc timeout is exercised too.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  brelkin::platform::KeyDecoder decoder;
  int64_t now = 0;
  std::size_t i = 0;
  while (i < size) {
    now += data[i] % 200;
    const std::size_t length = 1 + data[i] / 8;
    ++i;
    const std::size_t take = std::min(length, size - i);
    decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + i), take), now);
    i += take;
    brelkin::platform::InputEvent e;
    while (decoder.Next(e)) {
      if (e.kind == brelkin::platform::InputEvent::Kind::Mouse && (e.mouse.x < 0 || e.mouse.y < 0)) __builtin_trap();
    }
  }
  decoder.Tick(now + 1000);
  if (decoder.Deadline()) __builtin_trap();  // nothing may stay open after the timeout
  return 0;
}
