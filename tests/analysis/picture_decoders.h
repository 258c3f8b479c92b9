// Reading back what the charts write: GIF files through giflib, an outside
// decoder, and the printer's PCL raster through a small reader of the few
// commands the printout uses, so that both can be compared with the ink of
// the framebuffer.
#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics.h"

namespace brelkin::test {

// A picture as rows of 0 (background) and 1 (ink) values.
struct Bitmap {
  int width = 0, height = 0;
  std::vector<uint8_t> bits;
  std::string error;  // empty when the bytes could be read
  int At(int x, int y) const { return bits[static_cast<std::size_t>(y) * width + x]; }
};

// The framebuffer's ink in the rectangle from (0, 0) to (lastX, lastY).
inline Bitmap InkOf(const platform::Framebuffer& canvas, int lastX, int lastY) {
  Bitmap b;
  b.width = lastX + 1;
  b.height = lastY + 1;
  for (int y = 0; y <= lastY; ++y)
    for (int x = 0; x <= lastX; ++x) b.bits.push_back(canvas.GetPixel(x, y) != 0 ? 1 : 0);
  return b;
}

namespace detail {
struct GifSource {
  const std::string* data;
  std::size_t position = 0;
};
inline int ReadGifBytes(GifFileType* gif, GifByteType* buffer, int length) {
  auto* source = static_cast<GifSource*>(gif->UserData);
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(length), source->data->size() - source->position);
  std::memcpy(buffer, source->data->data() + source->position, n);
  source->position += n;
  return static_cast<int>(n);
}
}  // namespace detail

// The first image of a GIF file, as colour indexes mapped to 0 (black) and
// 1 (white) through the global colour table.
inline Bitmap DecodeGif(const std::string& bytes) {
  Bitmap b;
  detail::GifSource source{&bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&source, detail::ReadGifBytes, &error);
  if (gif == nullptr) {
    b.error = std::string("DGifOpen: ") + GifErrorString(error);
    return b;
  }
  if (DGifSlurp(gif) != GIF_OK) {
    b.error = std::string("DGifSlurp: ") + GifErrorString(gif->Error);
  } else if (gif->ImageCount < 1 || gif->SColorMap == nullptr) {
    b.error = "no image or no colour table";
  } else {
    const SavedImage& image = gif->SavedImages[0];
    b.width = image.ImageDesc.Width;
    b.height = image.ImageDesc.Height;
    for (int i = 0; i < b.width * b.height; ++i) {
      const GifColorType c = gif->SColorMap->Colors[image.RasterBits[i]];
      b.bits.push_back(c.Red == 255 && c.Green == 255 && c.Blue == 255 ? 1 : 0);
    }
  }
  DGifCloseFile(gif, &error);
  return b;
}

// The pages of a PCL raster printout as the charts send them: resolution,
// width, the raster rows, end; every other byte is an error. A form feed
// between or after pages is counted.
struct PclPrintout {
  std::vector<Bitmap> pages;
  int formFeeds = 0;
  std::string error;
};

inline PclPrintout DecodePcl(const std::string& bytes) {
  PclPrintout out;
  std::size_t i = 0;
  auto take = [&](const std::string& expected) {
    if (bytes.compare(i, expected.size(), expected) != 0) return false;
    i += expected.size();
    return true;
  };
  auto number = [&](int& value) {
    const std::size_t begin = i;
    value = 0;
    while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') value = value * 10 + (bytes[i++] - '0');
    return i > begin;
  };
  const std::string esc(1, '\x1b');
  while (i < bytes.size()) {
    if (bytes[i] == '\f') {
      ++out.formFeeds;
      ++i;
      continue;
    }
    Bitmap page;
    int width = 0;
    if (!take(esc + "*t100R" + esc + "*r") || !number(width) || !take("S" + esc + "*b1X" + esc + "*b1Y")) {
      out.error = "page header at byte " + std::to_string(i);
      return out;
    }
    page.width = width;
    for (;;) {
      if (take(esc + "*rB")) break;
      int count = 0;
      if (!take(esc + "*r0A" + esc + "*b") || !number(count) || !take("W") || i + count > bytes.size() ||
          count * 8 != width) {
        out.error = "raster row at byte " + std::to_string(i);
        return out;
      }
      for (int j = 0; j < count; ++j) {
        const auto byte = static_cast<uint8_t>(bytes[i + j]);
        for (int bit = 7; bit >= 0; --bit) page.bits.push_back((byte >> bit) & 1);
      }
      i += count;
      ++page.height;
    }
    out.pages.push_back(page);
  }
  return out;
}

// The two bitmaps agree in size and in every pixel.
inline ::testing::AssertionResult SameBitmap(const Bitmap& got, const Bitmap& want) {
  if (!got.error.empty()) return ::testing::AssertionFailure() << got.error;
  if (got.width != want.width || got.height != want.height)
    return ::testing::AssertionFailure() << got.width << " x " << got.height << " instead of " << want.width
                                         << " x " << want.height;
  for (int y = 0; y < want.height; ++y)
    for (int x = 0; x < want.width; ++x)
      if (got.At(x, y) != want.At(x, y))
        return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
  return ::testing::AssertionSuccess();
}

}  // namespace brelkin::test
