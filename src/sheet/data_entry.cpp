#include "sheet/data_entry.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "core/stardata.h"
#include "core/texts.h"
#include "core/brightness_entry.h"
#include "core/spectral_code.h"
#include "core/typed_entry.h"
#include "platform/cp437.h"
#include "sheet/star_sheet.h"
#include "ui/entry_error.h"
#include "ui/line_editor.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

constexpr int ENTRY_LENGTH = 50;
constexpr int ORDER_CODE_ENTRY_LENGTH = 15;
constexpr int FULL_CYCLE = 200;  // the phases are counted in half-percent of the period

struct FieldForm {
  std::string label;
  std::string startText;
};

FieldForm FormOf(int field, const StarRecord& star) {
  switch (field) {
    case 0: return {"Name ", star.name};
    case 1: return {"Ordnung ", star.orderCode};
    case 2: return {"Typ ", star.starType};
    case 3: return {"Helligkeit (Max#Min) ", ""};
    case 4: return {star.period < 0 ? "Abfall um 3mag in Tagen " : "Periode in Tagen ", ""};
    case 5: return {"Verlauf (Max#Ab#Min) ", ""};
    case 6: return {"Datum ", FormatDate(star.maxDate)};
    case 7: return {"Spektralklasse ", ""};
    default: return {"Entfernung in Lj ", ""};
  }
}

// Both values are checked before either is stored.
bool StoreBrightness(const std::string& text, StarRecord& star) {
  const std::size_t hash = text.find('#');
  const bool setMax = hash == std::string::npos || text.front() != '#';
  const bool setMin = hash != std::string::npos && text.back() != '#';
  long double maxMag = 0;
  long double minMag = 0;
  if (setMax && !ReadTypedNumber(text.substr(0, hash), BRIGHTNESS_RANGE, maxMag)) return false;
  if (setMin && !ReadTypedNumber(text.substr(hash + 1), BRIGHTNESS_RANGE, minMag)) return false;
  if (setMax) star.maxMag = RoundedHundredths(maxMag);
  if (setMin) star.minMag = RoundedHundredths(minMag);
  return true;
}

// One part of the phase entry: a number in percent sets the phase in
// half-percent; an empty part keeps it. A phase that does not fit into one
// cycle takes the fallback.
void ReadPhase(std::string part, int16_t& phase, int16_t fallback) {
  int32_t value = phase;
  std::replace(part.begin(), part.end(), ',', '.');  // "12,5" is 12.5 per cent
  if (!part.empty()) value = Trunc(TextToReal(part) * 2);
  phase = (value < 0 || value > FULL_CYCLE - 1) ? fallback : static_cast<int16_t>(value);
}

void StorePhases(const std::string& text, StarRecord& star) {
  if (star.period <= 0) return;
  const std::string parts = text + "###";
  const std::size_t first = parts.find('#');
  const std::size_t second = parts.find('#', first + 1);
  const std::size_t third = parts.find('#', second + 1);
  ReadPhase(parts.substr(0, first), star.phaseMax, 1);
  ReadPhase(parts.substr(first + 1, second - first - 1), star.phaseDecline, 49);
  ReadPhase(parts.substr(second + 1, third - second - 1), star.phaseMin, 1);
  const int sum = star.phaseMax + star.phaseDecline + star.phaseMin;
  star.phaseRise = static_cast<int16_t>(sum > FULL_CYCLE ? 0 : FULL_CYCLE - sum);
}

bool StorePeriod(const std::string& text, StarRecord& star) {
  long double value = 0;
  if (!ReadTypedNumber(text, PERIOD_RANGE, value)) return false;
  star.period = star.period < 0 ? -value : value;  // a nova stays a nova
  return true;
}

bool StoreMaxDate(const std::string& text, const std::string& startText, StarRecord& star) {
  // The offered text shows the date only to the minute, and in the Julian
  // form shifted to local time: reading it back would move the date. So an
  // unchanged text keeps the stored date.
  if (text == startText) return true;
  // A trailing "m" marks a date of minimum.
  std::string date = WithoutTrailingBlanks(text);
  const bool minimum = text.find('m') != std::string::npos;
  if (!date.empty() && date.back() == 'm') date.pop_back();
  JulianDate jd = 0;
  if (!TypedDateToJD(date, jd)) return false;
  if (minimum) {
    // Back by half the maximum phase and the decline.
    jd -= (star.phaseMax / 2.0L + star.phaseDecline) * star.period * 0.005L;
  }
  star.maxDate = jd;
  return true;
}

bool StoreDistance(const std::string& text, StarRecord& star) {
  // A distance below 0 is stored as 0, "unbekannt".
  long double distance = 0;
  if (!ReadTypedNumber(text, {-DISTANCE_RANGE.high, DISTANCE_RANGE.high}, distance)) return false;
  if (distance < 0) distance = 0;
  if (text.back() == 'p') distance *= 3.2616L;  // parsecs
  if (distance > DISTANCE_RANGE.high) return false;
  star.distanceLy = distance;
  return true;
}

// Stores the text in its field; false when the field's check refuses it
// (nothing is stored then).
bool StoreField(int field, const std::string& text, const std::string& startText, StarRecord& star) {
  switch (field) {
    case 0:
      star.name = LeftPart(text, STAR_NAME_LENGTH);
      return true;
    case 1:
      // An unchanged text keeps an imported code longer than the entry takes.
      if (text != startText) star.orderCode = LeftPart(text, ORDER_CODE_ENTRY_LENGTH);
      WriteAt(1, 17, "Karte ? ");
      LineEdit(star.chart, CHART_LENGTH);
      return true;
    case 2:
      star.starType = LeftPart(text, STAR_TYPE_LENGTH);
      return true;
    case 3:
      return StoreBrightness(text, star);
    case 4:
      return StorePeriod(text, star);
    case 5:
      StorePhases(text, star);
      return true;
    case 6:
      return StoreMaxDate(text, startText, star);
    case 7:
      star.spectralCode = SpectralCodeFromText(text);
      return true;
    default:
      return StoreDistance(text, star);
  }
}

void ShowRefusal(int field, const std::string& text) {
  switch (field) {
    case 3:
      ShowEntryError("Keine gültige Helligkeit:"_cp, text, NumberExpectedText(BRIGHTNESS_RANGE));
      break;
    case 4:
      ShowEntryError("Keine gültige Zahl von Tagen:"_cp, text, NumberExpectedText(PERIOD_RANGE));
      break;
    case 6:
      ShowEntryError("Kein gültiges Datum:"_cp, text, DateExpectedText(true));
      break;
    default:
      ShowEntryError("Keine gültige Entfernung:"_cp, text, NumberExpectedText(DISTANCE_RANGE));
      break;
  }
}

}  // namespace

void EditStarField(int field) {
  if (field < 0 || field >= STAR_FIELD_COUNT) return;
  StarRecord& star = currentStar.record;

  WriteAt(1, 15, "Dateneingabe");
  const FieldForm form = FormOf(field, star);
  WriteAt(1, 16, form.label + "? ");
  std::string text = form.startText;
  LineEdit(text, ENTRY_LENGTH);
  for (;;) {
    // Esc gives back the starting text, which every field takes.
    if (editorState.lineEditCancelled) text = form.startText;
    if (text.empty() || StoreField(field, text, form.startText, star)) break;
    ShowRefusal(field, text);
    WriteAt(1, 16, form.label + "? ");
    LineEdit(text, ENTRY_LENGTH);
  }

  currentStar.starChanged = true;
  DrawStarSheet();
}

}  // namespace brelkin
