// The graphics screen drawn over the text screen in the terminal: kitty
// graphics, sixels or symbols, whichever the terminal answers for (or the
// user chose). Keys and the mouse stay the terminal's.
#include <time.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/cp437.h"
#include "platform/graphics_display.h"
#include "platform/terminal_picture.h"

namespace brelkin::platform {
namespace {

// How long the terminal has to answer the graphics query.
constexpr int QUERY_TIMEOUT_MS = 500;
// A picture changing fast (the light curve's read-out follows the mouse) is
// sent again at most this often; the last state is always shown.
constexpr int64_t MIN_REDRAW_MS = 60;
constexpr int DEFAULT_CELL_WIDTH = 10, DEFAULT_CELL_HEIGHT = 20;

int64_t NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
}

void SleepMs(int ms) {
  timespec ts{ms / 1000, (ms % 1000) * 1'000'000L};
  nanosleep(&ts, nullptr);
}

bool TrueColourTerminal() {
  const char* c = std::getenv("COLORTERM");
  return c && (std::strcmp(c, "truecolor") == 0 || std::strcmp(c, "24bit") == 0);
}

std::string CursorTo(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// Asked once per run: the terminal does not change its abilities.
std::optional<TerminalGraphicsAnswers>& Answers() {
  static std::optional<TerminalGraphicsAnswers> answers;
  return answers;
}

TerminalPictureMode ModeFor(TerminalAccess& terminal, GraphicsOutput output) {
  switch (output) {
    case GraphicsOutput::Kitty: return TerminalPictureMode::Kitty;
    case GraphicsOutput::Sixel: return TerminalPictureMode::Sixel;
    case GraphicsOutput::Symbols: return TerminalPictureMode::Symbols;
    default: break;
  }
  if (!Answers()) {
    TerminalGraphicsAnswers answers;
    terminal.Ask(GRAPHICS_QUERY, [&](std::string& input) { return TakeGraphicsAnswers(input, answers); },
                 QUERY_TIMEOUT_MS);
    Answers() = answers;
  }
  if (Answers()->kitty) return TerminalPictureMode::Kitty;
  if (Answers()->sixel) return TerminalPictureMode::Sixel;
  return TerminalPictureMode::Symbols;
}

class TerminalDisplay final : public GraphicsDisplay {
 public:
  TerminalDisplay(TerminalAccess& terminal, TerminalPictureMode mode) : terminal_(terminal), mode_(mode) {}

  ~TerminalDisplay() override {
    // Kitty keeps its pictures apart from the text; they must be deleted.
    if (mode_ == TerminalPictureMode::Kitty) terminal_.Write("\x1b_Ga=d,d=A\x1b\\");
    terminal_.Write("\x1b[0m\x1b[2J");
  }

  void Present(const Framebuffer& framebuffer) override {
    const TerminalSize size = terminal_.Size();
    const bool resized = !shown_ || size.columns != size_.columns || size.rows != size_.rows ||
                         size.pixelWidth != size_.pixelWidth || size.pixelHeight != size_.pixelHeight;
    if (mode_ == TerminalPictureMode::Symbols && GraphicsKeyHint() != hintShown_ && shown_) {
      hintShown_ = GraphicsKeyHint();
      terminal_.Write(StatusLine());
    }
    if (!resized && framebuffer.Generation() == generation_) return;
    const int64_t now = NowMs();
    if (!resized && now - lastDraw_ < MIN_REDRAW_MS) return;
    size_ = size;
    Layout();
    std::string out = "\x1b[?25l\x1b[0m";
    if (resized) out += "\x1b[2J";
    const std::vector<std::string> picture = TerminalPicture(framebuffer, mode_, geometry_);
    if (mode_ == TerminalPictureMode::Symbols) {
      for (std::size_t row = 0; row < picture.size() && static_cast<int>(row) < geometry_.rows; ++row)
        out += CursorTo(static_cast<int>(row) + 1, 1) + picture[row];
      if (resized) {
        hintShown_ = GraphicsKeyHint();
        out += StatusLine();
      }
    } else {
      if (mode_ == TerminalPictureMode::Kitty) out += "\x1b_Ga=d,d=A\x1b\\";  // the previous picture goes
      out += CursorTo(1, 1) + picture.front();
    }
    terminal_.Write(out);
    shown_ = true;
    generation_ = framebuffer.Generation();
    lastDraw_ = now;
  }

  // The terminal's own keys come through the wrapped device; here is only
  // the time to pass.
  void Pump(int timeoutMs, std::deque<uint16_t>&) override {
    if (timeoutMs > 0) SleepMs(timeoutMs);
  }

  bool CoversText() const override { return true; }

  void CellToPixel(int& x, int& y) const override {
    x = std::clamp((2 * x + 1) * GRAPHICS_WIDTH / (2 * geometry_.columns), 0, GRAPHICS_WIDTH - 1);
    y = std::clamp((2 * y + 1) * GRAPHICS_HEIGHT / (2 * geometry_.rows), 0, GRAPHICS_HEIGHT - 1);
  }

  void PixelToCell(int& x, int& y) const override {
    x = std::clamp(x, 0, GRAPHICS_WIDTH - 1) * geometry_.columns / GRAPHICS_WIDTH;
    y = std::clamp(y, 0, GRAPHICS_HEIGHT - 1) * geometry_.rows / GRAPHICS_HEIGHT;
  }

 private:
  // The picture covers the 80 x 25 cells of the text screen; with symbols,
  // one row of them goes to the status line when the terminal has no 26th.
  void Layout() {
    geometry_.columns = SCREEN_COLUMNS;
    geometry_.rows = SCREEN_ROWS;
    if (mode_ == TerminalPictureMode::Symbols && size_.rows <= SCREEN_ROWS) geometry_.rows = SCREEN_ROWS - 1;
    geometry_.cellWidth = DEFAULT_CELL_WIDTH;
    geometry_.cellHeight = DEFAULT_CELL_HEIGHT;
    if (size_.pixelWidth > 0 && size_.pixelHeight > 0 && size_.columns > 0 && size_.rows > 0) {
      geometry_.cellWidth = std::max(1, size_.pixelWidth / size_.columns);
      geometry_.cellHeight = std::max(1, size_.pixelHeight / size_.rows);
    }
    geometry_.trueColour = TrueColourTerminal();
  }

  std::string StatusLine() const {
    std::string hint = Cp437ToUtf8(GraphicsKeyHint());
    return CursorTo(geometry_.rows + 1, 1) + "\x1b[0;30;47m\x1b[2K " + hint + "\x1b[0m";
  }

  TerminalAccess& terminal_;
  TerminalPictureMode mode_;
  TerminalPictureGeometry geometry_{};
  TerminalSize size_{};
  bool shown_ = false;
  uint64_t generation_ = 0;
  int64_t lastDraw_ = 0;
  std::string hintShown_;
};

}  // namespace

std::unique_ptr<GraphicsDisplay> OpenTerminalDisplay(TerminalAccess& terminal, GraphicsOutput output) {
  if (output == GraphicsOutput::None || output == GraphicsOutput::Window) return nullptr;
  return std::make_unique<TerminalDisplay>(terminal, ModeFor(terminal, output));
}

}  // namespace brelkin::platform
