#include "platform/pc_keys.h"

#include <array>

namespace brelkin::platform {
namespace {

struct BiosRow {
  uint16_t normal, shift, ctrl, alt;
};

constexpr uint8_t LETTER_SCANS[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

constexpr uint16_t Code(int scan, int ch) { return static_cast<uint16_t>(scan << 8 | ch); }

// Every key that is not a letter, in PcKey order from D0 on.
constexpr BiosRow OTHER_ROWS[] = {
    {0x0B30, 0x0B29, 0x0000, 0x8100},  // 0 )
    {0x0231, 0x0221, 0x0000, 0x7800},  // 1 !
    {0x0332, 0x0340, 0x0300, 0x7900},  // 2 @  (Ctrl+2 gives NUL)
    {0x0433, 0x0423, 0x0000, 0x7A00},  // 3 #
    {0x0534, 0x0524, 0x0000, 0x7B00},  // 4 $
    {0x0635, 0x0625, 0x0000, 0x7C00},  // 5 %
    {0x0736, 0x075E, 0x071E, 0x7D00},  // 6 ^
    {0x0837, 0x0826, 0x0000, 0x7E00},  // 7 &
    {0x0938, 0x092A, 0x0000, 0x7F00},  // 8 *
    {0x0A39, 0x0A28, 0x0000, 0x8000},  // 9 (
    {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},  // - _
    {0x0D3D, 0x0D2B, 0x0000, 0x8300},  // = +
    {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},  // [ {
    {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},  // ] }
    {0x273B, 0x273A, 0x0000, 0x2700},  // ; :
    {0x2827, 0x2822, 0x0000, 0x2800},  // ' "
    {0x2960, 0x297E, 0x0000, 0x2900},  // ` ~
    {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},  // \ |
    {0x332C, 0x333C, 0x0000, 0x3300},  // , <
    {0x342E, 0x343E, 0x0000, 0x3400},  // . >
    {0x352F, 0x353F, 0x0000, 0x3500},  // / ?
    {0x3920, 0x3920, 0x3920, 0x3920},  // Space
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},  // Enter
    {0x011B, 0x011B, 0x011B, 0x0100},  // Esc
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},  // Backspace
    {0x0F09, 0x0F00, 0x9400, 0xA500},  // Tab
    {0x3B00, 0x5400, 0x5E00, 0x6800},  // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},  // F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},  // F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},  // F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},  // F5
    {0x4000, 0x5900, 0x6300, 0x6D00},  // F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},  // F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},  // F8
    {0x4300, 0x5C00, 0x6600, 0x7000},  // F9
    {0x4400, 0x5D00, 0x6700, 0x7100},  // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},  // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},  // F12
    {0x4800, 0x4800, 0x8D00, 0x9800},  // Up
    {0x5000, 0x5000, 0x9100, 0xA000},  // Down
    {0x4B00, 0x4B00, 0x7300, 0x9B00},  // Left
    {0x4D00, 0x4D00, 0x7400, 0x9D00},  // Right
    {0x4700, 0x4700, 0x7700, 0x9700},  // Home
    {0x4F00, 0x4F00, 0x7500, 0x9F00},  // End
    {0x4900, 0x4900, 0x8400, 0x9900},  // PgUp
    {0x5100, 0x5100, 0x7600, 0xA100},  // PgDn
    {0x5200, 0x5200, 0x9200, 0xA200},  // Ins
    {0x5300, 0x5300, 0x9300, 0xA300},  // Del
    {0x4C00, 0x4C00, 0x8F00, 0x0000},  // Center
};
static_assert(std::size(OTHER_ROWS) ==
              static_cast<std::size_t>(PcKey::Count) - static_cast<std::size_t>(PcKey::D0));

BiosRow RowOf(PcKey key) {
  const int k = static_cast<int>(key);
  if (k <= static_cast<int>(PcKey::Z)) {
    const int scan = LETTER_SCANS[k];
    return {Code(scan, 'a' + k), Code(scan, 'A' + k), Code(scan, k + 1), Code(scan, 0)};
  }
  return OTHER_ROWS[k - static_cast<int>(PcKey::D0)];
}

// Shifted characters of the top row and the punctuation keys on a US layout.
struct AsciiKey {
  char c;
  PcKey key;
  bool shifted;
};
constexpr AsciiKey PUNCTUATION[] = {
    {')', PcKey::D0, true},           {'!', PcKey::D1, true},           {'@', PcKey::D2, true},
    {'#', PcKey::D3, true},           {'$', PcKey::D4, true},           {'%', PcKey::D5, true},
    {'^', PcKey::D6, true},           {'&', PcKey::D7, true},           {'*', PcKey::D8, true},
    {'(', PcKey::D9, true},           {'-', PcKey::Minus, false},       {'_', PcKey::Minus, true},
    {'=', PcKey::Equals, false},      {'+', PcKey::Equals, true},       {'[', PcKey::LeftBracket, false},
    {'{', PcKey::LeftBracket, true},  {']', PcKey::RightBracket, false}, {'}', PcKey::RightBracket, true},
    {';', PcKey::Semicolon, false},   {':', PcKey::Semicolon, true},    {'\'', PcKey::Quote, false},
    {'"', PcKey::Quote, true},        {'`', PcKey::Backquote, false},   {'~', PcKey::Backquote, true},
    {'\\', PcKey::Backslash, false},  {'|', PcKey::Backslash, true},    {',', PcKey::Comma, false},
    {'<', PcKey::Comma, true},        {'.', PcKey::Period, false},      {'>', PcKey::Period, true},
    {'/', PcKey::Slash, false},       {'?', PcKey::Slash, true},        {' ', PcKey::Space, false},
};

}  // namespace

uint16_t BiosKeyCode(PcKey key, uint8_t mods) {
  if (key >= PcKey::Count) return 0;
  const BiosRow row = RowOf(key);
  if (mods & MOD_ALT) return row.alt;
  if (mods & MOD_CTRL) return row.ctrl;
  if (mods & MOD_SHIFT) return row.shift;
  return row.normal;
}

std::optional<KeyStroke> KeyForAscii(char32_t c) {
  if (c >= 'a' && c <= 'z') return KeyStroke{LetterKey(static_cast<int>(c - 'a')), false};
  if (c >= 'A' && c <= 'Z') return KeyStroke{LetterKey(static_cast<int>(c - 'A')), true};
  if (c >= '0' && c <= '9') return KeyStroke{DigitKey(static_cast<int>(c - '0')), false};
  for (const AsciiKey& p : PUNCTUATION)
    if (static_cast<char32_t>(p.c) == c) return KeyStroke{p.key, p.shifted};
  return std::nullopt;
}

}  // namespace brelkin::platform
