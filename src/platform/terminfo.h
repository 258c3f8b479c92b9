// What the terminal description (terminfo, through ncurses) says about the
// terminal named by TERM. Kept apart because <term.h> defines macros with
// everyday names (lines, columns, buttons).
#pragma once

#include <string>

namespace brelkin::platform {

struct TerminfoCaps {
  std::string term;            // the TERM variable
  int colours = 8;
  std::string enterAltScreen;  // empty when the terminal has none
  std::string leaveAltScreen;
  bool mouse = false;          // the terminal sends mouse reports
};

TerminfoCaps ReadTerminfo();

}  // namespace brelkin::platform
