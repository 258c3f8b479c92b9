#include "sheet/data_entry.h"

#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "core/stardata.h"
#include "core/texts.h"
#include "core/brightness_entry.h"
#include "core/spectral_code.h"
#include "sheet/star_sheet.h"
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

void StoreBrightness(const std::string& text, StarRecord& star) {
  const std::size_t hash = text.find('#');
  if (hash == std::string::npos) {
    star.maxMag = RoundedHundredths(TextToReal(text));
    return;
  }
  if (text.front() != '#') star.maxMag = RoundedHundredths(TextToReal(text));
  if (text.back() != '#') star.minMag = RoundedHundredths(TextToReal(text.substr(hash + 1)));
}

// One part of the phase entry: a number in percent sets the phase in
// half-percent; an empty part keeps it. A phase that does not fit into one
// cycle takes the fallback.
void ReadPhase(const std::string& part, int16_t& phase, int16_t fallback) {
  int32_t value = phase;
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

void StoreMaxDate(const std::string& text, const std::string& startText, StarRecord& star) {
  // The offered text shows the date only to the minute, and in the Julian
  // form shifted to local time: reading it back would move the date. So an
  // unchanged text keeps the stored date.
  if (text == startText) return;
  JulianDate jd = EntryTextToJD(text);
  if (text.find('m') != std::string::npos) {
    // A date of minimum: back by half the maximum phase and the decline.
    jd -= (star.phaseMax / 2.0L + star.phaseDecline) * star.period * 0.005L;
  }
  star.maxDate = jd;
}

void StoreDistance(const std::string& text, StarRecord& star) {
  long double distance = TextToReal(text);
  if (distance < 0) distance = 0;
  if (text.back() == 'p') distance *= 3.2616L;  // parsecs
  star.distanceLy = distance;
}

void StoreField(int field, const std::string& text, const std::string& startText, StarRecord& star) {
  switch (field) {
    case 0:
      star.name = LeftPart(text, STAR_NAME_LENGTH);
      break;
    case 1:
      // An unchanged text keeps an imported code longer than the entry takes.
      if (text != startText) star.orderCode = LeftPart(text, ORDER_CODE_ENTRY_LENGTH);
      WriteAt(1, 17, "Karte ? ");
      LineEdit(star.chart, CHART_LENGTH);
      break;
    case 2:
      star.starType = LeftPart(text, STAR_TYPE_LENGTH);
      break;
    case 3:
      StoreBrightness(text, star);
      break;
    case 4: {
      const long double value = TextToReal(text);
      star.period = star.period < 0 ? -value : value;  // a nova stays a nova
      break;
    }
    case 5:
      StorePhases(text, star);
      break;
    case 6:
      StoreMaxDate(text, startText, star);
      break;
    case 7:
      star.spectralCode = SpectralCodeFromText(text);
      break;
    default:
      StoreDistance(text, star);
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
  if (!text.empty()) StoreField(field, text, form.startText, star);

  currentStar.starChanged = true;
  DrawStarSheet();
}

}  // namespace brelkin
