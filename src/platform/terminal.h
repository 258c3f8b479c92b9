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
// The page is drawn at the top left; only changed cells are sent. While the
// terminal is smaller than 80 x 25 it shows a German message instead, keys
// typed then are dropped, and the page comes back as soon as the terminal is
// large enough again.
//
// Mouse: present where the terminal's description has mouse reports (not on
// the Linux console). Reports are switched on at the first query of the
// mouse, so text can be selected with the mouse until a chart needs it.
// Positions are cells counted from 0.
#pragma once

#include <memory>

#include "platform/text_device.h"

namespace brelkin::platform {

std::unique_ptr<TextDevice> MakeTerminalDevice();

}  // namespace brelkin::platform
