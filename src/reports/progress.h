// Progress shown while a report reads the star files: the screen is brought
// up to date at most every tenth of a second, so the marks cost nothing
// against the reading.
#pragma once

#include <chrono>

namespace brelkin {

class ProgressRefresh {
 public:
  // Flushes the screen when the last flush is long enough ago.
  void Tick();

 private:
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace brelkin
