// The KEYS file of the headless mode: tokens separated by white space.
//   Enter Esc Backspace Tab Up Down Left Right Home End PgUp PgDn Ins Del
//   F1..F10  Ctrl+A..Ctrl+Z  Ctrl+Enter  Alt+A..Alt+Z  Alt+0..Alt+9  Alt+=
//                    a key press (names compared without regard to case)
//   "text"           each character typed in turn (UTF-8 in the file, \" and
//                    \\ escaped); every character needs a code page 437 code
//   0xHHHH           that key code (one to four hex digits)
//   #dump            the screen written to the dump file
//   #mouse=X,Y,B     the mouse at X,Y (cells from 0 in text mode, pixels in
//                    graphics mode) with buttons B (bit 0 left, 1 right, 2 middle;
//                    8 and 16 a step of the wheel up or down)
// Anything else is an error, reported before the program starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_device.h"

namespace brelkin::platform {

struct ScriptStep {
  enum class Kind : uint8_t { Key, Dump, Mouse };
  Kind kind = Kind::Key;
  uint16_t key = 0;    // Kind::Key
  MouseState mouse{};  // Kind::Mouse
};

// The steps of a KEYS text; on the first bad token nothing, and `error` says
// where and what ("line 3: unknown token \"Entr\"").
std::optional<std::vector<ScriptStep>> ParseKeyScript(std::string_view text, std::string& error);

// The key code of a key name of the list above.
std::optional<uint16_t> KeyByName(std::string_view name);

}  // namespace brelkin::platform
