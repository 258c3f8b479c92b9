#include "sheet/settings_dialog.h"

#include <string>

#include "core/datetime.h"
#include "core/settings.h"
#include "core/texts.h"
#include "core/typed_entry.h"
#include "platform/cp437.h"
#include "sheet/star_sheet.h"
#include "ui/box.h"
#include "ui/entry_error.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

// Where the values stand in the box (columns and lines inside the frame).
constexpr int KINDS_COLUMN = 22;
constexpr int FAINTER_COLUMN = 25;
constexpr int MODEL_COLUMN = 26;
constexpr int DATE_COLUMN = 14;
constexpr int ENTRY_DATE_COLUMN = 17;
constexpr int ZONE_COLUMN = 13;
constexpr int DATE_MODE_COLUMN = 10;
constexpr int PRINT_COLUMN = 18;

constexpr int LINE_FROM = 6;
constexpr int LINE_TO = 7;
constexpr int LINE_ENTRY_DATE = 8;
constexpr int LINE_ZONE = 9;
constexpr int LINE_DATE_MODE = 10;
constexpr int LINE_PRINT = 12;

constexpr int DATE_FIELD_LENGTH = 15;
constexpr int ENTRY_DATE_LENGTH = 10;

// Both marks are seven characters wide, so either covers the other.
void YesNo(TextBox& box, bool flag) { BoxWrite(box, flag ? " (ja)  " : " (nein)"); }

// Writes the mark behind a switch: the write position goes to the value's
// column first.
void ShowSwitch(TextBox& box, int column, int line, bool flag) {
  BoxWriteAt(box, column, line, "");
  YesNo(box, flag);
}

bool KindBit(int bit) { return (settings.kindsShown & (1 << bit)) != 0; }

std::string EntryDateText() {
  if (settings.entryDate.empty()) return "(gestern)";
  if (settings.entryDate == "*") return "(Echtzeit)";
  return settings.entryDate;
}

// The zones the dialog cycles through have names of the same width; the
// others (set on the command line) show nothing.
std::string ZoneText(int zone) {
  switch (zone) {
    case 0: return "UT  ";
    case 1: return "MEZ ";
    case 2: return "MESZ";
    default: return "";
  }
}

std::string DateModeText(int mode) {
  switch (mode) {
    case 0: return "Normal    ";
    case 1: return "Dezimal   ";
    default: return "Julianisch";
  }
}

void ShowZone(TextBox& box) {
  const std::string text = ZoneText(settings.timeZone);
  if (!text.empty()) BoxWriteAt(box, ZONE_COLUMN, LINE_ZONE, text);
}

void DrawDialog(TextBox& box) {
  BoxWriteAt(box, 1, 1, "Sichtart: \"u\"nbekannt");
  YesNo(box, KindBit(0));
  BoxWriteAt(box, 11, 2, "\"v\"isuell  ");
  YesNo(box, KindBit(1));
  BoxWriteAt(box, 11, 3, "\"p\"hotogr. ");
  YesNo(box, KindBit(2));
  BoxWriteAt(box, 1, 4, "mit \"K\"leiner-Helligkeit");
  YesNo(box, settings.showFainter);
  BoxWriteAt(box, 1, 5, "mit \"t\"heoretischer Kurve");
  YesNo(box, settings.showModelCurve);
  BoxWriteAt(box, 1, LINE_FROM, "von Datu\"m\": ");
  BoxWrite(box, JDToDateText(settings.rangeFrom));
  BoxWriteAt(box, 1, LINE_TO, "bis Datum  : ");
  BoxWrite(box, JDToDateText(settings.rangeTo));
  BoxWriteAt(box, 1, LINE_ENTRY_DATE, "\"E\"ingabedatum: ");
  BoxWrite(box, EntryDateText());
  BoxWriteAt(box, 1, LINE_ZONE, "\"Z\"eitzone: ");
  BoxWrite(box, ZoneText(settings.timeZone));
  BoxWriteAt(box, 1, LINE_DATE_MODE, "\"D\"atum: ");
  BoxWrite(box, DateModeText(settings.dateDisplayMode));
  BoxWriteAt(box, 1, LINE_PRINT, "\"A\"usgabe drucken");
  YesNo(box, settings.printOutput);
}

