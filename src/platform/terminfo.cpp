#include "platform/terminfo.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace brelkin::platform {
namespace {

// A string capability without its padding ("$<5>"), which only a terminal
// that needs delays between bytes would care for.
std::string StringCap(const char* name) {
  const char* s = tigetstr(name);
  if (s == nullptr || s == reinterpret_cast<const char*>(-1)) return {};
  std::string out;
  for (std::size_t i = 0; s[i] != '\0'; ++i) {
    if (s[i] == '$' && s[i + 1] == '<') {
      std::size_t end = i + 2;
      while (s[end] != '\0' && s[end] != '>') ++end;
      if (s[end] == '>') {
        i = end;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

}  // namespace

TerminfoCaps ReadTerminfo() {
  TerminfoCaps caps;
  if (const char* term = std::getenv("TERM")) caps.term = term;
  int error = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return caps;
  caps.colours = tigetnum("colors");
  caps.enterAltScreen = StringCap("smcup");
  caps.leaveAltScreen = StringCap("rmcup");
  caps.mouse = !StringCap("kmous").empty();
  return caps;
}

}  // namespace brelkin::platform
