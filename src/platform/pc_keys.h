// The PC keyboard as the keyboard service reports it: each physical key with
// its scan code and the 16-bit value (scan code * 256 + character) it gives
// alone, with Shift, with Ctrl and with Alt. The terminal decoder and the
// headless key names both end here, so the two agree on every code.
#pragma once

#include <cstdint>
#include <optional>

namespace brelkin::platform {

enum class PcKey : uint8_t {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  D0, D1, D2, D3, D4, D5, D6, D7, D8, D9,  // the top row digits
  Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Backquote,
  Backslash, Comma, Period, Slash, Space,
  Enter, Esc, Backspace, Tab,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
  Center,  // 5 on the numeric pad without Num Lock
  Count
};

// Modifier bits, as the xterm modifier parameter encodes them (minus one).
enum : uint8_t { MOD_SHIFT = 1, MOD_ALT = 2, MOD_CTRL = 4 };

constexpr PcKey LetterKey(int index) { return static_cast<PcKey>(index); }  // 0 = A
constexpr PcKey DigitKey(int digit) { return static_cast<PcKey>(static_cast<int>(PcKey::D0) + digit); }
constexpr PcKey FunctionKeyOf(int n) { return static_cast<PcKey>(static_cast<int>(PcKey::F1) + n - 1); }

// The value the keyboard service gives for `key` with `mods` held; Alt wins
// over Ctrl and Ctrl over Shift, as on the PC. 0 when the PC gives nothing
// for that combination (Ctrl+1, for example).
uint16_t BiosKeyCode(PcKey key, uint8_t mods);

// The key that types the ASCII character `c` (20h..7Eh) on a US layout, and
// whether Shift is part of it ('A' is Shift+A, '+' is Shift+=).
struct KeyStroke {
  PcKey key;
  bool shifted;
};
std::optional<KeyStroke> KeyForAscii(char32_t c);

}  // namespace brelkin::platform
