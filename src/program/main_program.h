// The program itself: start-up, the command cycle of menu bar, sheet and
// command, and shut-down. Commands join through the command table in
// main_program.cpp.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace brelkin {

// The exit code when start-up ends before the command cycle (no
// configuration, no data directory): scripts that start the program can tell.
inline constexpr int START_FAILED = 1;

// Runs start-up with `args` (the command line without the program name and
// without the platform options) and `home` (the --home option), the command
// cycle until "Ende" and shut-down. Start-up messages go to `console`; when
// no configuration is found, the directories searched go to `errors`.
// Returns the exit code: 0 after "Ende", START_FAILED when start-up failed.
int MainProgram(const std::vector<std::string>& args, const std::string& home,
                std::ostream& console, std::ostream& errors);

// One pass of the command cycle: the menu bar, the sheet, the command.
void RunCommand();

// The about box.
void ShowAbout();

}  // namespace brelkin
