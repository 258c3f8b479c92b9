#include "platform/key_script.h"

#include <array>
#include <cctype>

#include "platform/cp437.h"
#include "platform/pc_keys.h"

namespace brelkin::platform {
namespace {

struct NamedKey {
  std::string_view name;
  PcKey key;
};
constexpr std::array<NamedKey, 14> PLAIN_KEYS = {{
    {"Enter", PcKey::Enter}, {"Esc", PcKey::Esc},   {"Backspace", PcKey::Backspace},
    {"Tab", PcKey::Tab},     {"Up", PcKey::Up},     {"Down", PcKey::Down},
    {"Left", PcKey::Left},   {"Right", PcKey::Right}, {"Home", PcKey::Home},
    {"End", PcKey::End},     {"PgUp", PcKey::PgUp}, {"PgDn", PcKey::PgDn},
    {"Ins", PcKey::Ins},     {"Del", PcKey::Del},
}};

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && SameText(s.substr(0, prefix.size()), prefix);
}

std::optional<int> HexValue(std::string_view digits) {
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int v = 0;
  for (char c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    v = v * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10);
  }
  return v;
}

// A decimal number of at most six digits.
std::optional<int> Decimal(std::string_view digits) {
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  int v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// "#mouse=X,Y,B"
std::optional<MouseState> ParseMouse(std::string_view values) {
  std::array<int, 3> v{};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::size_t comma = i < 2 ? values.find(',') : values.size();
    if (comma == std::string_view::npos) return std::nullopt;
    const auto n = Decimal(values.substr(0, comma));
    if (!n) return std::nullopt;
    v[i] = *n;
    values.remove_prefix(comma == values.size() ? comma : comma + 1);
  }
  if (v[2] > 31) return std::nullopt;  // three buttons and the two wheel steps
  return MouseState{v[0], v[1], v[2]};
}

std::string Quoted(std::string_view token) {
  std::string s = "\"";
  for (char c : token) s += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  return s + "\"";
}

// Decodes one UTF-8 character at the start of `s`; its length, 0 when broken.
std::size_t NextUtf8(std::string_view s, char32_t& u) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = b(0);
  const std::size_t len = c < 0x80 ? 1 : (c >= 0xC2 && c <= 0xDF) ? 2 : (c >= 0xE0 && c <= 0xEF) ? 3
                          : (c >= 0xF0 && c <= 0xF4) ? 4 : 0;
  if (len == 0 || len > s.size()) return 0;
  u = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
  for (std::size_t k = 1; k < len; ++k) {
    if ((b(k) & 0xC0) != 0x80) return 0;
    u = (u << 6) | (b(k) & 0x3F);
  }
  if ((len == 3 && u < 0x800) || (len == 4 && u < 0x10000) || (u >= 0xD800 && u <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

std::optional<uint16_t> KeyByName(std::string_view name) {
  for (const NamedKey& k : PLAIN_KEYS)
    if (SameText(name, k.name)) return BiosKeyCode(k.key, 0);
  if (name.size() >= 2 && (name[0] == 'F' || name[0] == 'f')) {
    const auto n = Decimal(name.substr(1));
    if (n && *n >= 1 && *n <= 10 && name[1] != '0') return BiosKeyCode(FunctionKeyOf(*n), 0);
  }
  if (SameText(name, "Ctrl+Enter")) return BiosKeyCode(PcKey::Enter, MOD_CTRL);
  if (name.size() == 6 && StartsWith(name, "Ctrl+") && std::isalpha(static_cast<unsigned char>(name[5])))
    return BiosKeyCode(LetterKey(std::toupper(static_cast<unsigned char>(name[5])) - 'A'), MOD_CTRL);
  if (name.size() == 5 && StartsWith(name, "Alt+")) {
    const auto c = static_cast<unsigned char>(name[4]);
    if (std::isalpha(c)) return BiosKeyCode(LetterKey(std::toupper(c) - 'A'), MOD_ALT);
    if (std::isdigit(c)) return BiosKeyCode(DigitKey(c - '0'), MOD_ALT);
    if (c == '=') return BiosKeyCode(PcKey::Equals, MOD_ALT);
  }
  return std::nullopt;
}

std::optional<std::vector<ScriptStep>> ParseKeyScript(std::string_view text, std::string& error) {
  std::vector<ScriptStep> steps;
  int line = 1;
  const auto fail = [&](const std::string& what) {
    error = "line " + std::to_string(line) + ": " + what;
    return std::nullopt;
  };
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };

  std::size_t i = 0;
  while (i < text.size()) {
    if (isSpace(text[i])) {
      if (text[i] == '\n') ++line;
      ++i;
      continue;
    }
    if (text[i] == '"') {  // a string: its characters are typed one by one
      std::string typed;
      ++i;
      for (;;) {
        if (i >= text.size()) return fail("string without closing quote");
        char c = text[i];
        if (c == '"') break;
        if (c == '\\') {
          if (i + 1 >= text.size() || (text[i + 1] != '"' && text[i + 1] != '\\'))
            return fail("only \\\" and \\\\ may follow a backslash in a string");
          typed += text[i + 1];
          i += 2;
          continue;
        }
        if (c == '\n') return fail("string without closing quote");
        char32_t u = 0;
        const std::size_t len = NextUtf8(text.substr(i), u);
        if (len == 0) return fail("string is not valid UTF-8");
        const int cp = UnicodeToCp437(u);
        if (cp < 0x20 || cp == 0x7F)
          return fail("character " + Quoted(text.substr(i, len)) + " has no code page 437 code");
        typed += static_cast<char>(cp);
        i += len;
      }
      ++i;  // the closing quote
      if (i < text.size() && !isSpace(text[i])) return fail("white space must follow a string");
      for (unsigned char c : typed) steps.push_back({ScriptStep::Kind::Key, c, {}});
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !isSpace(text[end])) ++end;
    const std::string_view token = text.substr(i, end - i);
    i = end;
    if (token == "#dump") {
      steps.push_back({ScriptStep::Kind::Dump, 0, {}});
    } else if (token.substr(0, 7) == "#mouse=") {
      const auto mouse = ParseMouse(token.substr(7));
      if (!mouse) return fail("bad mouse token " + Quoted(token) + " (#mouse=X,Y,B)");
      steps.push_back({ScriptStep::Kind::Mouse, 0, *mouse});
    } else if (token.size() > 2 && (token.substr(0, 2) == "0x" || token.substr(0, 2) == "0X")) {
      const auto code = HexValue(token.substr(2));
      if (!code) return fail("bad key code " + Quoted(token) + " (0xHHHH)");
      steps.push_back({ScriptStep::Kind::Key, static_cast<uint16_t>(*code), {}});
    } else if (const auto key = KeyByName(token)) {
      steps.push_back({ScriptStep::Kind::Key, *key, {}});
    } else {
      return fail("unknown token " + Quoted(token));
    }
  }
  return steps;
}

}  // namespace brelkin::platform
