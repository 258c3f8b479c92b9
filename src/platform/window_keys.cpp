#include "platform/window_keys.h"

#include "platform/cp437.h"

namespace brelkin::platform {
namespace {

// USB keyboard usage numbers (HID usage table, page 7).
constexpr int USAGE_A = 4, USAGE_Z = 29, USAGE_1 = 30, USAGE_0 = 39;
constexpr int USAGE_F1 = 58, USAGE_F12 = 69;
constexpr int USAGE_KEYPAD_ENTER = 88;

struct UsageKey {
  int usage;
  PcKey key;
};
constexpr UsageKey OTHER_KEYS[] = {
    {40, PcKey::Enter},       {41, PcKey::Esc},        {42, PcKey::Backspace},    {43, PcKey::Tab},
    {44, PcKey::Space},       {45, PcKey::Minus},      {46, PcKey::Equals},       {47, PcKey::LeftBracket},
    {48, PcKey::RightBracket}, {49, PcKey::Backslash}, {51, PcKey::Semicolon},    {52, PcKey::Quote},
    {53, PcKey::Backquote},   {54, PcKey::Comma},      {55, PcKey::Period},       {56, PcKey::Slash},
    {73, PcKey::Ins},         {74, PcKey::Home},       {75, PcKey::PgUp},         {76, PcKey::Del},
    {77, PcKey::End},         {78, PcKey::PgDn},       {79, PcKey::Right},        {80, PcKey::Left},
    {81, PcKey::Down},        {82, PcKey::Up},         {USAGE_KEYPAD_ENTER, PcKey::Enter},
};

// Keys that type a character: without Ctrl or Alt their text is the key.
bool TypesCharacter(PcKey key) {
  const int k = static_cast<int>(key);
  return k <= static_cast<int>(PcKey::Space);
}

}  // namespace

std::optional<PcKey> PcKeyOfUsage(int usage) {
  if (usage >= USAGE_A && usage <= USAGE_Z) return LetterKey(usage - USAGE_A);
  if (usage >= USAGE_1 && usage < USAGE_0) return DigitKey(usage - USAGE_1 + 1);
  if (usage == USAGE_0) return PcKey::D0;
  if (usage >= USAGE_F1 && usage <= USAGE_F12) return FunctionKeyOf(usage - USAGE_F1 + 1);
  for (const UsageKey& k : OTHER_KEYS)
    if (k.usage == usage) return k.key;
  return std::nullopt;
}

std::optional<uint16_t> WindowKeyCode(int usage, uint8_t mods) {
  const std::optional<PcKey> key = PcKeyOfUsage(usage);
  if (!key) return std::nullopt;
  // As in the terminal, Ctrl+Alt+letter is Ctrl+letter.
  if ((mods & MOD_CTRL) && (mods & MOD_ALT) && static_cast<int>(*key) <= static_cast<int>(PcKey::Z))
    mods &= static_cast<uint8_t>(~MOD_ALT);
  if (!(mods & (MOD_CTRL | MOD_ALT)) && TypesCharacter(*key)) return std::nullopt;
  const uint16_t code = BiosKeyCode(*key, mods);
  if (code == 0) return std::nullopt;
  return code;
}

std::vector<uint16_t> WindowTextKeys(std::string_view utf8) {
  std::vector<uint16_t> keys;
  for (unsigned char c : Utf8ToCp437(utf8)) {
    if (c < 0x20) continue;  // control characters come as keys
    keys.push_back(c);
  }
  return keys;
}

}  // namespace brelkin::platform
