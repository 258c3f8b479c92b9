#include "analysis/bav_chart.h"

#include <algorithm>

#include "analysis/graphics_setup.h"
#include "analysis/hardcopy.h"
#include "core/config.h"
#include "core/datetime.h"
#include "core/stardata.h"
#include "core/texts.h"
#include "platform/cp437.h"
#include "ui/box.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"

namespace brelkin {
namespace {

constexpr long double S = CARD_PIXELS_PER_MM;
const int FRAME_WIDTH = Trunc(S * 149);   // 587
const int FRAME_HEIGHT = Trunc(S * 105);  // 413
constexpr int HUGE_SIZE = 1 << 29;

bool InCardWindow(const Observation& obs, const CardLayout& card) {
  return obs.jd >= card.left && obs.jd <= card.right && ChartShowsKind(obs.kind);
}

void DrawFrame() {
  platform::Framebuffer& canvas = Canvas();
  canvas.MoveTo(0, 0);
  canvas.LineTo(0, FRAME_HEIGHT);
  canvas.LineTo(FRAME_WIDTH, FRAME_HEIGHT);
  canvas.LineTo(FRAME_WIDTH, 0);
  canvas.LineTo(0, 0);
}

// A field on the given dialog line after its label; the edited text.
std::string AskField(TextBox& box, int line, const std::string& label, std::string text, int maxLength) {
  BoxWriteAt(box, 1, line, label);
  BoxEditField(box, text, maxLength);
  return text;
}

// Asks for the window and the scales; false when there is nothing to draw.
bool AskCardLayout(CardLayout& card) {
  const StarRecord& star = currentStar.record;
  TextBox box;
  InitCentredBox(box, 40, 7, "BAV-Helligkeitskurve", false);
  OpenBox(box);
  if (settings.kindsShown & 1) BoxWriteAt(box, 1, 5, "Warnung: \"unbekannte\" Helligkeiten");
  BoxWriteAt(box, 1, 2, "(\"m\" für letztes Maximum)"_cp);
  const JulianDate centre = CardCentre(AskField(box, 1, "Datum der Kurvenmitte: ", "", 15));
  const long double days =
      TextToReal(AskField(box, 2, "Darstellung von Tagen: ", RealText(star.period, 10, 5), 10));
  card.left = Int(centre - days * 0.5L);
  card.right = Int(centre + days * 0.5L);
  FitCardRange(card);
  const CardScales offered = DefaultCardScales(star.starType, days, (card.hi - card.lo) / 100);
  card.scales.mmPerDay = TextToReal(AskField(box, 3, "Maßstab mm/Tag: "_cp, RealText(offered.mmPerDay, 5, 1), 6));
  card.scales.mmPerMag = TextToReal(AskField(box, 4, "        mm/mag: ", RealText(offered.mmPerMag, 5, 1), 6));
  CloseBox(box);
  return card.right > card.left;
}

}  // namespace

JulianDate CardCentre(const std::string& entry) {
  const StarRecord& star = currentStar.record;
  if (entry.empty() || entry[0] != 'm') return DateTextToJD(entry);
  const JulianDate now = DateTextToJD(TodayText());
  // A star without period has no last maximum; the card centres on today.
  if (star.period == 0) return now;
  const int n = TextToInt(MidPart(entry, 2, 5));
  return now - (CyclePhase((now - star.maxDate) / star.period) - star.phaseMax / 400.0L + n) * star.period;
}

CardScales DefaultCardScales(const std::string& starType, long double days, int magnitudes) {
  if (!starType.empty() && (starType[0] == 'M' || starType[0] == 'm')) return {1.0L, 20.0L};
  if (starType.rfind("RR", 0) == 0) return {480.0L, 50.0L};
  static constexpr struct {
    long double above, mm;
  } BY_DAYS[] = {{600, 0.1L}, {400, 0.2L}, {250, 0.3L}, {120, 0.5L}, {80, 1.0L}, {60, 1.5L},
                 {25, 2.0L},  {12, 5.0L},  {7, 10.0L},  {2.5L, 20.0L}, {1, 50.0L}};
  CardScales scales{100.0L, 50.0L};
  for (const auto& row : BY_DAYS) {
    if (days > row.above) {
      scales.mmPerDay = row.mm;
      break;
    }
  }
  if (magnitudes > 9)
    scales.mmPerMag = 5.0L;
  else if (magnitudes > 4)
    scales.mmPerMag = 10.0L;
  else if (magnitudes > 2)
    scales.mmPerMag = 20.0L;
  else if (magnitudes == 2)
    scales.mmPerMag = 40.0L;
  return scales;
}

void FitCardRange(CardLayout& card) {
  int lo = 9999, hi = -999;
  card.count = 0;
  for (const Observation& obs : currentStar.observations) {
    if (!InCardWindow(obs, card) || obs.mag >= FAINTER_OFFSET) continue;
    lo = std::min(lo, static_cast<int>(obs.mag));
    hi = std::max(hi, static_cast<int>(obs.mag));
    ++card.count;
  }
  if (card.count == 0) {
    lo = currentStar.record.maxMag;
    hi = currentStar.record.minMag;
  }
  card.lo = (lo / 50) * 50;
  card.hi = (hi / 50) * 50 + 50;
}

void DrawBavCard(const CardLayout& card) {
  platform::Framebuffer& canvas = Canvas();
  const GraphicsMetrics& g = graphicsMetrics;
  const int h = g.CharHeight;
  const int w = g.CharWidth;
  const StarRecord& star = currentStar.record;

  canvas.SetTextSize(3);
  canvas.OutTextXY(4, 4, star.name);
  const int tw = canvas.TextWidth(star.name);
  const int ty = canvas.TextHeight(star.name) + 3;
  canvas.SetTextSize(1);
  canvas.Line(0, ty, tw, ty);
  canvas.Line(0, ty + 3, tw, ty + 3);

  canvas.OutTextXY(tw + 2 * w, h,
                   "Beobachter: " + WithoutTrailingBlanks(observerConfig.observerName) + " (" +
                       WithoutTrailingBlanks(observerConfig.bavCode) + ")");
  canvas.OutTextXY(tw + 2 * w, 2 * h, "Karte: " + star.chart);

  DrawFrame();
  const CardScales& sc = card.scales;
  canvas.OutTextXY(FRAME_WIDTH - 11 * w, h, RealText(sc.mmPerMag, 3, 1) + "mm/mag");
  if (sc.mmPerDay < 100)
    canvas.OutTextXY(FRAME_WIDTH - 11 * w, 2 * h, RealText(sc.mmPerDay, 3, 1) + "mm/Tag");
  else
    canvas.OutTextXY(FRAME_WIDTH - 11 * w, 2 * h, RealText(sc.mmPerDay / 24, 3, 1) + "mm/h");
  canvas.OutTextXY(FRAME_WIDTH - 11 * w, 3 * h, "n= " + IntText(static_cast<int16_t>(card.count)));

  const int x0 = 4 * w;
  const int y0 = 6 * h;
  // Sizes far beyond the screen are cut where no sum of coordinates can
  // overflow; nothing visible changes.
  const int pw = std::clamp(Trunc(S * sc.mmPerDay * (card.right - card.left)), -HUGE_SIZE, HUGE_SIZE);
  const int ph = std::clamp(Trunc(S * sc.mmPerMag * (card.hi - card.lo) * 0.01L), -HUGE_SIZE, HUGE_SIZE);
  canvas.MoveTo(x0, y0);
  canvas.LineTo(x0, y0 + ph);
  canvas.LineTo(x0 + pw, y0 + ph);
  canvas.OutTextXY(x0 - 2, y0 - h, "mag");
  const long double ky = static_cast<long double>(ph) / (card.hi - card.lo);

  for (int m = card.lo / 100; m <= card.hi / 100; ++m) {
    const int y = Trunc((100 * m - card.lo) * ky);
    if (y < 0) continue;
    canvas.Line(x0 - 2, y0 + y, x0 + 2, y0 + y);
    canvas.OutTextXY(x0 - 3 * w - 3, y0 + y - 4, IntTextRight(static_cast<int16_t>(m), 3));
  }

  // The millimetre grid; what lies beyond the screen's edge is not walked,
  // so that a huge scale typed in the dialog cannot stall the drawing.
  const int lastX = g.MaxX - x0;
  const int lastY = g.MaxY - y0;
  for (long double gy = 0; gy == 0 || (Trunc(gy) <= ph && Trunc(gy) <= lastY); gy += 10 * S) {
    for (long double gx = 0; Trunc(gx) < pw && Trunc(gx) <= lastX; gx += 5 * S)
      canvas.Line(x0 + Trunc(gx), y0 + Trunc(gy), x0 + Trunc(gx + S), y0 + Trunc(gy));
  }

  for (int x : {x0, x0 + pw / 2, x0 + pw}) canvas.Line(x, y0 + ph - 2, x, y0 + ph + 4);
  canvas.OutTextXY(x0 - 3 * w, y0 + ph + h, RealText(card.left, 10, 3));
  canvas.OutTextXY(x0 + pw - 11 * w, y0 + ph + h, RealText(card.right, 10, 3));

  for (long double gx = 0; gx == 0 || (Trunc(gx) <= pw && Trunc(gx) <= lastX); gx += 10 * S) {
    long double gy = ph - S;
    // Down from the foot of the plot; the rows below the screen are skipped.
    if (Trunc(gy) > lastY) gy -= Int((gy - lastY) / (5 * S)) * 5 * S;
    for (; Trunc(gy) >= 0; gy -= 5 * S)
      canvas.Line(x0 + Trunc(gx), y0 + Trunc(gy), x0 + Trunc(gx), y0 + Trunc(gy + S));
  }

  const long double kx = pw / (card.right - card.left);
  for (const Observation& obs : currentStar.observations) {
    if (!InCardWindow(obs, card)) continue;
    const int x = x0 + Trunc((obs.jd - card.left) * kx);
    const int b = obs.mag;
    if (b < FAINTER_OFFSET)
      canvas.Circle(x, y0 + Trunc((b - card.lo) * ky), 2);
    else if (settings.showFainter)
      FainterMark(x, y0 + Trunc((b - FAINTER_OFFSET - card.lo) * ky));
  }
}

void DrawCardList(const CardLayout& card) {
  platform::Framebuffer& canvas = Canvas();
  const int h = graphicsMetrics.CharHeight;
  const int w = graphicsMetrics.CharWidth;
  DrawFrame();
  int i = 0;
  for (const Observation& obs : currentStar.observations) {
    if (!InCardWindow(obs, card)) continue;
    const int b = obs.mag;
    std::string line = RealText(obs.jd, 10, 3) + ":";
    if (b < FAINTER_OFFSET)
      line += " " + RealTextAligned(b / 100.0L, 2, 1);
    else if (settings.showFainter)
      line += "<" + RealTextAligned((b - FAINTER_OFFSET) / 100.0L, 2, 1);
    else
      continue;
    if (card.count < 30) {
      canvas.OutTextXY(5 * w, (i + 3) * h, line);
    } else {
      const int perColumn = card.count / 2;
      canvas.OutTextXY(((i / perColumn) * 40 + 5) * w, ((i % perColumn) + 3) * h, line);
    }
    ++i;
  }
}

void ShowBavChart() {
  if (currentStar.observations.empty() && currentStar.record.period == 0) return;
  CardLayout card;
  if (!AskCardLayout(card)) return;
  if (!OpenGraphics()) return;
  DrawBavCard(card);
  WaitKey();
  const int16_t lastColumn = static_cast<int16_t>(FRAME_WIDTH + 1);
  const int16_t lastRow = static_cast<int16_t>(FRAME_HEIGHT + 1);
  switch (keyboardState.lastChar) {
    case 'S':
    case 's':
      SaveScreenAsGif(lastColumn, lastRow);
      break;
    case 'D':
    case 'd':
      if (DumpScreenToPrinter(lastColumn, lastRow)) {
        Canvas().ClearViewport();
        DrawCardList(card);
        if (DumpScreenToPrinter(lastColumn, lastRow)) SendFormFeed();
      }
      break;
    default:
      break;
  }
  CloseGraphics();
}

}  // namespace brelkin
