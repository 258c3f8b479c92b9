#include "ui/box.h"

#include <algorithm>

#include "platform/cp437.h"
#include "core/texts.h"

namespace brelkin {
namespace {

constexpr int MAX_TITLE_LENGTH = 78;

// A frame row: the corner or join characters and the line between them.
std::string FrameRow(const char* leftEnd, const char* fill, const char* rightEnd, int innerWidth) {
  const std::string fillChar = Utf8ToCp437(fill);
  std::string row = Utf8ToCp437(leftEnd);
  for (int i = 0; i < innerWidth; ++i) row += fillChar;
  return row + Utf8ToCp437(rightEnd);
}

bool SeparatedTitle(const TextBox& box) { return box.hasTitle && box.titleSeparator; }

int FirstTextLine(const TextBox& box) { return SeparatedTitle(box) ? 3 : 1; }

void SelectTextColours(const TextBox& box) { SetColours(box.textColour, box.background); }

// Moves the text lines of the box up by one row: the top text line is lost.
void ScrollTextUp(const TextBox& box) {
  const int firstRow = box.top + (SeparatedTitle(box) ? 4 : 2);
  const int lastRow = box.top + box.height - 2;
  if (lastRow < firstRow) return;
  TextBox area;
  area.left = box.left + 1;
  area.width = box.width - 2;
  area.top = firstRow;
  area.height = lastRow - firstRow + 1;
  SaveRegion(area);
  --area.top;
  CloseBox(area);
}

}  // namespace

void InitBox(TextBox& box, int left, int top, int width, int height, const std::string& title,
             bool titleSeparator) {
  width = std::max(width, 2);
  height = std::max(height, 2);
  box.left = left;
  box.top = top;
  box.width = width;
  box.height = height;
  box.textColour = screenColours.boxTextColour;
  box.frameColour = screenColours.boxFrameColour;
  box.background = screenColours.boxBackground;
  const int rowsForTitle = titleSeparator ? height - 2 : height;
  if (!title.empty() && rowsForTitle > 2) {
    box.hasTitle = true;
    box.title = title.substr(0, static_cast<std::size_t>(std::min(width - 2, MAX_TITLE_LENGTH)));
    box.titleSeparator = titleSeparator;
  } else {
    box.hasTitle = false;
    box.title.clear();
    box.titleSeparator = false;
  }
  box.column = 1;
  box.line = 1;
}

void InitCentredBox(TextBox& box, int width, int height, const std::string& title, bool titleSeparator) {
  width = std::max(width, 2);
  height = std::max(height, 2);
  InitBox(box, (SCREEN_COLUMNS - width) / 2 + 1, (SCREEN_ROWS - 1 - height) / 2 + 1, width, height, title,
          titleSeparator);
}

void SetBoxColours(TextBox& box, uint8_t textColour, uint8_t frameColour, uint8_t background) {
  box.textColour = textColour;
  box.frameColour = frameColour;
  box.background = background;
}

void OpenBox(TextBox& box) {
  // The record is taken as fresh: a block saved before belongs to no screen.
  box.savedCells.clear();
  box.savedSize = 0;
  // The bottom frame never goes below row 24, keeping row 25 free.
  if (box.top + box.height > SCREEN_ROWS) box.height = SCREEN_ROWS - box.top;
  SaveRegion(box);

  const int inner = box.width - 2;
  SetColours(box.frameColour, box.background);
  WriteAt(box.left, box.top, FrameRow("╔", "═", "╗", inner));
  for (int i = 1; i <= box.height - 2; ++i) {
    WriteAt(box.left, box.top + i, FrameRow("║", " ", "║", inner));
  }
  if (box.height >= 2) WriteAt(box.left, box.top + box.height - 1, FrameRow("╚", "═", "╝", inner));

  box.line = 1;
  if (box.hasTitle) {
    const int titleColumn = box.left + (box.width - static_cast<int>(box.title.size())) / 2;
    if (box.titleSeparator) {
      WriteAt(box.left, box.top + 2, FrameRow("╟", "─", "╢", inner));
      WriteAt(titleColumn, box.top + 1, box.title);
      box.line = 3;
    } else {
      WriteAt(titleColumn, box.top, box.title);
    }
  }
  box.column = 1;
  SelectTextColours(box);
}

void BoxWrite(TextBox& box, const std::string& text) {
  MoveCursor(box.left + box.column, box.top + box.line);
  const int room = box.width - box.column - 1;
  if (room <= 0) return;
  const std::string part = text.substr(0, static_cast<std::size_t>(room));
  WriteAt(box.left + box.column, box.top + box.line, part);
  box.column += static_cast<int>(part.size());
  SelectTextColours(box);
}

void BoxWriteLine(TextBox& box, const std::string& text) {
  std::string rest = text;
  do {
    const int room = box.width - box.column - 1;
    BoxWrite(box, rest);
    if (room > 0) {
      rest = rest.size() > static_cast<std::size_t>(room) ? rest.substr(static_cast<std::size_t>(room)) : "";
    } else if (box.width <= 2) {
      rest.clear();  // no interior column: nothing could ever be written
    }
    box.column = 1;
    ++box.line;
    const int lastLine = box.height - 2;
    if (box.line > lastLine) {
      ScrollTextUp(box);
      // Also when there was nothing to move (a single text line): the write
      // position stays on the last text line and never reaches the frame.
      box.line = lastLine;
      if (box.line >= 1) {
        SelectTextColours(box);
        WriteAt(box.left + 1, box.top + box.line, Blanks(box.width - 2));
      }
    }
  } while (!rest.empty());
}

void BoxWriteAt(TextBox& box, int column, int line, const std::string& text) {
  box.column = column;
  box.line = line + (SeparatedTitle(box) ? 2 : 0);
  BoxWrite(box, text);
}

void ClearBox(TextBox& box) {
  SelectTextColours(box);
  box.line = FirstTextLine(box);
  box.column = 1;
  for (int row = box.top + box.line; row <= box.top + box.height - 2; ++row) {
    WriteAt(box.left + 1, row, Blanks(box.width - 2));
  }
}

void CloseBox(TextBox& box) {
  if (box.savedCells.empty()) return;
  RestoreRegion(box);
  box.savedCells.clear();
  box.savedCells.shrink_to_fit();
  box.savedSize = 0;
}

}  // namespace brelkin
