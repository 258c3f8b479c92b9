#include "ui/message_box.h"

#include <algorithm>

#include "ui/box.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace brelkin {

void ShowMessageBox(const std::string& title, const std::vector<std::string>& lines) {
  int longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, static_cast<int>(line.size()));
  const int width = std::min(SCREEN_COLUMNS, std::max(40, longest + 4));
  const int height = std::min(SCREEN_ROWS - 1, std::max(5, static_cast<int>(lines.size()) + 2));
  TextBox box;
  InitCentredBox(box, width, height, title, false);
  OpenBox(box);
  // Boxes end at row 24: lines beyond what fits there are left out.
  const int shown = std::min(static_cast<int>(lines.size()), height - 2);
  for (int i = 0; i < shown; ++i) BoxWriteAt(box, 2, i + 1, lines[static_cast<std::size_t>(i)]);
  WaitKeyOrClick();
  CloseBox(box);
}

}  // namespace brelkin
