#include "analysis/hardcopy.h"

#include <vector>

#include "analysis/gif_writer.h"
#include "analysis/graphics_setup.h"
#include "core/stardirectory.h"
#include "platform/fs.h"
#include "platform/printer.h"

namespace brelkin {
namespace {

constexpr char ESC = 27;

// 0 means the screen's edge; any other value is rounded up to the last
// pixel of a whole byte.
int ByteAlignedLast(int last, int edge) {
  if (last == 0) return edge;
  return last % 8 == 7 ? last : (last / 8) * 8 + 7;
}

bool Print(std::string_view bytes) {
  std::string error;
  if (platform::SendToPrinter(bytes, error)) return true;
  ReportOutputFailure({error});
  return false;
}

}  // namespace

std::string PclRaster(const platform::Framebuffer& canvas, int lastColumn, int lastRow) {
  const int c = ByteAlignedLast(lastColumn, canvas.MaxX());
  const int r = ByteAlignedLast(lastRow, canvas.MaxY());
  const int rowBytes = (c + 1) / 8;
  const std::string rowStart = std::string(1, ESC) + "*r0A" + ESC + "*b" + std::to_string(rowBytes) + "W";
  std::string out;
  out.reserve(static_cast<std::size_t>(r + 1) * (rowStart.size() + static_cast<std::size_t>(rowBytes)) + 32);
  out += ESC;
  out += "*t100R";
  out += ESC;
  out += "*r" + std::to_string(c + 1) + "S";
  out += ESC;
  out += "*b1X";
  out += ESC;
  out += "*b1Y";
  for (int y = 0; y <= r; ++y) {
    out += rowStart;
    for (int j = 0; j < rowBytes; ++j) {
      unsigned byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        if (canvas.GetPixel(8 * j + bit, y) != 0) byte |= 0x80u >> bit;
      }
      out += static_cast<char>(byte);
    }
  }
  out += ESC;
  out += "*rB";
  return out;
}

std::string GifPicture(const platform::Framebuffer& canvas, int lastColumn, int lastRow) {
  const int c = lastColumn == 0 ? canvas.MaxX() : lastColumn;
  const int r = lastRow == 0 ? canvas.MaxY() : lastRow;
  GifWriter writer;
  writer.Open(c + 1, r + 1);
  std::vector<uint8_t> row(static_cast<std::size_t>(c + 1));
  for (int y = 0; y <= r; ++y) {
    for (int x = 0; x <= c; ++x) row[static_cast<std::size_t>(x)] = canvas.GetPixel(x, y) != 0 ? 1 : 0;
    writer.AddRow(row.data());
  }
  return writer.Close();
}

bool DumpScreenToPrinter(int16_t lastColumn, int16_t lastRow) {
  return Print(PclRaster(Canvas(), lastColumn, lastRow));
}

bool SendFormFeed() { return Print("\f"); }

bool SaveScreenAsGif(int16_t lastColumn, int16_t lastRow) {
  if (starDirectory.current == nullptr) return false;
  // The entry's name is a star file's name from the data directory (or one
  // checked when the file was made), so the picture stays in that directory.
  const std::string name = starDirectory.current->name + ".gif";
  if (platform::WriteFileAtomic(name, GifPicture(Canvas(), lastColumn, lastRow))) return true;
  ReportOutputFailure({"GIF-Datei nicht geschrieben:", name});
  return false;
}

}  // namespace brelkin
