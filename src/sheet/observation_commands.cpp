#include "sheet/observation_commands.h"

#include <initializer_list>
#include <string>

#include "platform/cp437.h"
#include "core/datetime.h"
#include "core/settings.h"
#include "core/stardata.h"
#include "core/texts.h"
#include "core/brightness_entry.h"
#include "sheet/observation_list.h"
#include "sheet/star_sheet.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/line_editor.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

constexpr int DATE_ENTRY_LENGTH = 30;
constexpr int BRIGHTNESS_ENTRY_LENGTH = 10;
constexpr int SHORT_ENTRY_LENGTH = 6;  // up to this long, an entry is a time for the offered date
constexpr char ESC_CHAR = '\x1b';

// The date offered for a new estimate, by Settings.entryDate.
std::string OfferedDate() {
  std::string offer;
  if (settings.entryDate.empty()) {
    // Yesterday: day 0 of a month reads as the last day of the month before.
    offer = TodayText() + ",";
    ReplaceRange(offer, 1, 2, IntTextZero(static_cast<int16_t>(TextToInt(offer) - 1), 2));
  } else if (settings.entryDate == "*") {
    const std::string now = NowText();
    offer = TodayText() + ", " + MidPart(now, 1, 2) + "." + MidPart(now, 4, 2);
  } else {
    offer = settings.entryDate + ",";
  }
  if (settings.dateDisplayMode == 1) {
    offer = MidPart(offer, 7, 4) + "/" + MidPart(offer, 4, 2) + "/" + MidPart(offer, 1, 2) + ".";
  }
  return offer;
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

  const std::string offer = OfferedDate();
  std::string text = offer;
  LineEdit(text, DATE_ENTRY_LENGTH);
  if (editorState.lineEditCancelled) {
    text.clear();
  } else if (!text.empty() && static_cast<int>(text.size()) <= SHORT_ENTRY_LENGTH) {
    text = offer + text;  // a time such as "20.30" for the offered date
  }

  if (!text.empty()) {
    Observation obs;
    obs.jd = EntryTextToJD(text);

    WriteAt(1, 17, "Helligkeit ? ");
    std::string brightness;
    LineEdit(brightness, BRIGHTNESS_ENTRY_LENGTH);
    obs.mag = BrightnessFromEntry(brightness);

    int kind = -1;
    bool cancelled = editorState.lineEditCancelled;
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
    WriteAt(1, 18, "Helligkeit: ");
    std::string brightness = LeftPart(BrightnessEntryText(obs.mag), BRIGHTNESS_ENTRY_LENGTH);
    LineEdit(brightness, BRIGHTNESS_ENTRY_LENGTH);
    obs.mag = BrightnessFromEntry(brightness);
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
