#include "analysis/light_curve.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "analysis/graphics_setup.h"
#include "analysis/hardcopy.h"
#include "core/datetime.h"
#include "core/light_curve_model.h"
#include "core/stardata.h"
#include "core/texts.h"
#include "ui/keyboard.h"
#include "ui/mouse.h"

namespace brelkin {
namespace {

// Dates are read and shown in UT while the chart is up; the zone in force
// comes back by every way out of the command.
class UniversalTimeScope {
 public:
  UniversalTimeScope() : saved_(settings.timeZone) { settings.timeZone = 0; }
  ~UniversalTimeScope() { settings.timeZone = saved_; }
  UniversalTimeScope(const UniversalTimeScope&) = delete;
  UniversalTimeScope& operator=(const UniversalTimeScope&) = delete;

 private:
  uint8_t saved_;
};

// The frame of the plot in pixels, and its scales.
struct Plot {
  int h = 8, w = 8;
  int x0 = 40, top = 23, width = 589, height = 433;
  long double kx = 1, ky = 1;  // pixels per day, per hundredth of a magnitude
  int StatusY() const { return top - 1 - h; }
};

void PollPause() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

bool InWindow(const Observation& obs, JulianDate start, JulianDate end) {
  return obs.jd >= start && obs.jd <= end && ChartShowsKind(obs.kind);
}

// A window of no length (a zoom onto the marked date itself) becomes one
// day around that date.
void KeepWindowOpen(JulianDate& start, JulianDate& end) {
  if (end - start > 0) return;
  const JulianDate middle = start;
  start = middle - 0.5L;
  end = middle + 0.5L;
}

void WidenRange(JulianDate start, JulianDate end, int16_t& lo, int16_t& hi) {
  const int16_t given_lo = lo;
  const int16_t given_hi = hi;
  int l = lo, u = hi;
  for (const Observation& obs : currentStar.observations) {
    if (!InWindow(obs, start, end) || obs.mag >= FAINTER_OFFSET) continue;
    l = std::min(l, static_cast<int>(obs.mag));
    u = std::max(u, static_cast<int>(obs.mag));
  }
  const int step = u - l >= 300 ? 100 : 50;
  const bool unchanged = l == given_lo && u == given_hi && l % step == 0 && u % step == 0;
  if (!unchanged) {
    l = (l / step) * step;
    u = (u / step) * step + step;
  }
  // A star whose maximum and minimum are one and the same, with no estimate
  // in view, would have a range of no height: one step below it is added.
  if (l == u) u = l + step;
  // The rounding may step past the largest 16-bit brightness.
  lo = static_cast<int16_t>(std::max(l, -32768));
  hi = static_cast<int16_t>(std::min(u, 32767));
}

Plot DrawChart(JulianDate start, JulianDate end, int lo, int hi) {
  platform::Framebuffer& canvas = Canvas();
  const GraphicsMetrics& g = graphicsMetrics;
  const StarRecord& star = currentStar.record;
  Plot p;
  p.h = g.CharHeight;
  p.w = g.CharWidth;
  p.top = p.h + 15;
  p.width = g.MaxX - 50;
  p.height = g.MaxY - 15 - p.top - p.h;
  const int step = hi - lo >= 300 ? 100 : 50;

  canvas.OutTextXY(320 - static_cast<int>(star.name.size()) * p.w / 2, 5, star.name);
  canvas.MoveTo(p.x0, p.top);
  canvas.LineTo(p.x0, p.top + p.height);
  canvas.LineTo(p.x0 + p.width, p.top + p.height);
  canvas.OutTextXY(20, p.h + 5, "mag");

  const int lines = (hi - lo) / step;
  for (int i = 0; i <= lines; ++i) {
    const long double f = static_cast<long double>(i) / lines;
    const int y = p.top + Trunc(p.height * f);
    for (int j = 0; j <= p.width / 5; ++j) canvas.Line(p.x0 + 5 * j, y, p.x0 + 5 * j + 1, y);
    canvas.Line(p.x0 - 2, y, p.x0 + 2, y);
    canvas.OutTextXY(5, p.top + 5 + Trunc((p.height - 5 - p.h) * f), RealText((lo + (hi - lo) * f) / 100, 4, 1));
  }

  for (int i = 0; i <= 2; ++i) {
    const int x = p.x0 + Trunc(p.width * 0.5L * i);
    canvas.Line(x, p.top + p.height - 2, x, p.top + p.height + 2);
  }
  const JulianDate middle = start + (end - start) * 0.5L;
  const int middleX = (p.width - 45) / 2 + 5;
  const int dateY = g.MaxY - 1 - 2 * p.h;
  const std::string endText = FormatDate(end);
  canvas.OutTextXY(5, dateY, FormatDate(start));
  canvas.OutTextXY(middleX, dateY, FormatDate(middle));
  canvas.OutTextXY(p.width - 5 * static_cast<int>(endText.size()), dateY, endText);
  if (settings.dateDisplayMode < 2) {
    const int jdY = g.MaxY - 1 - p.h;
    canvas.OutTextXY(5, jdY, RealText(start, 7, 3));
    canvas.OutTextXY(middleX, jdY, RealText(middle, 7, 3));
    canvas.OutTextXY(p.width - 45, jdY, RealText(end, 7, 3));
  }

  p.kx = p.width / (end - start);
  p.ky = p.height / static_cast<long double>(hi - lo);

  if (star.period != 0 && settings.showModelCurve) {
    for (int i = 0; i <= p.width; ++i) {
      const JulianDate t = start + i / p.kx;
      const int y = p.top + Trunc((ModelBrightness(t) - lo) * p.ky);
      if (i == 0)
        canvas.MoveTo(p.x0, y);
      else
        canvas.LineTo(p.x0 + i, y);
    }
  }

  for (const Observation& obs : currentStar.observations) {
    if (!InWindow(obs, start, end)) continue;
    const int x = p.x0 + Trunc((obs.jd - start) * p.kx);
    const int b = obs.mag;
    if (b < FAINTER_OFFSET)
      canvas.Circle(x, p.top + Trunc((b - lo) * p.ky), 2);
    else if (settings.showFainter)
      FainterMark(x, p.top + Trunc((b - FAINTER_OFFSET - lo) * p.ky));
  }
  return p;
}

// What ended the key and mouse loop: a key, a button that stands for an
// unknown key, or a zoom into the marked interval.
struct LoopEnd {
  KeyCode key = 0;
  bool zoom = false;
};

LoopEnd RunMouseLoop(const Plot& p, JulianDate& start, JulianDate& end, int lo) {
  platform::Framebuffer& canvas = Canvas();
  MouseReset();
  MouseSetPosition(lightCurveMouse.column, lightCurveMouse.row);
  MouseShow();
  JulianDate marked = 0;
  bool statusShown = false;
  for (;;) {
    int16_t column = 0, row = 0;
    const uint16_t buttons = MouseGetPositionAndButtons(column, row);
    const JulianDate dc = start + (end - start) / p.width * (column - p.x0);
    // The read-out changes only when the pointer moves; the picture then
    // changes only then, too.
    if (!statusShown || column != lightCurveMouse.column || row != lightCurveMouse.row) {
      lightCurveMouse = {column, row};
      ClearBar(180, p.StatusY(), 449, p.StatusY() + p.h - 1);
      canvas.OutTextXY(180, p.StatusY(),
                       FormatDate(dc) + "   mag= " + RealText((lo + (row - p.top) / p.ky) / 100, 5, 2));
      statusShown = true;
    }
    PollPause();
    if (buttons == 1) {
      ClearBar(450, p.StatusY(), 600, p.StatusY() + p.h - 1);
      if (marked != 0) canvas.OutTextXY(450, p.StatusY(), "DeltaT= " + RealText(dc - marked, 7, 3));
      marked = dc;
      while (MouseButtons() != 0) PollPause();
      continue;
    }
    if (buttons == 2 && marked != 0) {
      // The button is let go first: still held when the new chart polls,
      // it would count there as an unknown key and end the chart at once.
      while (MouseButtons() != 0) PollPause();
      start = marked;
      end = dc;
      if (end < start) std::swap(start, end);
      MouseHide();
      return {0, true};
    }
    if (buttons != 0) {
      // Any other button is an unknown key, unless a real key waits.
      if (KeyWaiting()) {
        const KeyCode key = GetKey();
        if (key != 0) return {key, false};
        continue;
      }
      return {0xFFFF, false};
    }
    if (KeyWaiting()) {
      const KeyCode key = GetKey();
      if (key != 0) return {key, false};
    }
  }
}

}  // namespace

bool DrawLightCurve(JulianDate& start, JulianDate& end, int16_t& lo, int16_t& hi) {
  KeepWindowOpen(start, end);
  WidenRange(start, end, lo, hi);
  const Plot p = DrawChart(start, end, lo, hi);

  KeyCode key = 0;
  if (mouseDriver.mousePresent) {
    const LoopEnd loopEnd = RunMouseLoop(p, start, end, lo);
    if (loopEnd.zoom) {
      KeepWindowOpen(start, end);
      return true;
    }
    key = loopEnd.key;
    MouseHide();
    ClearBar(180, p.StatusY(), 600, p.StatusY() + p.h - 1);
  } else {
    while (key == 0) key = GetKey();
  }

  const JulianDate span = end - start;
  switch (key) {
    case 'D':
    case 'd':
      if (DumpScreenToPrinter(0, 0)) SendFormFeed();
      return false;
    case 'K':
    case 'k':
      settings.showFainter = !settings.showFainter;
      return true;
    case 'S':
    case 's':
      SaveScreenAsGif(0, 0);
      return false;
    case 'T':
    case 't':
      settings.showModelCurve = !settings.showModelCurve;
      return true;
    case 'U':
    case 'u':
      settings.kindsShown = static_cast<int16_t>(settings.kindsShown ^ 1);
      return true;
    case '+':
      start += span / 4;
      end -= span / 4;
      return true;
    case '-':
      start -= span / 2;
      end += span / 2;
      return true;
    case KEY_LEFT:
      start -= span / 2;
      end -= span / 2;
      return true;
    case KEY_RIGHT:
      start += span / 2;
      end += span / 2;
      return true;
    default:
      return false;
  }
}

void ShowLightCurve() {
  if (currentStar.observations.empty() && currentStar.record.period == 0) return;
  UniversalTimeScope universalTime;
  JulianDate start = 0, end = 0;
  ReadLightCurveWindow(start, end);
  if (!OpenGraphics()) return;
  int16_t lo = 9999, hi = -9999;
  if (settings.showModelCurve) {
    lo = currentStar.record.maxMag;
    hi = currentStar.record.minMag;
  }
  while (DrawLightCurve(start, end, lo, hi)) Canvas().ClearViewport();
  CloseGraphics();
}

}  // namespace brelkin
