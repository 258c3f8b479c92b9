// Opening and closing the graphics screen, and where it is shown.
#include <cstdlib>

#include "platform/cp437.h"
#include "platform/framebuffer_ppm.h"
#include "platform/graphics.h"
#include "platform/graphics_device.h"
#include "platform/graphics_setup.h"
#include "platform/headless.h"

namespace brelkin::platform {
namespace {

constexpr char DEFAULT_KEY_HINT[] = "Eine Taste: zurück";

// The result code when nothing can show the graphics screen.
constexpr int NO_GRAPHICS_OUTPUT = -2;

struct GraphicsState {
  Framebuffer framebuffer;
  bool open = false;
  GraphicsOutput setting = GraphicsOutput::Automatic;
  bool onMachine = false;
  GraphicsDevice* device = nullptr;  // installed while the screen is shown on a display
  std::string keyHint;
};

GraphicsState& State() {
  static GraphicsState state;
  return state;
}

void ResetFramebuffer(Framebuffer& framebuffer) {
  framebuffer.SetViewport(Viewport{});
  framebuffer.ClearScreen();
  framebuffer.SetColour(15);
  framebuffer.SetTextSize(1);
  framebuffer.MoveTo(0, 0);
}

// The display the setting asks for, or the best one there is.
std::unique_ptr<GraphicsDisplay> ChooseDisplay(GraphicsOutput setting) {
  if (setting == GraphicsOutput::Automatic || setting == GraphicsOutput::Window) {
    if (auto window = OpenWindowDisplay()) return window;
    if (setting == GraphicsOutput::Window) return nullptr;
  }
  TerminalAccess* terminal = Device().Terminal();
  if (!terminal) return nullptr;
  return OpenTerminalDisplay(*terminal, setting);
}

}  // namespace

void SetGraphicsOutput(GraphicsOutput output) { State().setting = output; }
GraphicsOutput GraphicsOutputSetting() { return State().setting; }

std::optional<GraphicsOutput> GraphicsOutputByName(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    GraphicsOutput output;
  } NAMES[] = {{"auto", GraphicsOutput::Automatic}, {"window", GraphicsOutput::Window},
               {"kitty", GraphicsOutput::Kitty},    {"sixel", GraphicsOutput::Sixel},
               {"symbols", GraphicsOutput::Symbols}, {"none", GraphicsOutput::None}};
  for (const auto& n : NAMES)
    if (n.name == name) return n.output;
  return std::nullopt;
}

void ShowGraphicsOnMachine(bool onMachine) { State().onMachine = onMachine; }

int OpenGraphicsScreen() {
  GraphicsState& state = State();
  if (state.open) CloseGraphicsScreen();
  if (state.setting == GraphicsOutput::None) return NO_GRAPHICS_OUTPUT;
  ResetFramebuffer(state.framebuffer);
  state.keyHint = Utf8ToCp437(DEFAULT_KEY_HINT);
  if (state.onMachine) {
    std::unique_ptr<GraphicsDisplay> display = ChooseDisplay(state.setting);
    if (!display) return NO_GRAPHICS_OUTPUT;
    auto device = std::make_unique<GraphicsDevice>(ExchangeDevice(nullptr), std::move(display), state.framebuffer);
    state.device = device.get();
    InstallDevice(std::move(device));
  } else {
    // In memory: the headless mode and the tests. Dumps save the picture.
    SetGraphicsDumper([](const std::string& path) { return WritePpm(State().framebuffer, path); });
  }
  state.open = true;
  return 0;
}

void SetGraphicsKeyHint(std::string_view cp437) { State().keyHint = cp437; }
std::string GraphicsKeyHint() { return State().keyHint; }

bool GraphicsScreenOpen() { return State().open; }

Framebuffer& GraphicsScreen() { return State().framebuffer; }

void CloseGraphicsScreen() {
  GraphicsState& state = State();
  if (!state.open) return;
  SetGraphicsDumper({});
  if (state.device) {
    // Another device may have been installed meanwhile (the end of the
    // program); then that one stays.
    if (&Device() == state.device) {
      std::unique_ptr<TextDevice> wrapper = ExchangeDevice(nullptr);
      InstallDevice(state.device->Release());
    }
    state.device = nullptr;
  }
  state.open = false;
}

}  // namespace brelkin::platform
