#include "core/spectral_code.h"

#include <algorithm>

#include "core/texts.h"

namespace brelkin {
namespace {

constexpr char SPECTRAL_LETTERS[] = "OBAFGKM";
constexpr int SPECTRAL_LETTER_COUNT = 7;

}  // namespace

int16_t SpectralCodeFromText(const std::string& text) {
  if (text.empty()) return 0;
  const char letter = UpperGerman(text.substr(0, 1))[0];
  const char* found = std::find(SPECTRAL_LETTERS, SPECTRAL_LETTERS + SPECTRAL_LETTER_COUNT, letter);
  if (found == SPECTRAL_LETTERS + SPECTRAL_LETTER_COUNT) return 0;
  const int letterIndex = static_cast<int>(found - SPECTRAL_LETTERS);  // 0 for O
  // "G" alone would otherwise read back as "F9": a class without its
  // subclass digit is the class's first subclass.
  int digit = 0;
  if (text.size() >= 2 && text[1] >= '0' && text[1] <= '9') digit = text[1] - '0';
  return static_cast<int16_t>(10 * letterIndex + digit + 1);
}

std::string SpectralCodeText(int16_t code) {
  if (code == 0) return "  ";
  if (code < 1 || code > 10 * SPECTRAL_LETTER_COUNT) return "??";
  std::string text;
  text += SPECTRAL_LETTERS[(code + 9) / 10 - 1];
  text += static_cast<char>('0' + (code - 1) % 10);
  return text;
}

}  // namespace brelkin
