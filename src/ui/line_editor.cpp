#include "ui/line_editor.h"

#include <algorithm>

#include "core/texts.h"
#include "ui/keyboard.h"

namespace brelkin {
namespace {

bool IsNational(KeyCode k, bool withDegree) {
  switch (k) {
    case 0x8E: case 0x84: case 0x99: case 0x94: case 0x9A: case 0x81: case 0xE1:  // Ä ä Ö ö Ü ü ß
      return true;
    case CHAR_DEGREE:
      return withDegree;
    default:
      return false;
  }
}

// The character a key types into a field, or -1 when the field does not
// take it.
int AcceptedChar(KeyCode k, bool withDegree) {
  bool plain = k >= 0x20 && k <= 0x7E;
  if (!plain && !IsNational(k, withDegree)) return -1;
  if (k >= 0x7F && !editorState.acceptNational) return -1;
  char ch = static_cast<char>(k);
  const std::string& allowed = editorState.allowedChars;
  if (!allowed.empty() && allowed.find(ch) == std::string::npos) return -1;
  return static_cast<unsigned char>(ch);
}

// What both editors share: the text, the cursor position in it (1-based) and
// the first character shown, kept inside their limits after every key.
struct Field {
  std::string text;
  int maxLen;
  int width;  // visible characters
  int pos = 1;
  int first = 1;

  int Length() const { return static_cast<int>(text.size()); }

  void DeleteAt(int p) {
    if (p >= 1 && p <= Length()) text.erase(static_cast<std::size_t>(p - 1), 1);
  }

  // Keys that move the cursor or change the text in the same way in both
  // editors; false for a key this does not know.
  bool Edit(KeyCode k) {
    switch (k) {
      case KEY_BACKSPACE:
        if (pos > 1) DeleteAt(--pos);
        return true;
      case KEY_LEFT: --pos; return true;
      case KEY_RIGHT: ++pos; return true;
      case KEY_UP:
      case KEY_HOME: pos = 1; return true;
      case KEY_DOWN:
      case KEY_END: pos = Length() + 1; return true;
      case KEY_INS:
        text.insert(static_cast<std::size_t>(std::min(pos - 1, Length())), 1, ' ');
        return true;
      case KEY_DEL: DeleteAt(pos); return true;
      default: return false;
    }
  }

  // A field that is full keeps the cursor on its last character.
  void Limit() {
    if (pos > Length() + 1) pos = Length() + 1;
    if (pos > maxLen) pos = maxLen;
    if (pos < 1) pos = 1;
    if (Length() > maxLen) text.resize(static_cast<std::size_t>(maxLen));
    if (pos > first + width) first = pos - width;
    if (pos < first) first = pos;
  }

  std::string Visible() const {
    if (first > Length()) return {};
    return text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width));
  }
};

}  // namespace

void StartEditors() { editorState = EditorState{}; }

void LineEdit(std::string& text, int maxLen) {
  editorState.lineEditCancelled = false;
  bool wasVisible = CursorVisible();
  CursorOn();
  maxLen = std::max(maxLen, 0);
  if (static_cast<int>(text.size()) > maxLen) text.resize(static_cast<std::size_t>(maxLen));

  int x0, y0;
  GetCursor(x0, y0);
  // The field never reaches column 79.
  Field f{text, maxLen, std::clamp(79 - x0, 0, maxLen)};
  f.pos = f.Length() + 1;
  WriteAt(x0, y0, f.text.substr(0, static_cast<std::size_t>(f.width)));

  KeyCode k;
  do {
    MoveCursor(x0 + f.pos - f.first, y0);
    k = GetKey();
    if (int ch = AcceptedChar(k, true); ch >= 0) {
      if (f.pos > f.Length()) {
        f.text += static_cast<char>(ch);
      } else {
        f.text[static_cast<std::size_t>(f.pos - 1)] = static_cast<char>(ch);
      }
      ++f.pos;
    } else if (k == KEY_CTRL_ENTER) {
      WriteAt(x0, y0, Blanks(std::min(f.Length(), f.width)));
      f.text.clear();
    } else {
      f.Edit(k);
    }
    f.Limit();
    WriteAt(x0, y0, f.Visible());
    // Wipes the character a deletion freed.
    if (f.Length() < maxLen) Write(" ");
  } while (k != KEY_ENTER && k != KEY_ESC);

  if (k == KEY_ESC) {
    WriteAt(x0, y0, Blanks(f.width));
    WriteAt(x0, y0, text.substr(0, static_cast<std::size_t>(f.width)));
    editorState.lineEditCancelled = true;
  } else {
    text = f.text;
  }
  if (!wasVisible) CursorOff();
}

void BoxEditField(TextBox& box, std::string& text, int maxLen) {
  editorState.fieldEditCancelled = false;
  if (maxLen <= 0) maxLen = 255;

  int x0 = box.left + box.column;
  int y0 = box.top + box.line;
  Field f{text.substr(0, static_cast<std::size_t>(maxLen)), maxLen,
          std::clamp(box.width - box.column - 1, 0, maxLen)};
  SetColours(box.textColour, box.background);
  WriteAt(x0, y0, f.Visible());

  KeyCode k;
  do {
    MoveCursor(x0 + f.pos - f.first, y0);
    k = GetKey();
    if (int ch = AcceptedChar(k, false); ch >= 0) {
      f.text.insert(static_cast<std::size_t>(std::min(f.pos - 1, f.Length())), 1, static_cast<char>(ch));
      ++f.pos;
    } else if (k == KEY_CTRL_ENTER) {
      WriteAt(x0, y0, Blanks(f.width));
      f.text.clear();
    } else {
      f.Edit(k);
    }
    f.Limit();
    // The whole field is drawn again every time.
    WriteAt(x0, y0, (f.Visible() + Blanks(f.width)).substr(0, static_cast<std::size_t>(f.width)));
  } while (k != KEY_ENTER && k != KEY_ESC);

  if (k == KEY_ESC) {
    editorState.fieldEditCancelled = true;
    WriteAt(x0, y0, Blanks(f.width));
  } else {
    text = f.text;
  }
  WriteAt(x0, y0, text.substr(0, static_cast<std::size_t>(f.width)));
}

}  // namespace brelkin
