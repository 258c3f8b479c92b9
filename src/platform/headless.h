// The headless text device: the screen stays in memory, keys come from a
// KEYS script (platform/key_script.h), and screen dumps go to a file.
//
// A dump of the text screen is 25 lines of 80 characters (the cells as
// UTF-8), 25 lines of 160 upper-case hex digits (each cell's attribute byte),
// and a line "----". Dumps are appended to the dump file; it is never
// truncated. While the graphics screen is open its module registers a
// GraphicsDumper: a dump then saves the picture as OUT.N.ppm (N from 1) and
// writes the lines "graphics OUT.N.ppm" and "----".
//
// When the script runs out while the program waits for a key, the screen is
// dumped (with a dump file) and ReadKey throws KeysExhausted. KeyWaiting
// answers true at the end of the script, so a polling loop goes on to ReadKey
// and ends there.
//
// The mouse is present when the script holds a #mouse token; its position is
// in cells while the text screen is shown and in pixels while the graphics
// screen is open. A #mouse token takes effect when the program next asks for
// a key (KeyWaiting answers false then, so the program sees the new state
// first). Buttons stay as a token set them until the next #mouse token. A
// program that keeps polling a held button without asking for a key (waiting
// for it to be let go) takes the next #mouse token once it has read the held
// state twice, when no key comes first; when the script has ended there, the
// run ends as at the end of the keys; when a key comes first, the button is
// let go after LONG_POLL reads, so that no script can hang the program.
//
// While pointer events are asked for (ReportPointer), ReadInput turns each
// #mouse token into the events a mouse would have sent: a press for every
// button that went down, a release for every one that came up, at the
// token's position. B may also hold 8 (a wheel step up) or 16 (down): a
// single step, never held.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/key_script.h"
#include "platform/text_device.h"

namespace brelkin::platform {

// Saves the graphics screen to `path`; false when that failed.
using GraphicsDumper = std::function<bool(const std::string& path)>;
// The graphics module sets one while its screen is open and an empty one when
// it closes.
void SetGraphicsDumper(GraphicsDumper dumper);

// The text dump of a page, "----" line included.
std::string TextDump(const CellPage& page);

class HeadlessDevice final : public TextDevice {
 public:
  // Reads of a held button before a polling program takes the next token.
  static constexpr int HELD_READS = 2;
  // Reads of a held button, with a key next in the script, before it is let go.
  static constexpr int LONG_POLL = 100000;

  // `dumpPath` empty: no dumps. `dumpName` is the dump file as the user gave
  // it, for the "graphics" lines (the path itself is made absolute, because
  // the program changes its working directory).
  HeadlessDevice(std::vector<ScriptStep> script, std::string dumpPath, std::string dumpName = {});

  void Show(const CellPage& cells, const CursorState& cursor) override;
  uint16_t ReadKey() override;
  bool KeyWaiting() override;
  bool HasMouse() override { return hasMouse_; }
  MouseState Mouse() override;
  void SetMousePosition(int x, int y) override;
  void ReportPointer(bool on) override { pointerOn_ = on; }
  Input ReadInput() override;

  // Appends a dump of the screen (or the graphics screen) to the dump file.
  void Dump();

  // True once a dump could not be written (it was said on standard error).
  bool writeFailed() const { return writeFailed_; }

 private:
  void ApplyMouse(const MouseState& state);
  // The pointer events between the mouse as it was and `state`.
  void QueuePointerEvents(const MouseState& state);
  void Append(const std::string& text);

  std::vector<ScriptStep> script_;
  std::size_t next_ = 0;
  std::string dumpPath_;
  std::string dumpName_;
  int graphicsDumps_ = 0;
  bool writeFailed_ = false;
  CellPage page_{};
  bool hasMouse_ = false;
  MouseState mouse_{};
  int heldReads_ = 0;  // reads of the mouse since the last #mouse token
  bool pointerOn_ = false;
  std::vector<PointerEvent> pending_;  // from the last #mouse token, not yet read
};

}  // namespace brelkin::platform
