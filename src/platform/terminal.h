// The text device on the terminal the program runs in.
//
// The terminal is taken over at the first Show or key read, not before, so
// that start-up messages still go to the plain console: raw mode (Ctrl+S,
// Ctrl+Q, Ctrl+V, Ctrl+C and Ctrl+Z reach the program as keys), the alternate
// screen, auto-wrap off, an underline cursor, and the extended keyboard modes
// (kitty keyboard protocol, xterm modifyOtherKeys) where the terminal has
// them. Everything is put back when the device is destroyed, at exit, on
// SIGINT, SIGTERM, SIGHUP, SIGQUIT, on a crash (SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT, std::terminate) and around a stop (SIGTSTP / SIGCONT).
//
// The page is drawn at the top left; only changed cells are sent. A terminal
// smaller than 80 x 25 at the start is asked to grow (xterm's window
// operation, which many terminals honour). While it is still too small it
// shows a German message instead, saying the size needed and that Ctrl+Q
// ends the program; other keys typed then are dropped, and the page comes
// back as soon as the terminal is large enough again. Ctrl+Q or Ctrl+C there
// throw EndRequested from the key read; from then on the page is shown as
// far as it fits and keys go through, so that a save question can be seen
// and answered.
//
// Mouse: present where the terminal's description has mouse reports (not on
// the Linux console). Press, release and wheel reports (SGR form) are on for
// the whole run once ReportPointer asks for them; a chart's first query of
// the mouse adds motion reports. Every way out of the terminal listed above
// switches them off again (text is then selected as usual; while they are
// on, most terminals select with Shift held). Positions are cells counted
// from 0.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/text_device.h"

namespace brelkin::platform {

std::unique_ptr<TextDevice> MakeTerminalDevice();

// The bytes that ask a terminal of `columns` x `rows` to grow to hold the
// screen (keeping a larger dimension); empty when it is large enough.
std::string GrowRequest(int columns, int rows);

// The lines shown instead of the page on a terminal of `columns` x `rows`
// (UTF-8, not yet wrapped to the width).
std::vector<std::string> TooSmallMessage(int columns, int rows);

}  // namespace brelkin::platform
