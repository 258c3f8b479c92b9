#include "sheet/observation_commands.h"

#include <initializer_list>
#include <string>

#include "platform/cp437.h"
#include "core/datetime.h"
#include "core/settings.h"
#include "core/stardata.h"
#include "core/texts.h"
#include "core/brightness_entry.h"
#include "core/typed_entry.h"
#include "sheet/observation_list.h"
#include "sheet/star_sheet.h"
#include "ui/keyboard.h"
#include "ui/entry_error.h"
#include "ui/message_box.h"
#include "ui/line_editor.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

constexpr int DATE_ENTRY_LENGTH = 30;
constexpr int BRIGHTNESS_ENTRY_LENGTH = 10;
constexpr int DATE_TEXT_LENGTH = 10;  // DD.MM.YYYY or YYYY/MM/DD
constexpr int SHORT_ENTRY_LENGTH = 6;  // up to this long, an entry is a time for the offered date
constexpr char ESC_CHAR = '\x1b';

// The date offered for a new estimate, by Settings.entryDate, as shown and
// as a calendar date: yesterday on the first of a month is offered as day 0
// of the month, which the date reading takes as the last day of the month
// before, while the check of typed dates knows no day 0.
struct DateOffer {
  std::string shown;
  std::string calendar;
};

std::string InDisplayForm(const std::string& offer) {
  if (settings.dateDisplayMode != 1) return offer;
  return MidPart(offer, 7, 4) + "/" + MidPart(offer, 4, 2) + "/" + MidPart(offer, 1, 2) + ".";
}

DateOffer OfferedDate() {
  std::string offer;
  std::string calendar;
  if (settings.entryDate.empty()) {
    offer = TodayText() + ",";
    ReplaceRange(offer, 1, 2, IntTextZero(static_cast<int16_t>(TextToInt(offer) - 1), 2));
    calendar = LeftPart(JDToDateText(DateTextToJD(offer)), DATE_TEXT_LENGTH) + ",";
  } else if (settings.entryDate == "*") {
    const std::string now = NowText();
    offer = TodayText() + ", " + MidPart(now, 1, 2) + "." + MidPart(now, 4, 2);
  } else {
    offer = settings.entryDate + ",";
  }
  if (calendar.empty()) calendar = offer;
  return {InDisplayForm(offer), InDisplayForm(calendar)};
}

// The text to check: the offered date as the calendar names it.
std::string AsCalendarDate(const std::string& text, const DateOffer& offer) {
  const std::string shownDate = LeftPart(offer.shown, DATE_TEXT_LENGTH);
  if (LeftPart(text, DATE_TEXT_LENGTH) != shownDate) return text;
  return LeftPart(offer.calendar, DATE_TEXT_LENGTH) + MidPart(text, DATE_TEXT_LENGTH + 1, 255);
}

// The date of a new estimate, asked until it is a date or the entry is given
// up (Esc or an empty text: false).
bool EditEntryDate(JulianDate& jd) {
  const DateOffer offer = OfferedDate();
  std::string text = offer.shown;
  for (;;) {
    LineEdit(text, DATE_ENTRY_LENGTH);
    if (editorState.lineEditCancelled || text.empty()) return false;
    if (static_cast<int>(text.size()) <= SHORT_ENTRY_LENGTH) {
      text = offer.shown + text;  // a time such as "20.30" for the offered date
    }
    if (TypedDateToJD(AsCalendarDate(text, offer), jd)) return true;
    ShowEntryError("Kein gültiges Datum:"_cp, text, DateExpectedText(true));
    WriteAt(1, 16, "Datum ? ");
  }
}

// Edits a brightness behind the label at row `row` until it is one; false
// when the edit was cancelled (mag untouched). An unchanged offer keeps the
// stored value, whatever its range.
bool EditBrightness(int row, const std::string& label, std::string& text, int16_t& mag) {
  const std::string offered = text;
  for (;;) {
    WriteAt(1, row, label);
    LineEdit(text, BRIGHTNESS_ENTRY_LENGTH);
    if (editorState.lineEditCancelled) return false;
    if (!offered.empty() && text == offered) return true;
    if (ReadTypedBrightness(text, mag)) return true;
    ShowEntryError("Keine gültige Helligkeit:"_cp, text, NumberExpectedText(BRIGHTNESS_RANGE));
  }
}

