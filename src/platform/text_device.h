// The narrow interface between the text screen model and the machine: the
// cells go out to a display, key codes come in from a key source. Backends are
// the terminal, the headless mode and a do-nothing default for tests.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace brelkin::platform {

constexpr int SCREEN_COLUMNS = 80;
constexpr int SCREEN_ROWS = 25;

struct Cell {
  uint8_t character = ' ';  // code page 437
  uint8_t attribute = 7;    // bits 0-3 foreground, 4-6 background, 7 blink
  bool operator==(const Cell&) const = default;
};

using CellPage = std::array<Cell, SCREEN_COLUMNS * SCREEN_ROWS>;

struct CursorState {
  int column = 1;  // 1-based
  int row = 1;
  bool visible = true;
};

struct MouseState {
  int x = 0, y = 0;    // cells in text mode, pixels in graphics mode
  int buttons = 0;     // bit 0 left, bit 1 right
};

// One happening of the mouse on the text screen: a button pressed or let go,
// or a step of the wheel. Motion alone is no event; it shows in MouseState.
struct PointerEvent {
  enum class Kind : uint8_t { Press, Release, WheelUp, WheelDown };
  Kind kind = Kind::Press;
  int x = 0, y = 0;  // cell counted from 0
  int button = 0;    // Press and Release: 1 left, 2 right, 4 middle (0 when the terminal does not say)
};

// What ReadInput delivers: a key press or a pointer event.
struct Input {
  bool pointer = false;
  uint16_t key = 0;      // when !pointer
  PointerEvent event{};  // when pointer
};

// Thrown by a scripted key source when its keys run out while the program
// waits for a key; the program then ends at once with exit code 0.
struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("keys exhausted") {}
};

// Thrown by the terminal's key source when the user ends the program on a
// terminal too small for the screen (Ctrl+Q or Ctrl+C on its message): the
// program leaves the command it was in and ends as "Ende" does, asking first
// when something is unsaved (the terminal then shows the page as far as it
// fits, so that the question can be answered).
struct EndRequested : std::runtime_error {
  EndRequested() : std::runtime_error("end requested") {}
};

struct TerminalSize {
  int columns = 0, rows = 0;
  int pixelWidth = 0, pixelHeight = 0;  // of the whole text area; 0 when the terminal does not say
};

// The terminal under a text device, for a picture drawn over the text screen.
class TerminalAccess {
 public:
  virtual ~TerminalAccess() = default;
  // While covered, the text screen is not painted; uncovering paints it whole
  // again.
  virtual void Cover(bool covered) = 0;
  virtual void Write(std::string_view bytes) = 0;
  // Sends `request` and reads the terminal's answers for at most `timeoutMs`.
  // `take` is given the bytes read so far; it removes the answers it knows
  // and says whether all have come. What it leaves is taken as typed input.
  virtual void Ask(std::string_view request, const std::function<bool(std::string& input)>& take,
                   int timeoutMs) = 0;
  virtual TerminalSize Size() = 0;
};

class TextDevice {
 public:
  virtual ~TextDevice() = default;
  // Brings the display up to date with `cells` (only changed cells need to go).
  virtual void Show(const CellPage& cells, const CursorState& cursor) = 0;
  // Next key code (scan code * 256 + character); blocks. May throw
  // KeysExhausted or EndRequested.
  virtual uint16_t ReadKey() = 0;
  virtual bool KeyWaiting() = 0;
  virtual bool HasMouse() { return false; }
  virtual MouseState Mouse() { return {}; }
  virtual void SetMousePosition(int /*x*/, int /*y*/) {}
  // Asks for pointer events for the rest of the run (on a terminal: its mouse
  // reports switched on), or no longer. A device without a mouse ignores it.
  virtual void ReportPointer(bool /*on*/) {}
  // The next key press or, while pointer events are asked for, pointer
  // event, in the order they came; blocks as ReadKey does. ReadKey and Mouse
  // pass over the pointer events that came before them, so a click meant for
  // a list never reaches a command that waits for a key.
  virtual Input ReadInput() {
    Input input;
    input.key = ReadKey();
    return input;
  }
  // The terminal the device runs on; nothing for other devices.
  virtual TerminalAccess* Terminal() { return nullptr; }
};

// The device in use; a do-nothing device (no keys: ReadKey throws
// KeysExhausted) until a backend is installed.
TextDevice& Device();
void InstallDevice(std::unique_ptr<TextDevice> device);
// Installs `device` (nothing: the do-nothing device) and gives the one that
// was installed back, so that a device can wrap the one in use.
std::unique_ptr<TextDevice> ExchangeDevice(std::unique_ptr<TextDevice> device);

}  // namespace brelkin::platform
