#include "ui/keyboard.h"

#include "platform/text_device.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

// Alt with a top-row digit: 7800h (Alt+1) .. 8100h (Alt+0).
bool IsAltDigit(KeyCode k) { return k >= KEY_ALT_1 && k <= KEY_ALT_0; }

int AltDigit(KeyCode k) {
  int digit = ((k - KEY_ALT_1) >> 8) + 1;
  return digit == 10 ? 0 : digit;
}

KeyCode ReadRawKey() {
  KeyCode k;
  do {
    FlushScreen();
    k = platform::Device().ReadKey();
  } while (k == KEY_NONE);  // a break key may leave 0000h behind
  return k;
}

// GetKey's work on a key read from the device.
KeyCode TranslateKey(KeyCode k) {
  KeyboardState& s = keyboardState;
  if (k == s.degreeKey) k = CHAR_DEGREE;
  if (k == KEY_PAD_ENTER) k = KEY_ENTER;

  s.lastKeyWasChar = false;
  s.lastChar = 0;
  uint8_t c = KeyChar(k);
  if (c >= 0x20 && c != 0xE0) {
    s.lastKeyWasChar = true;
    s.lastChar = c;
    s.digitCount = 0;
    return c;
  }
  if (c != 0 || k < 0x0E00) {
    // Control characters, and the separate cursor block, which marks its
    // keys with E0h where the numeric pad has 00h.
    s.digitCount = 0;
    return c == 0xE0 ? static_cast<KeyCode>(k & 0xFF00) : k;
  }
  if (!IsAltDigit(k)) return k;  // other extended keys keep the digits

  int digit = AltDigit(k);
  // 16-bit arithmetic on purpose: three digits never exceed 999.
  s.digitValue = s.digitCount == 0 ? static_cast<uint16_t>(digit)
                                   : static_cast<uint16_t>(s.digitValue * 10u + digit);
  if (s.digitCount == 2) {
    uint8_t ch = static_cast<uint8_t>(s.digitValue % 256);
    s.lastKeyWasChar = true;
    s.lastChar = ch;
    s.digitCount = 0;
    return ch;
  }
  ++s.digitCount;
  return KEY_NONE;
}

Click ClickOf(const platform::PointerEvent& e) {
  Click c;
  using Kind = platform::PointerEvent::Kind;
  switch (e.kind) {
    case Kind::Press: c.kind = Click::Kind::Press; break;
    case Kind::Release: c.kind = Click::Kind::Release; break;
    case Kind::WheelUp: c.kind = Click::Kind::WheelUp; break;
    case Kind::WheelDown: c.kind = Click::Kind::WheelDown; break;
  }
  c.column = e.x + 1;
  c.row = e.y + 1;
  c.button = e.button;
  return c;
}

}  // namespace

void StartKeyboard() { keyboardState = KeyboardState{}; }

KeyCode GetKey() { return TranslateKey(ReadRawKey()); }

KeyOrClick GetKeyOrClick() {
  for (;;) {
    FlushScreen();
    const platform::Input input = platform::Device().ReadInput();
    KeyOrClick result;
    if (input.pointer) {
      if (!mouseDriver.clicks) continue;
      keyboardState.lastKeyWasChar = false;
      keyboardState.lastChar = 0;
      result.isClick = true;
      result.click = ClickOf(input.event);
      return result;
    }
    if (input.key == KEY_NONE) continue;  // as in GetKey: a break key's leftover
    result.key = TranslateKey(input.key);
    return result;
  }
}

void WaitKeyOrClick() {
  for (;;) {
    const KeyOrClick input = GetKeyOrClick();
    if (input.isClick ? input.click.LeftPress() : input.key != KEY_NONE) return;
  }
}

KeyCode WaitKey() {
  KeyCode k;
  do {
    k = GetKey();
  } while (k == KEY_NONE);
  return k;
}

char ReadKeyFrom(const std::string& allowed) {
  char ch;
  do {
    KeyCode k = GetKey();
    if (keyboardState.lastKeyWasChar) {
      ch = static_cast<char>(keyboardState.lastChar);
    } else if (k == KEY_ENTER) {
      ch = '\r';
    } else if (k == KEY_ESC) {
      ch = '\x1b';
    } else {
      ch = '\0';
    }
  } while (allowed.find(ch) == std::string::npos);

  if (keyboardState.echo) {
    // A carriage return moves to column 1 anyway; every other character
    // shows as its glyph before the line break.
    if (ch != '\r') Write(std::string(1, ch));
    NewLine();
  }
  return ch;
}

bool KeyWaiting() { return platform::Device().KeyWaiting(); }

}  // namespace brelkin
