#include "reports/progress.h"

#include "ui/screen.h"

namespace brelkin {

void ProgressRefresh::Tick() {
  const auto now = std::chrono::steady_clock::now();
  if (now - last_ < std::chrono::milliseconds(100)) return;
  FlushScreen();
  last_ = now;
}

}  // namespace brelkin
