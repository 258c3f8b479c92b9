#include "sheet/observation_list.h"

#include <algorithm>
#include <cstdlib>

#include "core/datetime.h"
#include "core/texts.h"
#include "core/brightness_entry.h"
#include "sheet/star_sheet.h"
#include "ui/keyboard.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

constexpr int LIST_COLUMN = 41;
constexpr int LIST_WIDTH = 38;  // columns 41..78
constexpr int FIRST_LINE_ROW = 4;
constexpr int SELECTION_ROW = 16;
constexpr int WHEEL_LINES = 3;  // lines one step of the wheel scrolls

// The top that shows the last estimate on the last line.
int LastTop(const ObservationList& list) { return list.count() - (LIST_LINES - 1); }

// The first line as the list draws it from viewTop. For a list shorter than
// 20 lines the clamped top lies before the first estimate; the list then
// simply starts at its first estimate.
int ShownTop(const ObservationList& list) {
  const int lastTop = LastTop(list);
  const int top = list.viewTop;
  if (lastTop < top) return lastTop;
  return top < 1 ? 1 : top;
}

// The top after `lines` of scrolling (negative: towards the first estimate);
// a list that fits on the sheet does not move.
int Scrolled(const ObservationList& list, int top, int lines) {
  const int lastTop = LastTop(list);
  if (lastTop <= 1) return top;
  return std::clamp(top + lines, 1, lastTop);
}

bool OverList(const Click& c) {
  return c.column >= LIST_COLUMN && c.column < LIST_COLUMN + LIST_WIDTH && c.row >= 2 && c.row <= 24;
}

// The estimate on the list line under a click, 0 for none.
int PositionAt(const ObservationList& list, int top, const Click& c) {
  if (!OverList(c) || c.row < FIRST_LINE_ROW || c.row >= FIRST_LINE_ROW + LIST_LINES) return 0;
  const int position = std::max(top, 1) + c.row - FIRST_LINE_ROW;
  return position <= list.count() ? position : 0;
}

void DrawHeader(const ObservationList& list) {
  int visual = 0;
  for (const Observation& obs : list) {
    if (obs.kind == KIND_VISUAL) ++visual;
  }
  // The header is redrawn after a delete without clearing the screen: a
  // shorter count must not leave the tail of the longer one behind.
  WriteAt(LIST_COLUMN, 2, Blanks(LIST_WIDTH));
  const std::string header =
      "Beobachtungen (" + IntText(list.count()) + ", vis=" + IntText(static_cast<int16_t>(visual)) + ")";
  // From column 50; with five-digit counts it would run past column 80 and
  // on into the next row, so a long header starts as far left as it must.
  WriteAt(std::min(50, SCREEN_COLUMNS + 1 - static_cast<int>(header.size())), 2, header);
  WriteAt(45, 3, "Datum");
  WriteAt(62, 3, "mag");
  WriteAt(69, 3, "Art   Bem.");
}

void DrawLines(ObservationList& list, int top) {
  // A top before the first estimate starts the list at its first estimate.
  const int first = std::max(top, 1);
  for (int i = 0; i < LIST_LINES; ++i) {
    const Observation* obs = list.At(first + i);
    if (obs == nullptr) break;
    const int row = FIRST_LINE_ROW + i;
    WriteAt(LIST_COLUMN, row, Blanks(LIST_WIDTH));
    WriteAt(LIST_COLUMN, row, FormatDate(obs->jd));
    if (obs->mag >= FAINTER_OFFSET) WriteAt(61, row, "<");
    WriteAt(62, row, ListBrightnessText(obs->mag));
    WriteAt(69, row, KindText(obs->kind) + " " + LeftPart(obs->remark, 5));
  }
}

}  // namespace

bool ScrollObservationList(const Click& click) {
  ObservationList& list = currentStar.observations;
  if (click.WheelSteps() == 0 || !OverList(click)) return false;
  const int top = ShownTop(list);
  const int scrolled = Scrolled(list, top, click.WheelSteps() * WHEEL_LINES);
  if (scrolled == top) return false;
  list.viewTop = static_cast<int16_t>(scrolled);
  return true;
}

std::string KindText(int16_t kind) {
  if (kind == KIND_VISUAL) return "vis.";
  if (kind == KIND_PHOTOGRAPHIC) return "foto";
  if (MergedCount(kind) == 0) return "?   ";
  return "?/" + LeftPart(IntText(static_cast<int16_t>(MergedCount(kind) + 1)) + "  ", 2);
}

