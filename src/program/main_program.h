// The program itself: start-up, the command cycle of menu bar, sheet and
// command, and shut-down. Commands join through the command table in
// main_program.cpp.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace brelkin {

// Runs start-up with `args` (the command line without the program name and
// without the platform options) and `home` (the --home option), the command
// cycle until "Ende" and shut-down. Returns the exit code: always 0.
int MainProgram(const std::vector<std::string>& args, const std::string& home,
                std::ostream& console);

// One pass of the command cycle: the menu bar, the sheet, the command.
void RunCommand();

// The about box.
void ShowAbout();

}  // namespace brelkin
