#include "ui/plain_input.h"

#include "ui/keyboard.h"
#include "ui/screen.h"

namespace brelkin {

std::string ReadPlainLine(int maxLength) {
  std::string line;
  for (;;) {
    KeyCode k = GetKey();
    if (k == KEY_ENTER) {
      NewLine();
      return line;
    }
    if (k == KEY_BACKSPACE) {
      if (line.empty()) continue;
      line.pop_back();
      // The echo wraps at column 80, so stepping back may go up a row.
      int column, row;
      GetCursor(column, row);
      if (column > 1) {
        --column;
      } else if (row > 1) {
        --row;
        column = SCREEN_COLUMNS;
      }
      WriteAt(column, row, " ");
      MoveCursor(column, row);
      continue;
    }
    const KeyboardState& s = keyboardState;
    if (s.lastKeyWasChar && s.lastChar >= 0x20 && static_cast<int>(line.size()) < maxLength) {
      char ch = static_cast<char>(s.lastChar);
      line += ch;
      Write(std::string(1, ch));
    }
  }
}

}  // namespace brelkin
