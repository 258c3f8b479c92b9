#include "platform/window_keys.h"

#include <gtest/gtest.h>

namespace brelkin::platform {
namespace {

// USB keyboard usage numbers, as the window reports the physical keys.
constexpr int A = 4, H = 11, G = 10, Q = 20, DIGIT_1 = 30, ENTER = 40, ESC = 41, BACKSPACE = 42, TAB = 43,
              SPACE = 44, MINUS = 45, F1 = 58, F10 = 67, RIGHT = 79, LEFT = 80, DOWN = 81, UP = 82,
              KEYPAD_ENTER = 88, CAPS_LOCK = 57;

TEST(WindowKeys, KeysGiveTheTerminalsCodes) {
  struct Case {
    int usage;
    uint8_t mods;
    std::optional<uint16_t> code;
  };
  const Case cases[] = {
      {A, 0, std::nullopt},  // typed: arrives as text
      {A, MOD_SHIFT, std::nullopt},
      {MINUS, 0, std::nullopt},
      {SPACE, 0, std::nullopt},
      {ENTER, 0, 0x1C0D},
      {KEYPAD_ENTER, 0, 0x1C0D},
      {ENTER, MOD_CTRL, 0x1C0A},
      {ESC, 0, 0x011B},
      {BACKSPACE, 0, 0x0E08},
      {TAB, 0, 0x0F09},
      {TAB, MOD_SHIFT, 0x0F00},
      {LEFT, 0, 0x4B00},
      {RIGHT, 0, 0x4D00},
      {UP, 0, 0x4800},
      {DOWN, 0, 0x5000},
      {F1, 0, 0x3B00},
      {F10, 0, 0x4400},
      {H, MOD_CTRL, 0x2308},  // Ctrl+H is not Backspace here
      {Q, MOD_CTRL, 0x1011},
      {G, MOD_ALT, 0x2200},
      {H, MOD_CTRL | MOD_ALT, 0x2308},
      {DIGIT_1, MOD_ALT, 0x7800},
      {DIGIT_1, MOD_CTRL, std::nullopt},  // the PC gives nothing
      {CAPS_LOCK, 0, std::nullopt},
      {999, 0, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowKeyCode(c.usage, c.mods), c.code) << "usage " << c.usage << " mods " << int{c.mods};
}

TEST(WindowKeys, TextBecomesCodePage437Characters) {
  EXPECT_EQ(WindowTextKeys("+"), (std::vector<uint16_t>{'+'}));
  EXPECT_EQ(WindowTextKeys("-k"), (std::vector<uint16_t>{'-', 'k'}));
  EXPECT_EQ(WindowTextKeys("äß°"), (std::vector<uint16_t>{0x84, 0xE1, 0xF8}));
  EXPECT_EQ(WindowTextKeys("€"), (std::vector<uint16_t>{'?'}));
  EXPECT_TRUE(WindowTextKeys("").empty());
}

}  // namespace
}  // namespace brelkin::platform