// One end of the date window: the field starts empty, so Enter on it or Esc
// keeps the date in force. A text that is no calendar date is refused and
// asked again.
void EditWindowDate(TextBox& box, int line, JulianDate& date) {
  BoxWriteAt(box, DATE_COLUMN, line, Blanks(20));
  std::string text;
  for (;;) {
    BoxWriteAt(box, DATE_COLUMN, line, "");
    BoxEditField(box, text, DATE_FIELD_LENGTH);
    if (editorState.fieldEditCancelled || text.empty()) break;
    if (IsCalendarDateText(text)) {
      date = DateTextToJD(text);
      break;
    }
    ShowEntryError("Kein gültiges Datum:"_cp, text, DateExpectedText(false));
  }
  BoxWriteAt(box, DATE_COLUMN, line, JDToDateText(date));
}

void EditDateWindow(TextBox& box) {
  EditWindowDate(box, LINE_FROM, settings.rangeFrom);
  EditWindowDate(box, LINE_TO, settings.rangeTo);
}

// Empty (yesterday), "*" (the current time) or a date DD.MM.YYYY, which the
// new-estimate command offers with a comma behind it.
bool IsEntryDateText(const std::string& text) {
  if (text.empty() || text == "*") return true;
  return static_cast<int>(text.size()) == ENTRY_DATE_LENGTH && text[2] == '.' && IsCalendarDateText(text);
}

// Esc leaves the entry date as it was; a text that is none of its forms is
// refused and asked again.
void EditEntryDate(TextBox& box) {
  std::string text = settings.entryDate;
  for (;;) {
    BoxWriteAt(box, ENTRY_DATE_COLUMN, LINE_ENTRY_DATE, Blanks(20));
    BoxWriteAt(box, ENTRY_DATE_COLUMN, LINE_ENTRY_DATE, "");
    BoxEditField(box, text, ENTRY_DATE_LENGTH);
    if (editorState.fieldEditCancelled) break;
    if (IsEntryDateText(text)) {
      settings.entryDate = text;
      break;
    }
    ShowEntryError("Kein gültiges Datum:"_cp, text, "erwartet: TT.MM.JJJJ, * oder nichts");
  }
  BoxWriteAt(box, ENTRY_DATE_COLUMN, LINE_ENTRY_DATE, Blanks(20));
  BoxWriteAt(box, ENTRY_DATE_COLUMN, LINE_ENTRY_DATE, EntryDateText());
}

void ToggleKind(TextBox& box, int bit) {
  settings.kindsShown = static_cast<int16_t>(settings.kindsShown ^ (1 << bit));
  ShowSwitch(box, KINDS_COLUMN, bit + 1, KindBit(bit));
}

// Only 0 (UT), 1 (MEZ) and 2 (MESZ) take part in the cycle.
void NextTimeZone(TextBox& box) {
  if (settings.timeZone <= 2) settings.timeZone = static_cast<uint8_t>((settings.timeZone + 1) % 3);
  ShowZone(box);
}

void NextDateMode(TextBox& box) {
  const int next = (settings.dateDisplayMode + 1) % 3;
  settings.dateDisplayMode = static_cast<int16_t>(next < 0 ? next + 3 : next);
  BoxWriteAt(box, DATE_MODE_COLUMN, LINE_DATE_MODE, DateModeText(settings.dateDisplayMode));
}

}  // namespace

void EditSettings() {
  TextBox box;
  InitCentredBox(box, 40, 14, "Einstellungen", false);
  OpenBox(box);
  DrawDialog(box);

  for (;;) {
    CursorOff();
    const KeyCode k = GetKey();
    CursorOn();
    // Only the character byte counts, so the letters work in lower case only.
    const uint8_t c = KeyChar(k);
    if (c == 0x0D) break;
    switch (c) {
      case 'u': ToggleKind(box, 0); break;
      case 'v': ToggleKind(box, 1); break;
      case 'p': ToggleKind(box, 2); break;
      case 'k':
        settings.showFainter = !settings.showFainter;
        ShowSwitch(box, FAINTER_COLUMN, 4, settings.showFainter);
        break;
      case 't':
        settings.showModelCurve = !settings.showModelCurve;
        ShowSwitch(box, MODEL_COLUMN, 5, settings.showModelCurve);
        break;
      case 'm': EditDateWindow(box); break;
      case 'e': EditEntryDate(box); break;
      case 'z': NextTimeZone(box); break;
      case 'd': NextDateMode(box); break;
      case 'a':
        settings.printOutput = !settings.printOutput;
        ShowSwitch(box, PRINT_COLUMN, LINE_PRINT, settings.printOutput);
        break;
      default: break;
    }
  }

  CloseBox(box);
  DrawStarSheet();
}

}  // namespace brelkin
