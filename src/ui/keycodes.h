// The system's key codes: one 16-bit code space for every key press.
//   - a character key gives its code page 437 character alone (0020h..00FFh);
//   - a control key gives scan code * 256 + control character (Enter 1C0Dh);
//   - an extended key gives scan code * 256 (cursor keys, F-keys, Alt+letter).
// Scan codes are those of the PC keyboard (set 1). Menu items and commands
// store these values, and the terminal and headless key decoders produce them,
// so they are fixed.
#pragma once

#include <cstdint>

namespace brelkin {

using KeyCode = uint16_t;

constexpr KeyCode KEY_NONE = 0x0000;  // no key: an unfinished Alt+digit entry

// Control keys.
constexpr KeyCode KEY_ENTER = 0x1C0D;
constexpr KeyCode KEY_CTRL_ENTER = 0x1C0A;
constexpr KeyCode KEY_PAD_ENTER = 0xE00D;       // as the keyboard reports it; GetKey folds it into KEY_ENTER
constexpr KeyCode KEY_PAD_CTRL_ENTER = 0xE00A;  // as the keyboard reports it
constexpr KeyCode KEY_ESC = 0x011B;
constexpr KeyCode KEY_BACKSPACE = 0x0E08;
constexpr KeyCode KEY_TAB = 0x0F09;
constexpr KeyCode KEY_SHIFT_TAB = 0x0F00;
constexpr KeyCode KEY_SPACE = 0x0020;  // a character key: GetKey drops the scan code

// Cursor block (the separate block reports these with E0h in the low byte;
// GetKey clears it).
constexpr KeyCode KEY_HOME = 0x4700;
constexpr KeyCode KEY_UP = 0x4800;
constexpr KeyCode KEY_PGUP = 0x4900;
constexpr KeyCode KEY_LEFT = 0x4B00;
constexpr KeyCode KEY_RIGHT = 0x4D00;
constexpr KeyCode KEY_END = 0x4F00;
constexpr KeyCode KEY_DOWN = 0x5000;
constexpr KeyCode KEY_PGDN = 0x5100;
constexpr KeyCode KEY_INS = 0x5200;
constexpr KeyCode KEY_DEL = 0x5300;

constexpr KeyCode KEY_CTRL_LEFT = 0x7300;
constexpr KeyCode KEY_CTRL_RIGHT = 0x7400;
constexpr KeyCode KEY_CTRL_END = 0x7500;
constexpr KeyCode KEY_CTRL_PGDN = 0x7600;
constexpr KeyCode KEY_CTRL_HOME = 0x7700;
constexpr KeyCode KEY_CTRL_PGUP = 0x8400;

// Function keys F1..F10 are 3B00h..4400h; F11 and F12 come later in the table.
constexpr KeyCode FunctionKey(int n) {  // n = 1..12
  return n <= 10 ? static_cast<KeyCode>((0x3A + n) << 8) : static_cast<KeyCode>((0x85 + n - 11) << 8);
}
constexpr KeyCode ShiftFunctionKey(int n) { return static_cast<KeyCode>((0x53 + n) << 8); }  // n = 1..10
constexpr KeyCode CtrlFunctionKey(int n) { return static_cast<KeyCode>((0x5D + n) << 8); }   // n = 1..10
constexpr KeyCode AltFunctionKey(int n) { return static_cast<KeyCode>((0x67 + n) << 8); }    // n = 1..10

constexpr KeyCode KEY_F1 = FunctionKey(1);
constexpr KeyCode KEY_F2 = FunctionKey(2);
constexpr KeyCode KEY_F3 = FunctionKey(3);
constexpr KeyCode KEY_F4 = FunctionKey(4);
constexpr KeyCode KEY_F5 = FunctionKey(5);
constexpr KeyCode KEY_F6 = FunctionKey(6);
constexpr KeyCode KEY_F7 = FunctionKey(7);
constexpr KeyCode KEY_F8 = FunctionKey(8);
constexpr KeyCode KEY_F9 = FunctionKey(9);
constexpr KeyCode KEY_F10 = FunctionKey(10);
constexpr KeyCode KEY_F11 = FunctionKey(11);
constexpr KeyCode KEY_F12 = FunctionKey(12);

// Scan code of each letter key A..Z.
constexpr uint8_t LETTER_SCAN_CODES[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,  // A..M
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // N..Z
};

constexpr int LetterIndex(char letter) {
  return (letter >= 'a' && letter <= 'z') ? letter - 'a' : letter - 'A';
}

// Ctrl+letter: scan code * 256 + the letter's number 1..26 (Ctrl+L 260Ch).
constexpr KeyCode CtrlKey(char letter) {
  int i = LetterIndex(letter);
  return static_cast<KeyCode>((LETTER_SCAN_CODES[i] << 8) | (i + 1));
}
// Alt+letter: scan code * 256 (Alt+N 3100h).
constexpr KeyCode AltKey(char letter) {
  return static_cast<KeyCode>(LETTER_SCAN_CODES[LetterIndex(letter)] << 8);
}
// Alt with a digit of the top row: Alt+1..Alt+9 are 7800h..8000h, Alt+0 is 8100h.
constexpr KeyCode AltDigitKey(int digit) {
  return static_cast<KeyCode>((0x77 + (digit == 0 ? 10 : digit)) << 8);
}

constexpr KeyCode KEY_CTRL_A = CtrlKey('A');
constexpr KeyCode KEY_CTRL_B = CtrlKey('B');
constexpr KeyCode KEY_CTRL_C = CtrlKey('C');
constexpr KeyCode KEY_CTRL_D = CtrlKey('D');
constexpr KeyCode KEY_CTRL_E = CtrlKey('E');
constexpr KeyCode KEY_CTRL_F = CtrlKey('F');
constexpr KeyCode KEY_CTRL_G = CtrlKey('G');
constexpr KeyCode KEY_CTRL_H = CtrlKey('H');
constexpr KeyCode KEY_CTRL_I = CtrlKey('I');
constexpr KeyCode KEY_CTRL_J = CtrlKey('J');
constexpr KeyCode KEY_CTRL_K = CtrlKey('K');
constexpr KeyCode KEY_CTRL_L = CtrlKey('L');
constexpr KeyCode KEY_CTRL_M = CtrlKey('M');
constexpr KeyCode KEY_CTRL_N = CtrlKey('N');
constexpr KeyCode KEY_CTRL_O = CtrlKey('O');
constexpr KeyCode KEY_CTRL_P = CtrlKey('P');
constexpr KeyCode KEY_CTRL_Q = CtrlKey('Q');
constexpr KeyCode KEY_CTRL_R = CtrlKey('R');
constexpr KeyCode KEY_CTRL_S = CtrlKey('S');
constexpr KeyCode KEY_CTRL_T = CtrlKey('T');
constexpr KeyCode KEY_CTRL_U = CtrlKey('U');
constexpr KeyCode KEY_CTRL_V = CtrlKey('V');
constexpr KeyCode KEY_CTRL_W = CtrlKey('W');
constexpr KeyCode KEY_CTRL_X = CtrlKey('X');
constexpr KeyCode KEY_CTRL_Y = CtrlKey('Y');
constexpr KeyCode KEY_CTRL_Z = CtrlKey('Z');

constexpr KeyCode KEY_ALT_A = AltKey('A');
constexpr KeyCode KEY_ALT_B = AltKey('B');
constexpr KeyCode KEY_ALT_C = AltKey('C');
constexpr KeyCode KEY_ALT_D = AltKey('D');
constexpr KeyCode KEY_ALT_E = AltKey('E');
constexpr KeyCode KEY_ALT_F = AltKey('F');
constexpr KeyCode KEY_ALT_G = AltKey('G');
constexpr KeyCode KEY_ALT_H = AltKey('H');
constexpr KeyCode KEY_ALT_I = AltKey('I');
constexpr KeyCode KEY_ALT_J = AltKey('J');
constexpr KeyCode KEY_ALT_K = AltKey('K');
constexpr KeyCode KEY_ALT_L = AltKey('L');
constexpr KeyCode KEY_ALT_M = AltKey('M');
constexpr KeyCode KEY_ALT_N = AltKey('N');
constexpr KeyCode KEY_ALT_O = AltKey('O');
constexpr KeyCode KEY_ALT_P = AltKey('P');
constexpr KeyCode KEY_ALT_Q = AltKey('Q');
constexpr KeyCode KEY_ALT_R = AltKey('R');
constexpr KeyCode KEY_ALT_S = AltKey('S');
constexpr KeyCode KEY_ALT_T = AltKey('T');
constexpr KeyCode KEY_ALT_U = AltKey('U');
constexpr KeyCode KEY_ALT_V = AltKey('V');
constexpr KeyCode KEY_ALT_W = AltKey('W');
constexpr KeyCode KEY_ALT_X = AltKey('X');
constexpr KeyCode KEY_ALT_Y = AltKey('Y');
constexpr KeyCode KEY_ALT_Z = AltKey('Z');

constexpr KeyCode KEY_ALT_1 = AltDigitKey(1);
constexpr KeyCode KEY_ALT_2 = AltDigitKey(2);
constexpr KeyCode KEY_ALT_3 = AltDigitKey(3);
constexpr KeyCode KEY_ALT_4 = AltDigitKey(4);
constexpr KeyCode KEY_ALT_5 = AltDigitKey(5);
constexpr KeyCode KEY_ALT_6 = AltDigitKey(6);
constexpr KeyCode KEY_ALT_7 = AltDigitKey(7);
constexpr KeyCode KEY_ALT_8 = AltDigitKey(8);
constexpr KeyCode KEY_ALT_9 = AltDigitKey(9);
constexpr KeyCode KEY_ALT_0 = AltDigitKey(0);
constexpr KeyCode KEY_ALT_MINUS = 0x8200;
constexpr KeyCode KEY_ALT_EQUALS = 0x8300;  // the default degree key

// Characters the editors treat specially (code page 437).
constexpr uint8_t CHAR_DEGREE = 0xF8;  // °

// Parts of a key code.
constexpr uint8_t KeyChar(KeyCode k) { return static_cast<uint8_t>(k & 0xFF); }
constexpr uint8_t KeyScan(KeyCode k) { return static_cast<uint8_t>(k >> 8); }

static_assert(KEY_F1 == 0x3B00 && KEY_F10 == 0x4400 && KEY_F11 == 0x8500 && KEY_F12 == 0x8600);
static_assert(KEY_CTRL_L == 0x260C && KEY_CTRL_S == 0x1F13 && KEY_CTRL_Q == 0x1011);
static_assert(KEY_ALT_N == 0x3100 && KEY_ALT_G == 0x2200);
static_assert(KEY_ALT_1 == 0x7800 && KEY_ALT_9 == 0x8000 && KEY_ALT_0 == 0x8100);
static_assert(ShiftFunctionKey(1) == 0x5400 && CtrlFunctionKey(1) == 0x5E00 && AltFunctionKey(10) == 0x7100);

}  // namespace brelkin
