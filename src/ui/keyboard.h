// Key input: every key press becomes one KeyCode (ui/keycodes.h). GetKey
// turns the degree key into ° and numeric-pad Enter into Enter, and collects
// Alt + three top-row digits into one character (0000h until the third digit
// comes). WaitKey waits for a real key, ReadKeyFrom for one from a set of
// characters, which it echoes. The display is brought up to date before every
// wait.
#pragma once

#include <cstdint>
#include <string>

#include "ui/keycodes.h"
#include "ui/mouse.h"

namespace brelkin {

struct KeyboardState {
  bool lastKeyWasChar = false;      // the last GetKey result was a character
  uint8_t lastChar = 0;             // that character, 0 after any other key
  KeyCode degreeKey = KEY_ALT_EQUALS;  // becomes ° (00F8h)
  int digitCount = 0;               // Alt+digit keys collected so far, 0..2
  uint16_t digitValue = 0;          // their decimal value
  bool echo = true;                 // ReadKeyFrom echoes the key it accepts
};

inline KeyboardState keyboardState;

// Keyboard start-up: the state above at its start values.
void StartKeyboard();

// The next key press, or KEY_NONE while an Alt+digit entry is incomplete.
// Waits for a key (may throw platform::KeysExhausted in scripted runs).
KeyCode GetKey();
// The first key that is not KEY_NONE: wherever any key continues.
KeyCode WaitKey();
// Waits for a key whose character occurs in `allowed` (Enter counts as '\r',
// Esc as '\x1b', other non-character keys as '\0'; the comparison is exact,
// so "jn" does not accept J), echoes it with a line break and returns it.
char ReadKeyFrom(const std::string& allowed);
// True when a key press waits; takes nothing and never waits.
bool KeyWaiting();

// A key as GetKey gives it, or a click on the text screen.
struct KeyOrClick {
  KeyCode key = KEY_NONE;  // when !isClick
  bool isClick = false;
  Click click{};           // when isClick
};

// Like GetKey, but a click or a wheel step comes back too, in order with the
// keys, when the text screen answers clicks (mouseDriver.clicks); for the
// menu bar and the lists. A click leaves lastKeyWasChar false.
KeyOrClick GetKeyOrClick();
// Like WaitKey, but a left click continues as well.
void WaitKeyOrClick();

}  // namespace brelkin
