#include "platform/key_decoder.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace brelkin::platform {
namespace {

constexpr unsigned char ESC = 0x1B;
constexpr std::size_t MAX_SEQUENCE = 64;  // longer "sequences" are noise

using Events = std::deque<InputEvent>;

void PushKey(Events& events, uint16_t code) {
  if (code == 0) return;
  InputEvent e;
  e.key = code;
  events.push_back(e);
}

bool IsLetter(PcKey key) { return key <= PcKey::Z; }

// A PC key with modifiers. Ctrl+Alt+letter counts as Ctrl+letter (the PC
// would give Alt+letter), so that Ctrl+H and Ctrl+I, which most terminals
// send like Backspace and Tab, can be typed as Ctrl+Alt+H and Ctrl+Alt+I.
// Ctrl+J stands for Ctrl+Enter, which most terminals send like Enter.
void PushPcKey(Events& events, PcKey key, uint8_t mods) {
  if (IsLetter(key) && (mods & MOD_CTRL)) mods &= static_cast<uint8_t>(~MOD_ALT);
  if (key == PcKey::J && (mods & MOD_CTRL) && !(mods & MOD_ALT)) key = PcKey::Enter;
  PushKey(events, BiosKeyCode(key, mods));
}

// A typed character with modifiers. With Ctrl or Alt it is the key that types
// it; without, the character itself (code page 437, scan code 0). Characters
// outside ASCII have no PC key combination: the modifiers are dropped.
void PushText(Events& events, char32_t c, uint8_t mods) {
  if (mods & (MOD_CTRL | MOD_ALT)) {
    if (auto stroke = KeyForAscii(c)) {
      PushPcKey(events, stroke->key, static_cast<uint8_t>(mods | (stroke->shifted ? MOD_SHIFT : 0)));
      return;
    }
  }
  if ((mods & MOD_SHIFT) && c >= 'a' && c <= 'z') c = c - 'a' + 'A';
  const int cp = UnicodeToCp437(c);
  if (cp < 0x20 || cp == 0x7F) return;  // no printable code page 437 character
  PushKey(events, static_cast<uint16_t>(cp));
}

// What a control byte means alone.
struct ControlMeaning {
  PcKey key;
  uint8_t mods;
};
constexpr std::array<ControlMeaning, 32> CONTROL_BYTES = [] {
  std::array<ControlMeaning, 32> t{};
  t[0] = {PcKey::D2, MOD_CTRL};  // Ctrl+Space, Ctrl+@
  for (int i = 1; i <= 26; ++i) t[i] = {LetterKey(i - 1), MOD_CTRL};
  t[0x08] = {PcKey::Backspace, 0};
  t[0x09] = {PcKey::Tab, 0};
  t[0x0A] = {PcKey::J, MOD_CTRL};  // becomes Ctrl+Enter
  t[0x0D] = {PcKey::Enter, 0};
  t[0x1B] = {PcKey::Esc, 0};
  t[0x1C] = {PcKey::Backslash, MOD_CTRL};
  t[0x1D] = {PcKey::RightBracket, MOD_CTRL};
  t[0x1E] = {PcKey::D6, MOD_CTRL};
  t[0x1F] = {PcKey::Minus, MOD_CTRL};
  return t;
}();

void PushControl(Events& events, unsigned char b) {
  if (b == 0x7F) return PushPcKey(events, PcKey::Backspace, 0);
  PushPcKey(events, CONTROL_BYTES[b].key, CONTROL_BYTES[b].mods);
}

// A control byte after Esc: Alt with Ctrl+letter. Here 08h and 09h are read
// as the letters H and I, which gives the Ctrl+H and Ctrl+I of the menu.
void PushAltControl(Events& events, unsigned char b) {
  if (b == 0x7F) return PushPcKey(events, PcKey::Backspace, MOD_ALT);
  if (b == 0x0D) return PushPcKey(events, PcKey::Enter, MOD_ALT);
  if (b >= 1 && b <= 26) return PushPcKey(events, LetterKey(b - 1), MOD_CTRL | MOD_ALT);
  if (b >= 0x1C) PushPcKey(events, CONTROL_BYTES[b].key, MOD_CTRL | MOD_ALT);
}

// The xterm modifier parameter: 1 + Shift 1 + Alt 2 + Ctrl 4 (+ Meta, Super,
// Hyper and the lock keys, which have no PC meaning).
uint8_t ModsFromParam(long m) { return m <= 1 ? 0 : static_cast<uint8_t>((m - 1) & 7); }

// CSI parameters: groups separated by ';', sub-parameters by ':'; -1 where
// a value is left out.
struct Params {
  std::vector<std::vector<long>> groups;
  long Get(std::size_t group, std::size_t sub = 0, long fallback = -1) const {
    if (group >= groups.size() || sub >= groups[group].size() || groups[group][sub] < 0) return fallback;
    return groups[group][sub];
  }
};

Params ParseParams(std::string_view s) {
  Params p;
  p.groups.emplace_back(1, -1);
  for (char c : s) {
    if (c == ';') {
      p.groups.emplace_back(1, -1);
    } else if (c == ':') {
      p.groups.back().push_back(-1);
    } else if (c >= '0' && c <= '9') {
      long& v = p.groups.back().back();
      v = std::min<long>((v < 0 ? 0 : v) * 10 + (c - '0'), 10'000'000);
    }
  }
  return p;
}

// CSI n ~ (and rxvt's CSI n ^ / $ / @).
std::optional<PcKey> TildeKey(long n) {
  switch (n) {
    case 1: case 7: return PcKey::Home;
    case 2: return PcKey::Ins;
    case 3: return PcKey::Del;
    case 4: case 8: return PcKey::End;
    case 5: return PcKey::PgUp;
    case 6: return PcKey::PgDn;
    case 11: case 12: case 13: case 14: case 15: return FunctionKeyOf(static_cast<int>(n - 10));
    case 17: case 18: case 19: case 20: case 21: return FunctionKeyOf(static_cast<int>(n - 11));
    case 23: case 24: return FunctionKeyOf(static_cast<int>(n - 12));
    default: return std::nullopt;
  }
}

// The final letter of CSI 1;mod X and SS3 X.
std::optional<PcKey> LetterFinalKey(unsigned char f) {
  switch (f) {
    case 'A': return PcKey::Up;
    case 'B': return PcKey::Down;
    case 'C': return PcKey::Right;
    case 'D': return PcKey::Left;
    case 'H': return PcKey::Home;
    case 'F': return PcKey::End;
    case 'E': return PcKey::Center;
    case 'P': return PcKey::F1;
    case 'Q': return PcKey::F2;
    case 'R': return PcKey::F3;
    case 'S': return PcKey::F4;
    default: return std::nullopt;
  }
}

// rxvt's lower-case cursor finals: Shift after CSI, Ctrl after SS3.
std::optional<PcKey> RxvtArrow(unsigned char f) {
  switch (f) {
    case 'a': return PcKey::Up;
    case 'b': return PcKey::Down;
    case 'c': return PcKey::Right;
    case 'd': return PcKey::Left;
    default: return std::nullopt;
  }
}

// The numeric pad in application mode (SS3 j..y, X) gives its characters.
std::optional<char> KeypadChar(unsigned char f) {
  if (f >= 'p' && f <= 'y') return static_cast<char>('0' + (f - 'p'));
  switch (f) {
    case 'j': return '*';
    case 'k': return '+';
    case 'l': return ',';
    case 'm': return '-';
    case 'n': return '.';
    case 'o': return '/';
    case 'X': return '=';
    default: return std::nullopt;
  }
}

// kitty's private-use key numbers for keys that have no character.
constexpr std::array<PcKey, 14> KITTY_FUNCTIONAL = {
    PcKey::Esc, PcKey::Enter, PcKey::Tab, PcKey::Backspace, PcKey::Ins, PcKey::Del, PcKey::Left,
    PcKey::Right, PcKey::Up, PcKey::Down, PcKey::PgUp, PcKey::PgDn, PcKey::Home, PcKey::End,
};  // 57344..57357
constexpr long KITTY_F1 = 57364;
constexpr long KITTY_KP_0 = 57399;
struct KittyPadKey {
  char c;       // the character the key types, or 0
  PcKey key;    // the key otherwise
};
constexpr std::array<KittyPadKey, 19> KITTY_KEYPAD_TAIL = {{
    {'.', PcKey::Count}, {'/', PcKey::Count}, {'*', PcKey::Count}, {'-', PcKey::Count},
    {'+', PcKey::Count}, {0, PcKey::Enter},   {'=', PcKey::Count}, {',', PcKey::Count},
    {0, PcKey::Left},    {0, PcKey::Right},   {0, PcKey::Up},      {0, PcKey::Down},
    {0, PcKey::PgUp},    {0, PcKey::PgDn},    {0, PcKey::Home},    {0, PcKey::End},
    {0, PcKey::Ins},     {0, PcKey::Del},     {0, PcKey::Center},
}};  // 57409..57427

void PushKittyKey(Events& events, long code, uint8_t mods) {
  switch (code) {
    case 8: case 127: return PushPcKey(events, PcKey::Backspace, mods);
    case 9: return PushPcKey(events, PcKey::Tab, mods);
    case 13: return PushPcKey(events, PcKey::Enter, mods);
    case 27: return PushPcKey(events, PcKey::Esc, mods);
    case 32:
      if (mods & (MOD_CTRL | MOD_ALT)) return PushPcKey(events, PcKey::Space, mods);
      return PushText(events, U' ', mods);
    default: break;
  }
  if (code >= 57344 && code < 57344 + static_cast<long>(KITTY_FUNCTIONAL.size()))
    return PushPcKey(events, KITTY_FUNCTIONAL[code - 57344], mods);
  if (code >= KITTY_F1 && code < KITTY_F1 + 12)
    return PushPcKey(events, FunctionKeyOf(static_cast<int>(code - KITTY_F1 + 1)), mods);
  if (code >= KITTY_KP_0 && code < KITTY_KP_0 + 10)
    return PushText(events, static_cast<char32_t>('0' + code - KITTY_KP_0), mods);
  if (code >= KITTY_KP_0 + 10 && code < KITTY_KP_0 + 10 + static_cast<long>(KITTY_KEYPAD_TAIL.size())) {
    const KittyPadKey& k = KITTY_KEYPAD_TAIL[code - KITTY_KP_0 - 10];
    return k.c ? PushText(events, static_cast<char32_t>(k.c), mods) : PushPcKey(events, k.key, mods);
  }
  if (code < 32 || code >= 57344 || code > 0x10FFFF) return;  // modifier keys, media keys, F13 and up
  PushText(events, static_cast<char32_t>(code), mods);
}

// Length of the UTF-8 sequence a lead byte starts, 0 when it starts none.
std::size_t Utf8Length(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, int64_t nowMs) {
  Tick(nowMs);
  for (char c : bytes) Byte(static_cast<unsigned char>(c));
}

void KeyDecoder::Tick(int64_t nowMs) {
  now_ = nowMs;
  if (!pending_.empty() && now_ - pendingSince_ >= escTimeoutMs_) Expire();
}

std::optional<int64_t> KeyDecoder::Deadline() const {
  if (pending_.empty()) return std::nullopt;
  return pendingSince_ + escTimeoutMs_;
}

bool KeyDecoder::Next(InputEvent& event) {
  if (events_.empty()) return false;
  event = events_.front();
  events_.pop_front();
  return true;
}

// Nothing followed in time: Esc alone is the Esc key, Esc with '[' or 'O' is
// Alt with that key; what is left of a longer sequence is dropped.
void KeyDecoder::Expire() {
  const std::string open = std::move(pending_);
  pending_.clear();
  if (open.size() == 1 && open[0] == static_cast<char>(ESC)) return PushPcKey(events_, PcKey::Esc, 0);
  if (open.size() == 2 && open[0] == static_cast<char>(ESC)) PushText(events_, open[1], MOD_ALT);
}

void KeyDecoder::Byte(unsigned char b) {
  if (discarding_) {  // the rest of an overlong sequence, up to its final byte
    if (b >= 0x20 && b <= 0x3F) return;
    discarding_ = false;
    if (b >= 0x40 && b <= 0x7E) return;
    return Start(b);
  }
  if (pending_.empty()) return Start(b);
  if (pending_.size() >= MAX_SEQUENCE) {
    pending_.clear();
    discarding_ = true;
    return Byte(b);
  }
  if (static_cast<unsigned char>(pending_[0]) != ESC) return InUtf8(b);
  if (pending_.size() == 1) return AfterEsc(b);
  if (pending_[1] == '[') return InCsi(b);
  InSs3(b);
}

void KeyDecoder::Start(unsigned char b) {
  if (b == ESC || Utf8Length(b) > 0) {
    pending_.assign(1, static_cast<char>(b));
    pendingSince_ = now_;
  } else if (b < 0x20 || b == 0x7F) {
    PushControl(events_, b);
  } else if (b < 0x80) {
    PushText(events_, b, 0);
  }
  // other bytes above 7Fh start no UTF-8 character: dropped
}

void KeyDecoder::AfterEsc(unsigned char b) {
  if (b == '[' || b == 'O') {
    pending_ += static_cast<char>(b);
    return;
  }
  pending_.clear();
  if (b == ESC) {  // Esc pressed twice: the first one is done
    PushPcKey(events_, PcKey::Esc, 0);
    return Start(b);
  }
  if (b < 0x20 || b == 0x7F) return PushAltControl(events_, b);
  if (b < 0x80) return PushText(events_, b, MOD_ALT);
  Start(b);  // Alt with a character outside ASCII: the character alone
}

void KeyDecoder::InCsi(unsigned char b) {
  const std::string_view body = std::string_view(pending_).substr(2);
  if (body == "[") {  // Linux console F1..F5: ESC [ [ A..E
    pending_.clear();
    if (b >= 'A' && b <= 'E') PushPcKey(events_, FunctionKeyOf(b - 'A' + 1), 0);
    return;
  }
  if (!body.empty() && body[0] == 'M') {  // X10 mouse: CSI M and three bytes + 32
    pending_ += static_cast<char>(b);
    if (pending_.size() == 6) {
      const auto at = [&](std::size_t i) { return static_cast<unsigned char>(pending_[i]) - 32L; };
      const long cb = at(3), x = at(4) - 1, y = at(5) - 1;
      pending_.clear();
      if (cb >= 0) MouseReport(cb, x, y, false);
    }
    return;
  }
  // rxvt ends Shift+key with '$', which is otherwise an intermediate byte.
  const bool rxvtShift = b == '$' && !body.empty() &&
                         std::all_of(body.begin(), body.end(), [](char c) { return c >= '0' && c <= '9'; });
  if ((b >= 0x30 && b <= 0x3F) || (b >= 0x20 && b <= 0x2F && !rxvtShift) || (b == '[' && body.empty())) {
    pending_ += static_cast<char>(b);
    return;
  }
  if (b == 'M' && body.empty()) {
    pending_ += 'M';
    return;
  }
  if ((b >= 0x40 && b <= 0x7E) || rxvtShift) {
    const std::string sequence = std::move(pending_);
    pending_.clear();
    DispatchCsi(std::string_view(sequence).substr(2), b);
    return;
  }
  pending_.clear();  // a broken sequence: the byte starts afresh
  Start(b);
}

void KeyDecoder::InSs3(unsigned char b) {
  if ((b >= '0' && b <= '9') || b == ';') {
    pending_ += static_cast<char>(b);
    return;
  }
  const std::string sequence = std::move(pending_);
  pending_.clear();
  if (b >= 0x40 && b <= 0x7E) return DispatchSs3(std::string_view(sequence).substr(2), b);
  Start(b);
}

void KeyDecoder::InUtf8(unsigned char b) {
  if ((b & 0xC0) != 0x80) {
    pending_.clear();
    return Start(b);
  }
  pending_ += static_cast<char>(b);
  const auto lead = static_cast<unsigned char>(pending_[0]);
  const std::size_t length = Utf8Length(lead);
  if (pending_.size() < length) return;
  char32_t u = lead & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
  for (std::size_t i = 1; i < length; ++i) u = (u << 6) | (static_cast<unsigned char>(pending_[i]) & 0x3F);
  pending_.clear();
  const bool overlong = (length == 3 && u < 0x800) || (length == 4 && u < 0x10000);
  if (overlong || (u >= 0xD800 && u <= 0xDFFF) || u > 0x10FFFF) return;
  PushText(events_, u, 0);
}

void KeyDecoder::DispatchCsi(std::string_view body, unsigned char final) {
  const char marker = (!body.empty() && body[0] >= 0x3C && body[0] <= 0x3F) ? body[0] : 0;
  if (marker == '<' && (final == 'M' || final == 'm')) {  // SGR mouse: CSI < b ; x ; y M/m
    const Params p = ParseParams(body.substr(1));
    if (p.Get(0) >= 0 && p.Get(1) >= 1 && p.Get(2) >= 1)
      MouseReport(p.Get(0), p.Get(1) - 1, p.Get(2) - 1, final == 'm');
    return;
  }
  if (marker != 0) return;  // replies to queries, not keys
  if (std::any_of(body.begin(), body.end(), [](char c) { return c >= 0x20 && c <= 0x2F; })) return;

  const Params p = ParseParams(body);
  switch (final) {
    case 'u':  // kitty keyboard protocol: CSI code[:alternates] ; mods[:event] u
      if (p.Get(1, 1, 1) == 3) return;  // key release
      return PushKittyKey(events_, p.Get(0), ModsFromParam(p.Get(1, 0, 1)));
    case '~':
      if (p.Get(0) == 27) {  // xterm modifyOtherKeys: CSI 27 ; mods ; code ~
        return PushKittyKey(events_, p.Get(2), ModsFromParam(p.Get(1, 0, 1)));
      }
      [[fallthrough]];
    case '^': case '$': case '@': {
      const auto key = TildeKey(p.Get(0));
      if (!key) return;
      uint8_t mods = ModsFromParam(p.Get(1, 0, 1));
      if (final == '^') mods = MOD_CTRL;
      if (final == '$') mods = MOD_SHIFT;
      if (final == '@') mods = MOD_CTRL | MOD_SHIFT;
      if (final == '~' && p.Get(1, 1, 1) == 3) return;  // kitty key release
      return PushPcKey(events_, *key, mods);
    }
    case 'Z':
      return PushPcKey(events_, PcKey::Tab, MOD_SHIFT);
    default:
      break;
  }
  if (const auto arrow = RxvtArrow(final)) return PushPcKey(events_, *arrow, MOD_SHIFT);
  const auto key = LetterFinalKey(final);
  if (!key) return;
  // CSI row;col R is also a cursor position report; only "1;mod" is F3.
  if (p.Get(0, 0, 1) != 1) return;
  if (p.Get(1, 1, 1) == 3) return;  // kitty key release
  PushPcKey(events_, *key, ModsFromParam(p.Get(1, 0, 1)));
}

// Button number in bits 0-1 (3: all released, X10 only), 32 for motion, 64
// for the wheel; the position counted from 0.
void KeyDecoder::MouseReport(long cb, long x, long y, bool release) {
  mouse_.x = static_cast<int>(std::clamp<long>(x, 0, 100000));
  mouse_.y = static_cast<int>(std::clamp<long>(y, 0, 100000));
  InputEvent e;
  e.kind = InputEvent::Kind::Mouse;
  e.pointer.x = mouse_.x;
  e.pointer.y = mouse_.y;
  if (cb & 64) {
    // The wheel: 64 up, 65 down (66 and 67, sideways, mean nothing here).
    // It holds no button down.
    if ((cb & 3) < 2) {
      e.hasPointer = true;
      e.pointer.kind = (cb & 3) == 0 ? PointerEvent::Kind::WheelUp : PointerEvent::Kind::WheelDown;
    }
  } else if (!(cb & 32)) {  // 32: motion, no press or release
    static constexpr int BITS[3] = {1, 4, 2};  // left, middle, right as the PC mouse has them
    e.hasPointer = true;
    if ((cb & 3) == 3) {
      // X10 says only that a button was let go, not which.
      mouse_.buttons = 0;
      e.pointer.kind = PointerEvent::Kind::Release;
    } else if (release) {
      mouse_.buttons &= ~BITS[cb & 3];
      e.pointer.kind = PointerEvent::Kind::Release;
      e.pointer.button = BITS[cb & 3];
    } else {
      mouse_.buttons |= BITS[cb & 3];
      e.pointer.kind = PointerEvent::Kind::Press;
      e.pointer.button = BITS[cb & 3];
    }
  }
  e.mouse = mouse_;
  events_.push_back(e);
}

void KeyDecoder::DispatchSs3(std::string_view body, unsigned char final) {
  const Params p = ParseParams(body);
  const uint8_t mods = ModsFromParam(p.groups.back().front());
  if (final == 'M') return PushPcKey(events_, PcKey::Enter, mods);  // Enter on the numeric pad
  if (const auto arrow = RxvtArrow(final)) return PushPcKey(events_, *arrow, MOD_CTRL);
  if (const auto c = KeypadChar(final)) return PushText(events_, static_cast<char32_t>(*c), mods);
  if (const auto key = LetterFinalKey(final)) PushPcKey(events_, *key, mods);
}

std::vector<uint16_t> DecodeKeys(std::string_view bytes) {
  KeyDecoder decoder;
  decoder.Feed(bytes, 0);
  decoder.Tick(KeyDecoder::DEFAULT_ESC_TIMEOUT_MS);
  std::vector<uint16_t> keys;
  InputEvent e;
  while (decoder.Next(e))
    if (e.kind == InputEvent::Kind::Key) keys.push_back(e.key);
  return keys;
}

}  // namespace brelkin::platform
