// Turns the 80 x 25 cell page into the bytes a terminal needs to show it:
// characters as UTF-8 (code page 437 glyphs), colours as SGR sequences in the
// terminal's numbering, the cursor. The painter keeps the page it showed last
// and sends only the cells that changed since. Pure: the caller writes the
// returned bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/text_device.h"

namespace brelkin::platform {

struct TerminalCaps {
  // 16 colours: bright foregrounds as SGR 90..97; otherwise (the Linux
  // console, 8-colour terminals) as bold with SGR 30..37.
  bool brightColours = true;
};

// The ANSI colour number (0..7) of a PC colour's low three bits: the PC counts
// blue as 1 and red as 4, ANSI the other way round.
constexpr int DosToAnsi(int colour) { return ((colour & 1) << 2) | (colour & 2) | ((colour & 4) >> 2); }

// The SGR sequence that selects a cell attribute (foreground bits 0-3,
// background bits 4-6, blink bit 7), starting from the terminal's defaults.
std::string AttributeSgr(uint8_t attribute, const TerminalCaps& caps);

class ScreenPainter {
 public:
  explicit ScreenPainter(TerminalCaps caps = {}) : caps_(caps) {}

  // The bytes that bring the terminal from the last page painted to `page`,
  // with the cursor placed and shown or hidden as `cursor` says.
  std::string Paint(const CellPage& page, const CursorState& cursor);
  // The terminal's contents are unknown (start, resize): the next Paint
  // clears the terminal and sends every cell.
  void Invalidate();

  // On a terminal smaller than the page, only its top left part is sent: a
  // cell beyond the terminal's edge would land on the edge instead. The
  // cursor stays inside as well. Call Invalidate when the size changes.
  void SetVisibleArea(int columns, int rows);

 private:
  TerminalCaps caps_;
  int columns_ = SCREEN_COLUMNS;
  int rows_ = SCREEN_ROWS;
  std::optional<CellPage> shown_;
  std::optional<CursorState> cursorShown_;
};

}  // namespace brelkin::platform
