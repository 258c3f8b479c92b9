#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <optional>
#include <string>

#include "platform/graphics_display.h"

namespace brelkin::platform {
namespace {

// An environment variable set for the test and put back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value, bool keepExisting) : name_(name) {
    if (const char* old = std::getenv(name)) before_ = old;
    if (!(keepExisting && before_)) setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (before_) {
      setenv(name_, before_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> before_;
};

void PushButton(Uint32 type, Uint8 button) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = 40;
  event.button.y = 30;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
}

// The light curve looks at the mouse between rounds of events; a click that
// is pressed and let go within one round must still be seen.
TEST(GraphicsWindow, AQuickClickIsSeenOnceAndAHeldButtonStays) {
  const ScopedEnv driver("SDL_VIDEODRIVER", "dummy", false);
  const ScopedEnv display("DISPLAY", ":brelkin-test", true);
  std::unique_ptr<GraphicsDisplay> window = OpenWindowDisplay();
  if (!window) GTEST_SKIP() << "no SDL window on this machine";
  std::deque<uint16_t> keys;

  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
  window->Pump(0, keys);
  EXPECT_EQ(window->OwnMouse().buttons, 1);
  EXPECT_EQ(window->OwnMouse().buttons, 0);

  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  window->Pump(0, keys);
  EXPECT_EQ(window->OwnMouse().buttons, 2);
  window->Pump(0, keys);
  EXPECT_EQ(window->OwnMouse().buttons, 2);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
  window->Pump(0, keys);
  EXPECT_EQ(window->OwnMouse().buttons, 0);
  EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace brelkin::platform
