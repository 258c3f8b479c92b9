// Two-colour GIF pictures (GIF87a, background black, ink white) with the
// variable-length-code LZW of the GIF standard. The coder's choices (code
// sizes, when the string table is cleared, its hashing) fix every byte, so
// the same picture always gives the same file.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace brelkin {

constexpr int GIF_MAX_WIDTH = 1000;

class GifWriter {
 public:
  // Starts a picture of width x height pixels (width at most GIF_MAX_WIDTH).
  void Open(int width, int height);
  // One row of `width` values, 0 background, 1 ink, left to right.
  void AddRow(const uint8_t* row);
  // Ends the picture; the whole file's bytes.
  std::string Close();

 private:
  static constexpr int TABLE_SLOTS = 5003;
  static constexpr int CLEAR_CODE = 4;
  static constexpr int END_CODE = 5;
  static constexpr int FIRST_FREE_CODE = 6;
  static constexpr int CODE_LIMIT = 4096;

  void TakePixel(int value);
  void WriteCode(int code);
  void PutByte(uint8_t byte);
  void FlushBlock();
  void ClearTable();

  std::string out_;
  int width_ = 0;
  int codeSize_ = 3;
  int largestCode_ = 7;
  int nextCode_ = FIRST_FREE_CODE;
  int prefix_ = 0;
  bool firstPixelPending_ = true;
  uint32_t bitBuffer_ = 0;
  int bitCount_ = 0;
  std::array<uint8_t, 255> block_{};
  int blockCount_ = 0;
  std::array<uint16_t, TABLE_SLOTS> codes_{};
  std::array<uint32_t, TABLE_SLOTS> keys_{};
};

}  // namespace brelkin
