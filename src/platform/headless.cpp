#include "platform/headless.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/cp437.h"

namespace brelkin::platform {
namespace {

// The wheel in the B of a #mouse token.
constexpr int WHEEL_UP = 8;
constexpr int WHEEL_DOWN = 16;

GraphicsDumper& RegisteredGraphicsDumper() {
  static GraphicsDumper dumper;
  return dumper;
}

}  // namespace

void SetGraphicsDumper(GraphicsDumper dumper) { RegisteredGraphicsDumper() = std::move(dumper); }

std::string TextDump(const CellPage& page) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(SCREEN_ROWS * (SCREEN_COLUMNS * 3 + 1) + SCREEN_ROWS * (SCREEN_COLUMNS * 2 + 1) + 5);
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    std::string chars;
    for (int col = 0; col < SCREEN_COLUMNS; ++col)
      chars += static_cast<char>(page[row * SCREEN_COLUMNS + col].character);
    out += Cp437ToUtf8(chars);
    out += '\n';
  }
  for (int row = 0; row < SCREEN_ROWS; ++row) {
    for (int col = 0; col < SCREEN_COLUMNS; ++col) {
      const uint8_t a = page[row * SCREEN_COLUMNS + col].attribute;
      out += HEX[a >> 4];
      out += HEX[a & 15];
    }
    out += '\n';
  }
  out += "----\n";
  return out;
}

HeadlessDevice::HeadlessDevice(std::vector<ScriptStep> script, std::string dumpPath, std::string dumpName)
    : script_(std::move(script)), dumpPath_(std::move(dumpPath)), dumpName_(std::move(dumpName)) {
  if (dumpName_.empty()) dumpName_ = dumpPath_;
  hasMouse_ = std::any_of(script_.begin(), script_.end(),
                          [](const ScriptStep& s) { return s.kind == ScriptStep::Kind::Mouse; });
}

void HeadlessDevice::Show(const CellPage& cells, const CursorState&) { page_ = cells; }

uint16_t HeadlessDevice::ReadKey() {
  pending_.clear();  // a key read passes over the clicks before it
  while (next_ < script_.size()) {
    const ScriptStep& step = script_[next_++];
    switch (step.kind) {
      case ScriptStep::Kind::Key:
        return step.key;
      case ScriptStep::Kind::Dump:
        Dump();
        break;
      case ScriptStep::Kind::Mouse:
        ApplyMouse(step.mouse);
        break;
    }
  }
  Dump();
  throw KeysExhausted();
}

Input HeadlessDevice::ReadInput() {
  for (;;) {
    if (!pending_.empty()) {
      Input input{true, 0, pending_.front()};
      pending_.erase(pending_.begin());
      return input;
    }
    if (next_ >= script_.size()) break;
    const ScriptStep& step = script_[next_++];
    switch (step.kind) {
      case ScriptStep::Kind::Key:
        return {false, step.key, {}};
      case ScriptStep::Kind::Dump:
        Dump();
        break;
      case ScriptStep::Kind::Mouse:
        if (pointerOn_) QueuePointerEvents(step.mouse);
        ApplyMouse(step.mouse);
        break;
    }
  }
  Dump();
  throw KeysExhausted();
}

void HeadlessDevice::QueuePointerEvents(const MouseState& state) {
  static constexpr int BUTTONS[] = {1, 2, 4};
  PointerEvent e;
  e.x = state.x;
  e.y = state.y;
  for (int button : BUTTONS) {
    const bool was = mouse_.buttons & button, is = state.buttons & button;
    if (was == is) continue;
    e.kind = is ? PointerEvent::Kind::Press : PointerEvent::Kind::Release;
    e.button = button;
    pending_.push_back(e);
  }
  e.button = 0;
  if (state.buttons & WHEEL_UP) {
    e.kind = PointerEvent::Kind::WheelUp;
    pending_.push_back(e);
  }
  if (state.buttons & WHEEL_DOWN) {
    e.kind = PointerEvent::Kind::WheelDown;
    pending_.push_back(e);
  }
}

bool HeadlessDevice::KeyWaiting() {
  while (next_ < script_.size()) {
    const ScriptStep& step = script_[next_];
    switch (step.kind) {
      case ScriptStep::Kind::Key:
        return true;
      case ScriptStep::Kind::Dump:
        ++next_;
        Dump();
        break;
      case ScriptStep::Kind::Mouse:
        ++next_;
        ApplyMouse(step.mouse);
        return false;
    }
  }
  return true;  // the end of the script: the ReadKey that follows ends the program
}

MouseState HeadlessDevice::Mouse() {
  pending_.clear();  // whoever polls the state has seen the clicks
  if (mouse_.buttons != 0 && heldReads_ >= HELD_READS) {
    // The program polls a held button: the script says when it is let go.
    while (next_ < script_.size() && script_[next_].kind == ScriptStep::Kind::Dump) {
      ++next_;
      Dump();
    }
    if (next_ < script_.size() && script_[next_].kind == ScriptStep::Kind::Mouse) {
      ApplyMouse(script_[next_++].mouse);
    } else if (next_ >= script_.size()) {
      Dump();
      throw KeysExhausted();
    } else if (heldReads_ >= LONG_POLL) {
      mouse_.buttons = 0;
    }
  }
  if (heldReads_ < LONG_POLL) ++heldReads_;
  return mouse_;
}

void HeadlessDevice::SetMousePosition(int x, int y) {
  mouse_.x = x;
  mouse_.y = y;
}

void HeadlessDevice::ApplyMouse(const MouseState& state) {
  mouse_ = state;
  mouse_.buttons &= ~(WHEEL_UP | WHEEL_DOWN);  // a wheel step holds nothing down
  heldReads_ = 0;
}

void HeadlessDevice::Dump() {
  if (dumpPath_.empty()) return;
  if (const GraphicsDumper& graphics = RegisteredGraphicsDumper()) {
    const std::string suffix = "." + std::to_string(++graphicsDumps_) + ".ppm";
    if (!graphics(dumpPath_ + suffix)) {
      writeFailed_ = true;
      std::fprintf(stderr, "brelkin: cannot write the graphics dump %s%s\n", dumpPath_.c_str(), suffix.c_str());
    }
    Append("graphics " + dumpName_ + suffix + "\n----\n");
    return;
  }
  Append(TextDump(page_));
}

void HeadlessDevice::Append(const std::string& text) {
  std::ofstream out(dumpPath_, std::ios::binary | std::ios::app);
  out << text;
  out.flush();
  if (!out && !writeFailed_) {
    writeFailed_ = true;
    std::fprintf(stderr, "brelkin: cannot write the dump file %s\n", dumpPath_.c_str());
  }
}

}  // namespace brelkin::platform
