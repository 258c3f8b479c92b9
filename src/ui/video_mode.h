// The screen mode in force, numbered as the PC video service numbers them.
// The text screen is mode 3; the chart window sets VIDEO_MODE_VGA while the
// 640 x 480 graphics screen is open and puts VIDEO_MODE_TEXT back when it
// closes. The mouse reads it to choose its units.
#pragma once

#include <cstdint>

namespace brelkin {

constexpr uint8_t VIDEO_MODE_TEXT = 3;     // 80 x 25 colour text
constexpr uint8_t VIDEO_MODE_MONO = 7;     // 80 x 25 monochrome text
constexpr uint8_t VIDEO_MODE_VGA = 0x12;   // 640 x 480, 16 colours

inline uint8_t videoMode = VIDEO_MODE_TEXT;

}  // namespace brelkin