void ClearCommandRows(std::initializer_list<int> rows) {
  for (int row : rows) ClearCommandRow(row);
}

void ShowNoRoomMessage() {
  ShowMessageBox("Warnung!", {"Kein Speicher mehr frei für weitere"_cp, "Beobachtungen."});
}

// Kind code from the answer to the kind question; -1 for Esc.
int KindFromAnswer(char answer) {
  switch (answer) {
    case 'V':
    case 'v':
      return KIND_VISUAL;
    case 'P':
    case 'p':
      return KIND_PHOTOGRAPHIC;
    case 'U':
    case 'u':
      return KIND_UNKNOWN;
    default:
      return -1;
  }
}

}  // namespace

void NewObservation() {
  if (currentStar.observations.full() || FreeMemoryBytes() < OBSERVATION_BYTES) {
    // Better said before the user types the estimate than after.
    ShowNoRoomMessage();
    return;
  }
  WriteAt(1, 15, "Neue Beobachtung");
  ClearCommandRows({16, 17, 18, 19});
  WriteAt(1, 16, "Datum ? ");

  Observation obs;
  if (EditEntryDate(obs.jd)) {
    std::string brightness;
    bool cancelled = !EditBrightness(17, "Helligkeit ? ", brightness, obs.mag);

    int kind = -1;
    if (!cancelled) {
      WriteAt(1, 18, "Bemerkung: ");
      LineEdit(obs.remark, REMARK_LENGTH);
      cancelled = editorState.lineEditCancelled;
    }
    if (!cancelled) {
      WriteAt(1, 19, "Art (Unbekannt, Visuell, Photogr.) ? ");
      kind = KindFromAnswer(ReadKeyFrom(std::string("VvPpUu") + ESC_CHAR));
    }

    if (!cancelled && kind >= 0) {
      obs.kind = static_cast<int16_t>(kind);
      const int pos = InsertObservation(obs, 0);
      if (pos == 0) {
        ShowNoRoomMessage();
      } else {
        // The new estimate about in the middle of the list.
        currentStar.observations.viewTop = static_cast<int16_t>(pos - 10);
        ShowObservationList(true);
      }
    }
  }
  ClearCommandRows({15, 16, 17, 18, 19});
}

// With no estimate, change and delete ask nothing and leave the screen as it
// is: rows 15 to 19 are the command area only on a star's sheet; with the sun
// current they hold its list.

void ChangeObservation() {
  if (currentStar.observations.count() < 1) return;
  WriteAt(1, 15, "Beobachtung ändern  (Up,Down,Return)"_cp);
  const ObservationChoice choice = SelectObservation("(keine Beobachtung ändern)          "_cp);
  if (choice.record != nullptr) {
    Observation& obs = *choice.record;
    std::string brightness = LeftPart(BrightnessEntryText(obs.mag), BRIGHTNESS_ENTRY_LENGTH);
    EditBrightness(18, "Helligkeit: ", brightness, obs.mag);
    WriteAt(1, 19, "Bemerkung: ");
    LineEdit(obs.remark, REMARK_LENGTH);
    currentStar.starChanged = true;
  }
  ShowObservationList(true);
  ClearCommandRows({15, 16, 18, 19});
}

void DeleteObservation() {
  if (currentStar.observations.count() < 1) return;
  WriteAt(1, 15, "Beobachtung-Löschen  (Up,Down,Return)"_cp);
  const ObservationChoice choice = SelectObservation("(keine Beobachtung löschen)       "_cp);
  if (choice.record != nullptr) RemoveObservation(choice.position);
  ShowObservationList(true);
  ClearCommandRows({15, 16});
}

}  // namespace brelkin
