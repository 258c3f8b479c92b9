#include "sheet/star_sheet.h"

#include <algorithm>

#include "core/datetime.h"
#include "core/spectral_code.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/texts.h"
#include "sheet/observation_list.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

constexpr int SEPARATOR_COLUMN = 40;
constexpr int SEPARATOR_ROW = 14;

std::string PhaseText(int16_t phase) { return RealText(phase * 0.5L, 4, 1); }

// The catalogue lines, one below the other from row 3. Each keeps to the
// left half: a value of many digits (a period of 1e300 days) would run on
// into the rows below and past the observation list.
class SheetLines {
 public:
  void Add(const std::string& text) { WriteAt(1, row_++, LeftPart(text, SEPARATOR_COLUMN - 1)); }

 private:
  int row_ = 3;
};

}  // namespace

void ClearCommandRow(int row) { WriteAt(1, row, Blanks(COMMAND_AREA_WIDTH)); }

void ShowStatus(const std::string& text) { WriteAt(1, STATUS_ROW, LeftPart(text, SEPARATOR_COLUMN - 1)); }

void DrawStarSheet() {
  if (starDirectory.IsSun(starDirectory.current) && sunSheetDrawer != nullptr) {
    sunSheetDrawer();  // clears the screen itself
    return;
  }
  ClearScreen();
  const StarRecord& star = currentStar.record;

  const int x0 = std::max(0, 18 - static_cast<int>(star.name.size()) / 2);
  WriteAt(x0 + 1, 2, LeftPart(star.name, 39 - x0));

  SheetLines lines;
  lines.Add("Helligkeit: " + RealText(star.maxMag * 0.01L, 4, 2) + " bis " +
            RealText(star.minMag * 0.01L, 4, 2));
  if (star.period < 0) {
    lines.Add("Nova");
    lines.Add("Abstieg um 3mag in " + RealText(-star.period, 8, 4) + " d");
  } else {
    lines.Add("Periode: " + RealText(star.period, 11, 7) + " d");
    lines.Add("Phasen: Maximum= " + PhaseText(star.phaseMax));
    lines.Add("        Abstieg= " + PhaseText(star.phaseDecline));
    lines.Add("        Minimum= " + PhaseText(star.phaseMin));
    lines.Add("        Anstieg= " + PhaseText(star.phaseRise));
  }
  if (star.period != 0) {
    lines.Add("Maximum-Datum: " + FormatDate(star.maxDate) + " " + TimeZoneName());
    const std::string distance =
        star.distanceLy == 0 ? std::string("unbekannt") : RealText(star.distanceLy, 7, 1) + " Lj";
    lines.Add("Spektralklasse: " + SpectralCodeText(star.spectralCode) + " | Entf.: " + distance);
  }
  lines.Add("Typ: " + LeftPart(star.starType, 39));
  if (star.starType.size() > 39) lines.Add(Blanks(6) + star.starType.substr(39, 39));
  lines.Add("Ordnung: " + star.orderCode);
  lines.Add("Karte: " + LeftPart(star.chart + Blanks(28), 28) + (star.htmlFlag ? "HTML" : ""));

  for (int row = 2; row <= SCREEN_ROWS; ++row) WriteAt(SEPARATOR_COLUMN, row, "|");
  WriteAt(1, SEPARATOR_ROW, std::string(39, '-') + "+");

  ShowObservationList(true);
}

}  // namespace brelkin