std::string ListBrightnessText(int16_t mag) {
  const int m = mag >= FAINTER_OFFSET ? mag - FAINTER_OFFSET : mag;
  const long double tenths = Int(std::abs(m) * 0.1L + 0.005L);
  return std::string(mag < 0 ? "-" : "+") + RealText(tenths * 0.1L, 3, 1);
}

std::string SelectionLineText(const Observation& obs) {
  std::string text = FormatDate(obs.jd) + "   ";
  if (obs.mag >= FAINTER_OFFSET) {
    text += BrightnessEntryText(obs.mag);
  } else {
    text += " " + BrightnessEntryText(obs.mag);
  }
  text += obs.remark.empty() ? "     " : " *   ";
  // Padded over the whole command area, so that no rest of the longer
  // "none" text stays visible behind a short date form.
  return text + Blanks(COMMAND_AREA_WIDTH - static_cast<int>(text.size()));
}

void ShowObservationList(bool once) {
  ObservationList& list = currentStar.observations;
  const int count = list.count();
  const int lastTop = LastTop(list);
  DrawHeader(list);
  for (int row = FIRST_LINE_ROW; row <= 24; ++row) WriteAt(LIST_COLUMN, row, Blanks(LIST_WIDTH));

  int top = ShownTop(list);
  if (count < 1) return;

  KeyCode key;
  do {
    DrawLines(list, top);
    KeyOrClick input;
    if (once) {
      input.key = KEY_ENTER;
    } else {
      input = GetKeyOrClick();
    }
    key = input.key;
    if (input.isClick) top = Scrolled(list, top, input.click.WheelSteps() * WHEEL_LINES);
    switch (key) {
      case KEY_UP:
        if (top > 1) --top;
        break;
      case KEY_DOWN:
        if (lastTop > top) ++top;
        break;
      case KEY_PGUP:
        top = std::max(top - 10, 1);
        break;
      case KEY_PGDN:
        top = std::min(top + 10, lastTop);
        break;
      case KEY_HOME:
        top = 1;
        break;
      case KEY_END:
        top = lastTop;
        break;
      default:
        break;
    }
  } while (key != KEY_ENTER && key != KEY_ESC);
  list.viewTop = static_cast<int16_t>(top);
}

ObservationChoice SelectObservation(const std::string& noneText) {
  ObservationList& list = currentStar.observations;
  const int count = list.count();
  ObservationChoice choice{count + 1, nullptr};
  int& sel = choice.position;
  WriteAt(1, SELECTION_ROW, noneText);
  int top = ShownTop(list);

  KeyCode key;
  do {
    const KeyOrClick input = GetKeyOrClick();
    key = input.key;
    if (input.isClick) {
      // The wheel scrolls the list beside the selection; a click on one of
      // its lines selects that estimate.
      const Click& c = input.click;
      if (c.WheelSteps() != 0 && count > 0) {
        top = Scrolled(list, top, c.WheelSteps() * WHEEL_LINES);
        list.viewTop = static_cast<int16_t>(top);
        DrawLines(list, top);
      } else if (c.LeftPress()) {
        if (const int position = PositionAt(list, top, c)) sel = position;
      }
    }
    switch (key) {
      case KEY_UP:
        sel = sel > 1 ? sel - 1 : count + 1;
        break;
      case KEY_DOWN:
        sel = sel <= count ? sel + 1 : 1;
        break;
      case KEY_PGUP:
        sel = sel > 6 ? sel - 5 : count + 1;
        break;
      case KEY_PGDN:
        sel = sel <= count - 5 ? sel + 5 : 1;
        break;
      case KEY_HOME:
        sel = 1;
        break;
      case KEY_END:
        sel = count;
        break;
      case KEY_ESC:
        sel = count + 1;
        break;
      default:
        break;
    }
    choice.record = sel >= 1 && sel <= count ? ObservationAt(sel) : nullptr;
    if (choice.record == nullptr) {
      sel = count + 1;
      WriteAt(1, SELECTION_ROW, noneText);
    } else {
      WriteAt(1, SELECTION_ROW, SelectionLineText(*choice.record));
    }
  } while (key != KEY_ENTER && key != KEY_ESC);
  return choice;
}

}  // namespace brelkin
