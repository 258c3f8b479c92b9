// What the terminal device says to a terminal too small for the screen.
#include "platform/terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brelkin::platform {
namespace {

TEST(Terminal, TooSmallTerminalsAreAskedToGrowWhereTheyAreShort) {
  struct Case {
    int columns, rows;
    std::string request;
  };
  const Case cases[] = {
      {80, 24, "\x1b[8;25;80t"},   // the usual window: one row more
      {100, 20, "\x1b[8;25;100t"},  // a wider one keeps its width
      {70, 30, "\x1b[8;30;80t"},
      {80, 25, ""},
      {132, 43, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GrowRequest(c.columns, c.rows), c.request) << c.columns << "x" << c.rows;
}

TEST(Terminal, TooSmallMessageSaysTheSizeNeededAndTheWayOut) {
  EXPECT_EQ(TooSmallMessage(80, 24), (std::vector<std::string>{
                                         "Das Terminal ist zu klein: mindestens 80 x 25 Zeichen nötig.",
                                         "Bitte das Fenster vergrößern (jetzt 80 x 24).",
                                         "Strg+Q beendet das Programm.",
                                     }));
}

}  // namespace
}  // namespace brelkin::platform
