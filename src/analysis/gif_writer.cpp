#include "analysis/gif_writer.h"

namespace brelkin {
namespace {

void PutWord(std::string& out, int value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

}  // namespace

void GifWriter::Open(int width, int height) {
  width_ = width;
  out_.assign("GIF87a");
  PutWord(out_, width);
  PutWord(out_, height);
  // A global colour table of two entries, one bit of colour resolution.
  out_ += static_cast<char>(0x80);
  out_ += '\0';  // background colour index
  out_ += '\0';  // aspect ratio
  out_.append("\x00\x00\x00\xFF\xFF\xFF", 6);
  out_ += ',';
  PutWord(out_, 0);
  PutWord(out_, 0);
  PutWord(out_, width);
  PutWord(out_, height);
  out_ += '\0';  // no local table, not interlaced
  out_ += '\x02';  // LZW minimum code size

  codeSize_ = 3;
  largestCode_ = 7;
  nextCode_ = FIRST_FREE_CODE;
  prefix_ = 0;
  firstPixelPending_ = true;
  bitBuffer_ = 0;
  bitCount_ = 0;
  blockCount_ = 0;
  ClearTable();
  WriteCode(CLEAR_CODE);
}

void GifWriter::AddRow(const uint8_t* row) {
  for (int x = 0; x < width_; ++x) TakePixel(row[x]);
}

std::string GifWriter::Close() {
  if (!firstPixelPending_) WriteCode(prefix_);
  WriteCode(END_CODE);
  if (bitCount_ > 0) PutByte(static_cast<uint8_t>(bitBuffer_ & 0xFF));
  FlushBlock();
  out_ += '\0';
  out_ += ';';
  return std::move(out_);
}

void GifWriter::ClearTable() { codes_.fill(0); }

void GifWriter::TakePixel(int value) {
  if (firstPixelPending_) {
    prefix_ = value;
    firstPixelPending_ = false;
    return;
  }
  const uint32_t key = (static_cast<uint32_t>(prefix_) << 8) + static_cast<uint32_t>(value);
  int slot = value * 16 + prefix_;
  if (slot >= TABLE_SLOTS) slot -= TABLE_SLOTS;
  // Open addressing, stepping back by the same distance on every miss;
  // 5003 is prime, so the walk reaches every slot.
  const int step = slot == 0 ? 1 : TABLE_SLOTS - slot;
  while (codes_[slot] != 0) {
    if (keys_[slot] == key) {
      prefix_ = codes_[slot];
      return;
    }
    slot -= step;
    if (slot < 0) slot += TABLE_SLOTS;
  }
  WriteCode(prefix_);
  if (nextCode_ < CODE_LIMIT) {
    codes_[slot] = static_cast<uint16_t>(nextCode_++);
    keys_[slot] = key;
  } else {
    // The table is full: start afresh. The clear code still goes out in
    // the full width; the codes after it start again at three bits.
    ClearTable();
    nextCode_ = FIRST_FREE_CODE;
    WriteCode(CLEAR_CODE);
    codeSize_ = 3;
    largestCode_ = 7;
  }
  prefix_ = value;
}

void GifWriter::WriteCode(int code) {
  bitBuffer_ |= static_cast<uint32_t>(code) << bitCount_;
  bitCount_ += codeSize_;
  while (bitCount_ >= 8) {
    PutByte(static_cast<uint8_t>(bitBuffer_ & 0xFF));
    bitBuffer_ >>= 8;
    bitCount_ -= 8;
  }
  if (nextCode_ > largestCode_) {
    ++codeSize_;
    largestCode_ = codeSize_ == 12 ? CODE_LIMIT : (1 << codeSize_) - 1;
  }
}

void GifWriter::PutByte(uint8_t byte) {
  block_[static_cast<std::size_t>(blockCount_++)] = byte;
  if (blockCount_ == 255) FlushBlock();
}

void GifWriter::FlushBlock() {
  if (blockCount_ == 0) return;
  out_ += static_cast<char>(blockCount_);
  out_.append(reinterpret_cast<const char*>(block_.data()), static_cast<std::size_t>(blockCount_));
  blockCount_ = 0;
}

}  // namespace brelkin
