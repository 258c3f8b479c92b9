// The two text editors. LineEdit edits a string at the cursor on the plain
// screen in overwrite mode; BoxEditField edits a string at a box's write
// position in insert mode. Both take Enter (keep) and Esc (cancel: the text
// stays as it was), Backspace, Del, Ins (insert a blank), Left, Right,
// Home/Up (to the start), End/Down (to the end) and Ctrl+Enter (empty the
// field), and scroll a text wider than the field.
#pragma once

#include <string>

#include "ui/screen.h"

namespace brelkin {

struct EditorState {
  std::string allowedChars;     // when not empty, only these characters are taken (at most 50)
  bool acceptNational = true;   // Ä ä Ö ö Ü ü ß (and ° in LineEdit) are taken
  bool lineEditCancelled = false;   // the last LineEdit ended with Esc
  bool fieldEditCancelled = false;  // the last BoxEditField ended with Esc
};

inline EditorState editorState;

// Start values: every printable character accepted, nothing cancelled.
void StartEditors();

// Edits `text` (at most maxLen characters) in the field that starts at the
// cursor and ends before column 79. Starts with the cursor behind the text;
// typing replaces the character under the cursor. Shows the cursor while it
// runs. Sets editorState.lineEditCancelled.
void LineEdit(std::string& text, int maxLen);

// Edits `text` at the box's write position, up to the right frame (and at
// most maxLen wide; maxLen 0 means 255). Starts with the cursor on the first
// character; typing inserts. On Enter `text` takes the result, on Esc it
// stays as it was; either way the field shows it afterwards. The box's write
// position and the cursor visibility are left as they are. Sets
// editorState.fieldEditCancelled.
void BoxEditField(TextBox& box, std::string& text, int maxLen);

}  // namespace brelkin
