// A text device for tests: keys come from a script, the last page shown is
// kept for inspection. ScriptedDeviceScope installs one for the length of a
// test and puts the do-nothing device back afterwards.
//
//   ScriptedDeviceScope dev;
//   dev->Type("Mira");            // characters, one key each
//   dev->Push(0x1C0D);            // any key code (Enter)
//   dev->PushMouse({320, 200, 1}); // a mouse state, in order with the keys
//   dev->PushClick(2, 0);         // a left press and release at cell (2, 0)
//   ... run the code under test ...
//   EXPECT_EQ(dev->RowText(3).substr(0, 4), "Mira");
#pragma once

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <variant>

#include "platform/text_device.h"

namespace brelkin::test {

class ScriptedDevice final : public platform::TextDevice {
 public:
  // --- the script ---
  ScriptedDevice& Push(uint16_t key) {
    events_.emplace_back(key);
    return *this;
  }
  ScriptedDevice& Push(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) Push(k);
    return *this;
  }
  // Each byte of a code page 437 text as one character key (scan code 0).
  ScriptedDevice& Type(const std::string& cp437) {
    for (unsigned char c : cp437) Push(static_cast<uint16_t>(c));
    return *this;
  }
  // The mouse takes this state once the keys before it have been read.
  ScriptedDevice& PushMouse(platform::MouseState state) {
    events_.emplace_back(state);
    return *this;
  }
  // A pointer event, delivered by ReadInput in order with the keys (ReadKey
  // and Mouse pass over it).
  ScriptedDevice& PushPointer(platform::PointerEvent event) {
    events_.emplace_back(event);
    return *this;
  }
  // A left click at a cell counted from 0: the press, then the release.
  ScriptedDevice& PushClick(int x, int y) {
    PushPointer({platform::PointerEvent::Kind::Press, x, y, 1});
    return PushPointer({platform::PointerEvent::Kind::Release, x, y, 1});
  }
  ScriptedDevice& PushWheel(int x, int y, int steps) {
    const auto kind = steps < 0 ? platform::PointerEvent::Kind::WheelUp : platform::PointerEvent::Kind::WheelDown;
    for (int i = 0; i < std::abs(steps); ++i) PushPointer({kind, x, y, 0});
    return *this;
  }
  void SetHasMouse(bool present) { hasMouse_ = present; }
  void SetMouse(platform::MouseState state) { mouse_ = state; }
  // With this on, KeyWaiting() answers true once the script is used up, so
  // that a loop polling the keyboard goes on to ReadKey and ends there.
  void SetKeyWaitingWhenExhausted(bool on) { keyWaitingWhenExhausted_ = on; }

  // --- what the program did ---
  const platform::CellPage& Page() const { return page_; }
  const platform::CursorState& Cursor() const { return cursor_; }
  int ShowCount() const { return showCount_; }
  int KeysRead() const { return keysRead_; }
  bool ScriptEmpty() const { return events_.empty(); }
  std::size_t PendingEvents() const { return events_.size(); }
  const platform::Cell& CellAt(int column, int row) const {  // 1-based
    return page_[(row - 1) * platform::SCREEN_COLUMNS + (column - 1)];
  }
  // The 80 characters of a row of the last page shown (code page 437).
  std::string RowText(int row) const {
    std::string s;
    for (int c = 1; c <= platform::SCREEN_COLUMNS; ++c) s += static_cast<char>(CellAt(c, row).character);
    return s;
  }
  // `length` characters from (column, row) of the last page shown.
  std::string TextAt(int column, int row, int length) const {
    return RowText(row).substr(column - 1, length);
  }
  bool MousePositionSet() const { return mouseSet_; }
  std::pair<int, int> LastMousePositionSet() const { return lastMouseSet_; }
  int MouseQueries() const { return mouseQueries_; }

  // --- platform::TextDevice ---
  void Show(const platform::CellPage& cells, const platform::CursorState& cursor) override {
    page_ = cells;
    cursor_ = cursor;
    ++showCount_;
  }
  uint16_t ReadKey() override {
    ApplyLeadingMouseStates();
    if (events_.empty()) throw platform::KeysExhausted();
    uint16_t key = std::get<uint16_t>(events_.front());
    events_.pop_front();
    ++keysRead_;
    return key;
  }
  platform::Input ReadInput() override {
    while (!events_.empty() && std::holds_alternative<platform::MouseState>(events_.front())) {
      mouse_ = std::get<platform::MouseState>(events_.front());
      events_.pop_front();
    }
    if (!events_.empty() && std::holds_alternative<platform::PointerEvent>(events_.front())) {
      platform::Input input{true, 0, std::get<platform::PointerEvent>(events_.front())};
      events_.pop_front();
      return input;
    }
    return {false, ReadKey(), {}};
  }
  bool KeyWaiting() override {
    if (events_.empty()) return keyWaitingWhenExhausted_;
    return std::holds_alternative<uint16_t>(events_.front());
  }
  bool HasMouse() override { return hasMouse_; }
  // Each query moves on by at most one scripted mouse state, so a polling
  // loop sees every state in turn.
  platform::MouseState Mouse() override {
    ++mouseQueries_;
    if (!events_.empty() && std::holds_alternative<platform::MouseState>(events_.front())) {
      mouse_ = std::get<platform::MouseState>(events_.front());
      events_.pop_front();
    }
    return mouse_;
  }
  void SetMousePosition(int x, int y) override {
    mouse_.x = x;
    mouse_.y = y;
    mouseSet_ = true;
    lastMouseSet_ = {x, y};
  }

 private:
  // Mouse states take effect, pointer events are passed over.
  void ApplyLeadingMouseStates() {
    while (!events_.empty() && !std::holds_alternative<uint16_t>(events_.front())) {
      if (const auto* state = std::get_if<platform::MouseState>(&events_.front())) mouse_ = *state;
      events_.pop_front();
    }
  }

  std::deque<std::variant<uint16_t, platform::MouseState, platform::PointerEvent>> events_;
  platform::CellPage page_{};
  platform::CursorState cursor_{};
  int showCount_ = 0;
  int keysRead_ = 0;
  bool hasMouse_ = false;
  bool keyWaitingWhenExhausted_ = false;
  platform::MouseState mouse_{};
  bool mouseSet_ = false;
  std::pair<int, int> lastMouseSet_{0, 0};
  int mouseQueries_ = 0;
};

// Installs a fresh ScriptedDevice; the destructor installs the do-nothing
// device again. The scope must outlive every use of the device.
class ScriptedDeviceScope {
 public:
  ScriptedDeviceScope() {
    auto device = std::make_unique<ScriptedDevice>();
    device_ = device.get();
    platform::InstallDevice(std::move(device));
  }
  ~ScriptedDeviceScope() { platform::InstallDevice(nullptr); }
  ScriptedDeviceScope(const ScriptedDeviceScope&) = delete;
  ScriptedDeviceScope& operator=(const ScriptedDeviceScope&) = delete;

  ScriptedDevice& operator*() const { return *device_; }
  ScriptedDevice* operator->() const { return device_; }
  ScriptedDevice& device() const { return *device_; }

 private:
  ScriptedDevice* device_;
};

}  // namespace brelkin::test
