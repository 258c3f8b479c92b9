// Picks the text device from the program's platform options and installs it:
//   --headless=KEYS   keys from the file KEYS, the screen in memory
//   --dump=OUT        (with --headless) screen dumps appended to OUT
//   --now=YYYY-MM-DDThh:mm:ss   the clock fixed at that instant
//   --graphics=window|kitty|sixel|symbols|none (or BRELKIN_GRAPHICS)
//                     where the graphics screen is shown (graphics.h); the
//                     headless mode keeps it in memory unless it is none
// Without --headless the terminal device is installed; it takes over the
// terminal only when the screen is first shown.
#pragma once

#include <string>
#include <vector>

namespace brelkin::platform {

struct PlatformSetup {
  bool ok = true;
  std::string error;                   // when !ok: one line for standard error (exit code 2),
                                       // also when the dump file cannot be written
  bool headless = false;
  std::vector<std::string> arguments;  // every other argument, in order
};

// `arguments` without the program name.
PlatformSetup SetUpPlatform(const std::vector<std::string>& arguments);

// True when a screen dump of the headless mode could not be written: the
// run did not deliver what it was asked for (the program ends non-zero).
bool DumpsFailed();

// Gives the terminal back (the do-nothing device is installed again).
void ShutDownPlatform();

}  // namespace brelkin::platform
