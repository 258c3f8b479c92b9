// The graphics screen in a window of its own (SDL2), scaled by the largest
// whole factor that fits on the desktop.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/graphics_display.h"
#include "platform/window_keys.h"

namespace brelkin::platform {
namespace {

struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};

// The video part of SDL, for as long as a window is open.
class VideoSubsystem {
 public:
  VideoSubsystem() {
    // The terminal device has its own signal handlers; SDL must not replace them.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  ~VideoSubsystem() {
    if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  VideoSubsystem(const VideoSubsystem&) = delete;
  VideoSubsystem& operator=(const VideoSubsystem&) = delete;
  bool Ok() const { return ok_; }

 private:
  bool ok_ = false;
};

bool DisplayServerNamed() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

int ScaleThatFits() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) return 1;
    usable.w = mode.w;
    usable.h = mode.h;
  }
  return std::max(1, std::min(usable.w / GRAPHICS_WIDTH, usable.h / GRAPHICS_HEIGHT));
}

uint8_t ModsOf(uint16_t sdlMods) {
  uint8_t mods = 0;
  if (sdlMods & KMOD_SHIFT) mods |= MOD_SHIFT;
  if (sdlMods & KMOD_CTRL) mods |= MOD_CTRL;
  if (sdlMods & KMOD_LALT) mods |= MOD_ALT;
  return mods;
}

int ButtonBit(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 4;
    default: return 0;
  }
}

class WindowDisplay final : public GraphicsDisplay {
 public:
  bool Open() {
    if (!video_.Ok()) return false;
    scale_ = ScaleThatFits();
    window_.reset(SDL_CreateWindow("brelkin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   GRAPHICS_WIDTH * scale_, GRAPHICS_HEIGHT * scale_, SDL_WINDOW_SHOWN));
    if (!window_) return false;
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) return false;
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     GRAPHICS_WIDTH, GRAPHICS_HEIGHT));
    if (!texture_) return false;
    for (int i = 0; i < GRAPHICS_COLOURS; ++i) {
      const Rgb& c = VGA_PALETTE[i];
      argb_[i] = 0xFF000000u | uint32_t{c.red} << 16 | uint32_t{c.green} << 8 | c.blue;
    }
    SDL_StartTextInput();
    SDL_RaiseWindow(window_.get());
    return true;
  }

  ~WindowDisplay() override {
    if (window_) SDL_StopTextInput();
  }

  void Present(const Framebuffer& framebuffer) override {
    if (shown_ && framebuffer.Generation() == generation_ && !lost_) return;
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_.get(), nullptr, &target, &pitch) != 0) return;
    const std::vector<uint8_t>& pixels = framebuffer.Pixels();
    for (int y = 0; y < GRAPHICS_HEIGHT; ++y) {
      uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target) + static_cast<std::ptrdiff_t>(y) * pitch);
      const uint8_t* source = &pixels[static_cast<std::size_t>(y) * GRAPHICS_WIDTH];
      for (int x = 0; x < GRAPHICS_WIDTH; ++x) row[x] = argb_[source[x] & (GRAPHICS_COLOURS - 1)];
    }
    SDL_UnlockTexture(texture_.get());
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer_.get());
    shown_ = true;
    lost_ = false;
    generation_ = framebuffer.Generation();
  }

  void Pump(int timeoutMs, std::deque<uint16_t>& keys) override {
    SDL_Event event;
    bool any = timeoutMs > 0 ? SDL_WaitEventTimeout(&event, timeoutMs) != 0 : SDL_PollEvent(&event) != 0;
    while (any) {
      Handle(event, keys);
      any = SDL_PollEvent(&event) != 0;
    }
  }

  bool CoversText() const override { return false; }
  bool HasOwnMouse() const override { return true; }
  // A press shows at least once, even when the button was let go again
  // before the program looked (a quick click within one round of events).
  MouseState OwnMouse() const override {
    MouseState mouse = mouse_;
    mouse.buttons |= pressedUnseen_;
    pressedUnseen_ = 0;
    return mouse;
  }

  void SetOwnMousePosition(int x, int y) override {
    mouse_.x = std::clamp(x, 0, GRAPHICS_WIDTH - 1);
    mouse_.y = std::clamp(y, 0, GRAPHICS_HEIGHT - 1);
    if (SDL_GetMouseFocus() == window_.get())
      SDL_WarpMouseInWindow(window_.get(), mouse_.x * scale_ + scale_ / 2, mouse_.y * scale_ + scale_ / 2);
  }

 private:
  void Handle(const SDL_Event& event, std::deque<uint16_t>& keys) {
    switch (event.type) {
      case SDL_KEYDOWN: {
        const std::optional<uint16_t> code =
            WindowKeyCode(static_cast<int>(event.key.keysym.scancode), ModsOf(event.key.keysym.mod));
        // A Ctrl or Alt combination is the key; the text some systems send
        // with it is not typed.
        textFromKey_ = !(ModsOf(event.key.keysym.mod) & (MOD_CTRL | MOD_ALT));
        if (code) keys.push_back(*code);
        break;
      }
      case SDL_TEXTINPUT:
        if (textFromKey_)
          for (uint16_t key : WindowTextKeys(event.text.text)) keys.push_back(key);
        break;
      case SDL_MOUSEMOTION:
        MoveMouse(event.motion.x, event.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        MoveMouse(event.button.x, event.button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN) {
          mouse_.buttons |= ButtonBit(event.button.button);
          pressedUnseen_ |= ButtonBit(event.button.button);
        } else {
          mouse_.buttons &= ~ButtonBit(event.button.button);
        }
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
          keys.push_back(BiosKeyCode(PcKey::Esc, 0));  // closing the window is Esc
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                   event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                   event.window.event == SDL_WINDOWEVENT_RESTORED) {
          lost_ = true;
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          mouse_.buttons = 0;  // a button let go elsewhere is never reported here
          pressedUnseen_ = 0;
        }
        break;
      default:
        break;
    }
  }

  void MoveMouse(int x, int y) {
    mouse_.x = std::clamp(x / scale_, 0, GRAPHICS_WIDTH - 1);
    mouse_.y = std::clamp(y / scale_, 0, GRAPHICS_HEIGHT - 1);
  }

  VideoSubsystem video_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  uint32_t argb_[GRAPHICS_COLOURS]{};
  int scale_ = 1;
  bool shown_ = false;
  bool lost_ = false;
  uint64_t generation_ = 0;
  bool textFromKey_ = true;
  MouseState mouse_{GRAPHICS_WIDTH / 2, GRAPHICS_HEIGHT / 2, 0};
  mutable int pressedUnseen_ = 0;  // buttons pressed since the mouse was last read
};

}  // namespace

std::unique_ptr<GraphicsDisplay> OpenWindowDisplay() {
  if (!DisplayServerNamed()) return nullptr;
  auto display = std::make_unique<WindowDisplay>();
  if (!display->Open()) return nullptr;
  return display;
}

}  // namespace brelkin::platform
