// Spectral classes as the star data hold them: "O0".."M9" as codes 1..70,
// 0 for unknown. The data sheet and the catalogue import both read and show
// them.
#pragma once

#include <cstdint>
#include <string>

namespace brelkin {

// A letter of "OBAFGKM" (either case) and a digit. A letter without a digit
// is taken as that letter with 0; anything else is unknown.
int16_t SpectralCodeFromText(const std::string& text);
// Two characters: the class ("G2"), two blanks for 0, "??" for a code that
// stands for no class (a damaged file).
std::string SpectralCodeText(int16_t code);

}  // namespace brelkin
