// The KEYS file parser of the headless mode over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  const auto steps =
      brelkin::platform::ParseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!steps && error.empty()) __builtin_trap();  // a rejection always says why
  return 0;
}
