// Turns the bytes a terminal sends into the system's 16-bit key codes
// (scan code * 256 + character) and into mouse states. Pure: the caller feeds
// bytes together with the time they arrived, so that a lone Esc is told from
// an Alt+key sequence by a short timeout without any real waiting.
//
// Understood: control bytes, UTF-8 text (each character becomes its code page
// 437 byte, scan code 0), Esc-prefixed Alt keys, the CSI and SS3 key sequences
// of xterm, tmux, rxvt and the Linux console with xterm modifier parameters,
// xterm's modifyOtherKeys (CSI 27;mod;code ~), the kitty keyboard protocol
// (CSI code;mod u) and SGR and X10 mouse reports (the wheel as buttons 64
// and 65).
//
// Where a terminal sends the same bytes for two PC keys, one reading is fixed:
//   08h is Backspace (like 7Fh), 09h is Tab, 0Dh is Enter, 0Ah (Ctrl+J) is
//   Ctrl+Enter; Ctrl+Alt+letter counts as Ctrl+letter, so Ctrl+Alt+H and
//   Ctrl+Alt+I give Ctrl+H and Ctrl+I on any terminal; Ctrl+J is Ctrl+Enter
//   with every protocol.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_device.h"

namespace brelkin::platform {

struct InputEvent {
  enum class Kind : uint8_t { Key, Mouse };
  Kind kind = Kind::Key;
  uint16_t key = 0;    // Kind::Key
  MouseState mouse{};  // Kind::Mouse: cell counted from 0, bit 0 left, 1 right, 2 middle
  bool hasPointer = false;  // Kind::Mouse: a press, release or wheel step, not mere motion
  PointerEvent pointer{};   // then what it was
};

class KeyDecoder {
 public:
  static constexpr int64_t DEFAULT_ESC_TIMEOUT_MS = 100;

  explicit KeyDecoder(int64_t escTimeoutMs = DEFAULT_ESC_TIMEOUT_MS) : escTimeoutMs_(escTimeoutMs) {}

  // Bytes that arrived at `nowMs` (any monotonic clock in milliseconds).
  void Feed(std::string_view bytes, int64_t nowMs);
  // Nothing more arrived up to `nowMs`: a sequence left open since longer
  // than the timeout is completed (a lone Esc becomes the Esc key).
  void Tick(int64_t nowMs);
  // When Tick must be called at the latest, while a sequence is open.
  std::optional<int64_t> Deadline() const;

  bool HasEvent() const { return !events_.empty(); }
  // Takes the oldest decoded event; false when there is none.
  bool Next(InputEvent& event);

 private:
  void Byte(unsigned char b);
  void Start(unsigned char b);
  void AfterEsc(unsigned char b);
  void InCsi(unsigned char b);
  void InSs3(unsigned char b);
  void InUtf8(unsigned char b);
  void Expire();

  void DispatchCsi(std::string_view body, unsigned char final);
  void DispatchSs3(std::string_view body, unsigned char final);
  void MouseReport(long cb, long x, long y, bool release);

  std::string pending_;  // bytes of the open sequence
  int64_t pendingSince_ = 0;
  bool discarding_ = false;
  int64_t now_ = 0;
  int64_t escTimeoutMs_;
  std::deque<InputEvent> events_;
  MouseState mouse_{};
};

// The key codes of `bytes` arriving at once, with a long pause after them.
std::vector<uint16_t> DecodeKeys(std::string_view bytes);

}  // namespace brelkin::platform
