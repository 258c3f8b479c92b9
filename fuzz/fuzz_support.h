// What the fuzz targets share: the input as text, and a check that stops the
// run (and so reports the input) when a property does not hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace brelkin::fuzz {

inline void Check(bool ok) {
  if (!ok) std::abort();
}

inline std::string_view InputText(const uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace brelkin::fuzz
