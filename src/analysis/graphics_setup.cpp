#include "analysis/graphics_setup.h"

#include "core/light_curve_model.h"
#include "core/settings.h"
#include "platform/graphics.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/mouse.h"
#include "ui/screen.h"
#include "ui/video_mode.h"

namespace brelkin {
namespace {

// Failures met while the text screen is hidden wait here for it to return.
std::vector<std::vector<std::string>> pendingFailures;

void ShowPendingFailures() {
  std::vector<std::vector<std::string>> failures;
  failures.swap(pendingFailures);
  for (const auto& lines : failures) ShowMessageBox("Fehler!", lines);
}

}  // namespace

platform::Framebuffer& Canvas() { return platform::GraphicsScreen(); }

void PrepareCanvas(platform::Framebuffer& canvas) {
  platform::Viewport viewport = canvas.GetViewport();
  viewport.clip = true;
  canvas.SetViewport(viewport);
  canvas.ClearViewport();
  graphicsMetrics.MaxX = static_cast<int16_t>(canvas.MaxX());
  graphicsMetrics.MaxY = static_cast<int16_t>(canvas.MaxY());
  graphicsMetrics.CenterX = static_cast<int16_t>(graphicsMetrics.MaxX / 2);
  graphicsMetrics.CenterY = static_cast<int16_t>(graphicsMetrics.MaxY / 2);
  graphicsMetrics.CharHeight = static_cast<int16_t>(canvas.TextHeight("T"));
  graphicsMetrics.CharWidth = static_cast<int16_t>(canvas.TextWidth("T"));
  canvas.SetColour(15);
}

bool OpenGraphics() {
  if (platform::OpenGraphicsScreen() != 0) {
    WriteAt(1, 25, "FEHLER: Kann Grafik-Treiber *.BGI nicht finden...");
    WaitKey();
    return false;
  }
  videoMode = VIDEO_MODE_VGA;
  PrepareCanvas(Canvas());
  return true;
}

void CloseGraphics() {
  platform::CloseGraphicsScreen();
  videoMode = VIDEO_MODE_TEXT;
  // The mouse counts in pixels while the chart is up; back in cells for the
  // text screen.
  if (mouseDriver.mousePresent) MouseReset();
  ShowPendingFailures();
}

bool ChartShowsKind(int kind) {
  return KindShown(static_cast<uint32_t>(static_cast<int32_t>(settings.kindsShown)), kind);
}

void FainterMark(int x, int y) {
  platform::Framebuffer& canvas = Canvas();
  canvas.MoveTo(x - 2, y - 1);
  canvas.LineTo(x + 2, y - 1);
  canvas.LineTo(x, y + 2);
  canvas.LineTo(x - 2, y - 1);
}

void ClearBar(int left, int top, int right, int bottom) {
  platform::Framebuffer& canvas = Canvas();
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) canvas.PutPixel(x, y, 0);
  }
}

void ReportOutputFailure(const std::vector<std::string>& lines) {
  pendingFailures.push_back(lines);
  if (!platform::GraphicsScreenOpen()) ShowPendingFailures();
}

}  // namespace brelkin
