#include "analysis/course_chart.h"

#include <algorithm>

#include "analysis/graphics_setup.h"
#include "core/light_curve_model.h"
#include "core/settings.h"
#include "core/stardata.h"
#include "core/texts.h"
#include "platform/cp437.h"
#include "ui/keyboard.h"

namespace brelkin {
namespace {

struct MagnitudeRange {
  int lo = 0, hi = 0;
  JulianDate reference = 0;  // date of the brightest estimate
  bool referenceSet = false;
};

MagnitudeRange RangeOfEstimates(const StarRecord& star, const ObservationList& list) {
  MagnitudeRange range;
  if (settings.showModelCurve) {
    range.lo = star.maxMag;
    range.hi = star.minMag;
  } else {
    range.lo = 9999;
    range.hi = -9999;
  }
  for (const Observation& obs : list) {
    const int b = obs.mag;
    if (b >= FAINTER_OFFSET) continue;
    if (b < range.lo) {
      range.lo = b;
      range.reference = obs.jd;
      range.referenceSet = true;
    }
    if (b > range.hi) range.hi = b;
  }
  return range;
}

bool InDateWindow(const Observation& obs) {
  return obs.jd > settings.rangeFrom && obs.jd < settings.rangeTo &&
         ChartShowsKind(obs.kind);
}

// Without a date of maximum and without an estimate brighter than the
// star's maximum, no date anchors the phases; the first estimate drawn (or
// the first of the list) does then, so the folding is still defined.
JulianDate FallbackReference(const ObservationList& list) {
  for (const Observation& obs : list) {
    if (InDateWindow(obs)) return obs.jd;
  }
  return list.empty() ? 0 : list.begin()->jd;
}

}  // namespace

bool DrawCourse() {
  platform::Framebuffer& canvas = Canvas();
  const GraphicsMetrics& g = graphicsMetrics;
  const int h = g.CharHeight;
  const int w = g.CharWidth;
  const StarRecord& star = currentStar.record;
  const ObservationList& list = currentStar.observations;

  canvas.OutTextXY(g.CenterX - 15 * w, 5, "Berechnung des Verlaufs: "_cp + star.name);
  const long double period = star.period;
  if (list.count() < 1 || !(period > 0)) return false;

  MagnitudeRange range = RangeOfEstimates(star, list);
  int lo = range.lo;
  int hi = range.hi;
  const int step = hi - lo >= 300 ? 100 : 50;
  lo = (lo / step) * step;
  hi = (hi / step) * step + step;
  JulianDate reference = range.referenceSet ? range.reference : FallbackReference(list);
  if (star.maxDate != 0) reference = star.maxDate;

  // Magnitude labels, ticks and the dotted grid, brightest at the top. They
  // run on a scale of their own, from y = 2h + 2, a little above the
  // estimates' scale.
  const int labelHeight = g.MaxY - 23 - 2 * h;
  for (int i = 0; i <= (hi - lo) / step; ++i) {
    const int y = Trunc(static_cast<long double>(i) * labelHeight / (hi - lo) * step) + 2 * h + 2;
    canvas.OutTextXY(2, y, RealText((lo + i * step) / 100.0L, 5, 1));
    canvas.Line(43, y, 47, y);
    for (int k = 0; k <= (g.MaxX - 50) / 5; ++k) canvas.Line(45 + 5 * k, y, 46 + 5 * k, y);
  }

  canvas.MoveTo(45, 5);
  canvas.LineTo(45, g.MaxY - 20);
  canvas.LineTo(g.MaxX - 5, g.MaxY - 20);

  const int x0 = 45;
  const int y0 = g.MaxY - 20;
  const int width = g.MaxX - 50;
  const int height = g.MaxY - 25 - 3 * h;
  const long double scale = static_cast<long double>(height) / (hi - lo);

  // Phase axis in percent of the period, with dotted verticals.
  for (int i = 0; i <= 3; ++i) {
    const int offset = Trunc(i * width * 0.25L);
    canvas.OutTextXY(offset + 37, y0 + 5, RealText(25 * i, 2, 0));
    const int x = x0 + offset;
    canvas.Line(x, y0 - 2, x, y0 + 2);
    for (int j = 0; j <= height / 5; ++j) canvas.Line(x, y0 - 3 - 5 * j, x, y0 - 4 - 5 * j);
  }

  for (const Observation& obs : list) {
    if (!InDateWindow(obs)) continue;
    const int x = x0 + Trunc(width * CyclePhase((obs.jd - reference) / period));
    const int b = obs.mag;
    if (b < FAINTER_OFFSET) {
      canvas.Circle(x, y0 - Trunc((hi - b) * scale), 2);
    } else if (settings.showFainter) {
      FainterMark(x, y0 - Trunc((hi - b + FAINTER_OFFSET) * scale));
    }
  }

  if (settings.showModelCurve) {
    canvas.MoveTo(x0, y0 - Trunc((hi - ModelBrightness(reference)) * scale));
    for (int i = 1; i <= 200; ++i) {
      const long double share = i * 0.005L;
      canvas.LineTo(x0 + Trunc(share * width),
                    y0 - Trunc((hi - ModelBrightness(reference + share * period)) * scale));
    }
  }
  return true;
}

void ShowCourse() {
  if (!OpenGraphics()) return;
  // Without estimates or a period the title alone flashes up and the
  // command ends without waiting.
  if (DrawCourse()) WaitKey();
  CloseGraphics();
}

}  // namespace brelkin
