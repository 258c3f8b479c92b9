#include "program/star_picker.h"

#include <string>

#include "core/stardirectory.h"
#include "core/texts.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

constexpr int PAGE_SIZE = PICKER_ROWS * PICKER_COLUMNS;  // 105 entries on the screen

struct Picker {
  const StarDirectory& dir;
  int sel = 0;   // position of the highlighted entry
  int last = 0;  // position of the last entry
  int top = 0;   // position of the entry shown first; a multiple of 21
  std::string prefix;

  const std::string& NameAt(int position) const { return dir.At(position)->name; }
  int ColumnOf(int position) const {
    return PICKER_FIRST_COLUMN + PICKER_COLUMN_WIDTH * ((position - top) / PICKER_ROWS);
  }
  int RowOf(int position) const { return PICKER_FIRST_ROW + (position - top) % PICKER_ROWS; }
};

// Where the window of five columns opens: on the first page for the first
// three columns' entries, otherwise so that the selection stands in a middle
// column when enough entries follow it.
void PlaceWindow(Picker& p) {
  p.top = 0;
  while (p.top + PAGE_SIZE - 1 < p.sel) p.top += PICKER_ROWS;
  if (p.top + PAGE_SIZE + PICKER_ROWS - 1 <= p.last) p.top += PICKER_ROWS;
  if ((p.top + PAGE_SIZE + PICKER_ROWS - 1) / PICKER_ROWS <= p.last / PICKER_ROWS) p.top += PICKER_ROWS;
  if (p.sel < 3 * PICKER_ROWS) p.top = 0;
}

void Redraw(Picker& p) {
  ClearScreen();
  WriteAt(30, 2, "Datei laden");
  while (p.top > p.sel) p.top -= PICKER_ROWS;
  while (p.top + PAGE_SIZE - 1 < p.sel) p.top += PICKER_ROWS;
  for (int pos = p.top; pos <= p.last && pos < p.top + PAGE_SIZE; ++pos) {
    WriteAt(p.ColumnOf(pos), p.RowOf(pos), p.NameAt(pos));
  }
}

void Highlight(const Picker& p) { WriteInverseAt(p.ColumnOf(p.sel), p.RowOf(p.sel), " " + p.NameAt(p.sel) + " "); }

// The three blanks wipe the highlight's trailing blank.
void Unhighlight(const Picker& p) { WriteAt(p.ColumnOf(p.sel), p.RowOf(p.sel), p.NameAt(p.sel) + "   "); }

// A typed letter extends the search (a fourth one starts a new search) and
// moves to the first star file whose name begins with the letters typed, or
// to the first one after where it would stand.
void Search(Picker& p, char letter, bool& recompute) {
  if (static_cast<int>(p.prefix.size()) >= PICKER_PREFIX_LENGTH) p.prefix.clear();
  recompute = p.prefix.empty();
  p.prefix += letter;
  const int n = static_cast<int>(p.prefix.size());
  p.sel = StarDirectory::FIRST_STAR;
  while (p.sel < p.last && UpperGerman(LeftPart(p.NameAt(p.sel), n)) < p.prefix) ++p.sel;
}

void MoveLeft(Picker& p) {
  if (p.sel >= PICKER_ROWS) {
    p.sel -= PICKER_ROWS;
  } else {
    p.sel = (p.last / PICKER_ROWS) * PICKER_ROWS + p.sel % PICKER_ROWS;
    if (p.sel > p.last) p.sel = p.last;
  }
}

// The entry shown at a click (its slot of 15 columns), or -1.
int EntryAt(const Picker& p, const Click& c) {
  const int slot = c.column - PICKER_FIRST_COLUMN;
  const int line = c.row - PICKER_FIRST_ROW;
  if (slot < 0 || line < 0 || line >= PICKER_ROWS) return -1;
  const int column = slot / PICKER_COLUMN_WIDTH;
  if (column >= PICKER_COLUMNS) return -1;
  const int position = p.top + column * PICKER_ROWS + line;
  return position <= p.last ? position : -1;
}

// A click turned into the key that does the same: a click on the highlighted
// entry is Enter (so a double click on an entry opens it), a wheel step is
// Up or Down, stopping at either end. A click on another entry moves the
// highlight there itself and gives no key.
KeyCode ClickAsKey(Picker& p, const Click& c) {
  if (const int steps = c.WheelSteps()) {
    if (steps < 0) return p.sel > 0 ? KEY_UP : KEY_NONE;
    return p.sel < p.last ? KEY_DOWN : KEY_NONE;
  }
  if (!c.LeftPress()) return KEY_NONE;
  const int position = EntryAt(p, c);
  if (position < 0) return KEY_NONE;
  if (position == p.sel) return KEY_ENTER;
  p.sel = position;
  p.prefix.clear();
  return KEY_NONE;
}

void MoveRight(Picker& p) {
  if (p.sel < p.last - (PICKER_ROWS - 1)) {
    p.sel += PICKER_ROWS;
  } else {
    p.sel %= PICKER_ROWS;
  }
}

}  // namespace

void PickStarFile() {
  StarDirectory& dir = starDirectory;
  if (dir.empty()) return;

  Picker p{dir, 0, 0, 0, {}};
  p.sel = dir.PositionOf(dir.current);
  if (p.sel < 0) p.sel = 0;  // none, or an entry not linked in: start at "<neu>"
  p.last = dir.size() - 1;
  bool recompute = true;
  bool redraw = false;

  for (;;) {
    if (recompute) {
      PlaceWindow(p);
      recompute = false;
      redraw = true;
    }
    if (redraw) {
      Redraw(p);
      redraw = false;
    }

    Highlight(p);
    const KeyOrClick input = GetKeyOrClick();
    Unhighlight(p);
    const KeyCode k = input.isClick ? ClickAsKey(p, input.click) : input.key;

    if (keyboardState.lastKeyWasChar && p.last >= StarDirectory::FIRST_STAR) {
      const std::string upper = UpperGerman(std::string(1, static_cast<char>(keyboardState.lastChar)));
      if (upper[0] >= 'A' && upper[0] <= 'Z') Search(p, upper[0], recompute);
    }

    switch (k) {
      case KEY_ESC: p.prefix.clear(); break;
      case KEY_LEFT: MoveLeft(p); break;
      case KEY_RIGHT: MoveRight(p); break;
      case KEY_UP: p.sel = p.sel == 0 ? p.last : p.sel - 1; break;
      case KEY_DOWN: p.sel = p.sel == p.last ? 0 : p.sel + 1; break;
      case KEY_HOME:
        p.sel = 0;
        p.top = PICKER_ROWS;  // so that the view moves back to the start
        break;
      default: break;
    }

    if (p.top + PAGE_SIZE - 1 < p.sel) {
      p.top += PICKER_ROWS;
      redraw = true;
    }
    if (p.sel < p.top) {
      p.top -= PICKER_ROWS;
      redraw = true;
    }

    dir.current = dir.At(p.sel);
    if (k == KEY_ENTER) break;
  }
}

}  // namespace brelkin
