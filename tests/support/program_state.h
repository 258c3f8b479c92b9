// The program's global state as tests need it: put back to its start-up
// values before a test, so that no test sees what an earlier one left, and
// after it, so that none leaves anything behind.
//
//   void SetUp() override {
//     test::StartProgramState();
//     ASSERT_TRUE(platform::FixClock("1997-08-03T20:30:00"));
//   }
//   void TearDown() override { test::ResetProgramData(); }
#pragma once

#include "core/config.h"
#include "core/settings.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/starfile.h"
#include "platform/clock.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace brelkin::test {

// Settings, the observer's configuration, the current star, the star
// directory, the new star file command and the mouse back to their start-up
// values; the clock runs with the machine's time again.
inline void ResetProgramData() {
  settings = Settings{};
  mouseDriver = MouseDriver{};
  ResetObserverConfig();
  currentStar = CurrentStar{};
  starDirectory.Clear();
  newStarFileCommand = nullptr;
  platform::UnfixClock();
}

// A fresh start: the screen, the keyboard and the line editors started anew,
// and the program's data as ResetProgramData leaves it.
inline void StartProgramState() {
  StartScreen();
  StartKeyboard();
  StartEditors();
  ResetProgramData();
}

}  // namespace brelkin::test
