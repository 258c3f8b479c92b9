#include "platform/graphics_device.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace brelkin::platform {
namespace {

// A display that records what it was asked to do.
struct FakeDisplay final : GraphicsDisplay {
  struct Log {
    std::vector<uint64_t> presented;
    std::deque<uint16_t> keysToCome;
    bool covers = false, ownMouse = false;
    MouseState mouse{};
    std::pair<int, int> mouseSet{-1, -1};
    bool destroyed = false;
  };
  explicit FakeDisplay(Log& log) : log(log) {}
  ~FakeDisplay() override { log.destroyed = true; }
  void Present(const Framebuffer& fb) override { log.presented.push_back(fb.Generation()); }
  void Pump(int, std::deque<uint16_t>& keys) override {
    if (!log.keysToCome.empty()) {
      keys.push_back(log.keysToCome.front());
      log.keysToCome.pop_front();
    }
  }
  bool CoversText() const override { return log.covers; }
  bool HasOwnMouse() const override { return log.ownMouse; }
  MouseState OwnMouse() const override { return log.mouse; }
  void SetOwnMousePosition(int x, int y) override { log.mouseSet = {x, y}; }
  void CellToPixel(int& x, int& y) const override {
    x = x * 8 + 4;
    y = y * 19 + 9;
  }
  void PixelToCell(int& x, int& y) const override {
    x /= 8;
    y /= 19;
  }
  Log& log;
};

// A terminal device with a few keys and a mouse in cells.
struct FakeTerminal final : TextDevice, TerminalAccess {
  std::deque<uint16_t> keys;
  MouseState mouse{};
  std::vector<std::string> events;
  void Show(const CellPage&, const CursorState&) override { events.push_back("show"); }
  uint16_t ReadKey() override {
    const uint16_t k = keys.front();
    keys.pop_front();
    return k;
  }
  bool KeyWaiting() override { return !keys.empty(); }
  bool HasMouse() override { return true; }
  MouseState Mouse() override { return mouse; }
  void SetMousePosition(int x, int y) override { events.push_back("mouse " + std::to_string(x) + "," + std::to_string(y)); }
  TerminalAccess* Terminal() override { return this; }
  void Cover(bool covered) override { events.push_back(covered ? "cover" : "uncover"); }
  void Write(std::string_view) override {}
  void Ask(std::string_view, const std::function<bool(std::string&)>&, int) override {}
  TerminalSize Size() override { return {80, 25, 0, 0}; }
};

TEST(GraphicsDevice, AWindowBringsKeysAndAMouseOfItsOwn) {
  FakeDisplay::Log log;
  log.ownMouse = true;
  log.mouse = {100, 200, 1};
  log.keysToCome = {'+'};
  Framebuffer fb;
  auto terminal = std::make_unique<FakeTerminal>();
  FakeTerminal* inner = terminal.get();
  inner->keys = {0x011B};
  GraphicsDevice device(std::move(terminal), std::make_unique<FakeDisplay>(log), fb);
  EXPECT_EQ(log.presented.size(), 1u);  // shown at once
  fb.Line(0, 0, 10, 0);
  EXPECT_EQ(device.ReadKey(), '+');      // the window's key first
  EXPECT_EQ(log.presented.back(), fb.Generation());
  EXPECT_EQ(device.ReadKey(), 0x011B);  // then the terminal's
  EXPECT_TRUE(device.HasMouse());
  EXPECT_EQ(device.Mouse().x, 100);
  EXPECT_EQ(device.Mouse().buttons, 1);
  device.SetMousePosition(320, 200);
  EXPECT_EQ(log.mouseSet, std::make_pair(320, 200));
  device.Show(CellPage{}, {});
  EXPECT_EQ(inner->events, (std::vector<std::string>{"show"}));  // the terminal keeps its text screen
  std::unique_ptr<TextDevice> back = device.Release();
  EXPECT_EQ(back.get(), inner);
  EXPECT_TRUE(log.destroyed);
}

TEST(GraphicsDevice, APictureInTheTerminalCoversItAndMapsItsMouse) {
  FakeDisplay::Log log;
  log.covers = true;
  Framebuffer fb;
  auto terminal = std::make_unique<FakeTerminal>();
  FakeTerminal* inner = terminal.get();
  inner->mouse = {40, 12, 2};
  inner->keys = {'k'};
  GraphicsDevice device(std::move(terminal), std::make_unique<FakeDisplay>(log), fb);
  EXPECT_TRUE(device.KeyWaiting());
  EXPECT_EQ(device.ReadKey(), 'k');
  const MouseState m = device.Mouse();
  EXPECT_EQ(std::make_pair(m.x, m.y), std::make_pair(324, 237));
  EXPECT_EQ(m.buttons, 2);
  device.SetMousePosition(320, 200);
  const std::unique_ptr<TextDevice> back = device.Release();
  EXPECT_EQ(inner->events, (std::vector<std::string>{"cover", "mouse 40,10", "uncover"}));
}

}  // namespace
}  // namespace brelkin::platform
