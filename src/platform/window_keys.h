// Keys pressed in the graphics window, turned into the same 16-bit key codes
// as the terminal's. The window reports a key by its USB keyboard usage
// number (the physical key, as SDL's scancodes number them) with the
// modifiers held, and the characters typed as UTF-8 text in the keyboard's
// own layout: characters come from the text (so "+" and "ä" work on any
// layout), every other key and every Ctrl or Alt combination from the key.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/pc_keys.h"

namespace brelkin::platform {

// The PC key at a USB keyboard usage number; nothing for keys the PC has not.
std::optional<PcKey> PcKeyOfUsage(int usage);

// The key code of a key pressed in the window with `mods` (MOD_SHIFT,
// MOD_CTRL, MOD_ALT: the left Alt key; the right one, AltGr, types
// characters). Nothing when the key types a character that arrives as text
// instead, or gives no code at all.
std::optional<uint16_t> WindowKeyCode(int usage, uint8_t mods);

// The key codes of text typed in the window: each character's code page 437
// byte (scan code 0), "?" for a character the code page has not.
std::vector<uint16_t> WindowTextKeys(std::string_view utf8);

}  // namespace brelkin::platform
