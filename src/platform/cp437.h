// Code page 437 is the character set of the screen, the star files and the
// configuration. Source files are UTF-8: German literals pass through `_cp`
// ("Beobachtung ändern"_cp) and become their code page 437 bytes.
#pragma once

#include <string>
#include <string_view>

namespace brelkin {

// The Unicode character a code page 437 byte shows on a PC screen
// (01h..1Fh and 7Fh as their screen glyphs, 00h as a blank).
char32_t Cp437ToUnicode(unsigned char c);

// The code page 437 byte for a Unicode character, or -1 when there is none.
int UnicodeToCp437(char32_t u);

// UTF-8 to code page 437; characters without a code become "?". Bytes that
// are not valid UTF-8 are taken as code page 437 bytes unchanged.
std::string Utf8ToCp437(std::string_view utf8);

// Code page 437 to UTF-8, as the screen shows the bytes.
std::string Cp437ToUtf8(std::string_view cp437);

inline std::string operator""_cp(const char* s, std::size_t n) {
  return Utf8ToCp437(std::string_view(s, n));
}

}  // namespace brelkin
