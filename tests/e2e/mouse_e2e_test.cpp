// The mouse on the text screen of the running program: the menu bar, the
// picker and the estimate list answer clicks and the wheel as they answer the
// keys. A click is a #mouse token with the left button down and one with it
// up; B 8 and 16 are steps of the wheel. Cells count from 0 in the tokens and
// from 1 on the screens.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"

namespace brelkin::e2e {
namespace {

std::string Click(int x, int y) {
  return "#mouse=" + std::to_string(x) + "," + std::to_string(y) + ",1 #mouse=" + std::to_string(x) + "," +
         std::to_string(y) + ",0 ";
}
std::string WheelUp(int x, int y) { return "#mouse=" + std::to_string(x) + "," + std::to_string(y) + ",8 "; }
std::string WheelDown(int x, int y) { return "#mouse=" + std::to_string(x) + "," + std::to_string(y) + ",16 "; }

// The list on the right of the sheet, rows 4 to 23.
std::string ListLines(const Screen& s) {
  std::string lines;
  for (int row = 4; row <= 23; ++row) lines += s.At(41, row, 38) + "\n";
  return lines;
}

const std::string FIRST_PULLDOWN_FRAME = " ╔════════════════╗";

TEST(MouseE2e, MenuAndPickerByClicks) {
  Sandbox box;
  const Outcome run = box.Start(Click(3, 0) + "#dump " +     // "BRELKINS": its pull-down
                                Click(60, 15) + "#dump " +   // beside it: closed
                                Click(10, 0) + Click(8, 3) + "#dump " +  // "Laden": the picker
                                WheelDown(40, 10) + WheelDown(40, 10) + "#dump " +  // two entries on
                                Click(4, 8) + "#dump " +     // LEOR highlighted
                                Click(4, 8) + "#dump ");     // and loaded
  EXPECT_CLEAN_RUN(run);
  ASSERT_GE(run.dumps.size(), 6u);
  EXPECT_EQ(run.Dump(0).At(1, 2, 19), Utf8ToCp437(FIRST_PULLDOWN_FRAME));
  EXPECT_EQ(run.Dump(0).At(3, 4, 16), "Laden     Strg+L");
  EXPECT_EQ(run.Dump(0).Attr(2, 1), ATTR_MENU_HIGHLIGHT);
  EXPECT_NE(run.Dump(1).At(1, 2, 19), Utf8ToCp437(FIRST_PULLDOWN_FRAME));
  EXPECT_FALSE(run.Dump(1).Contains("Laden     Strg+L")) << run.Dump(1).Show();

  const Screen& picker = run.Dump(2);
  EXPECT_EQ(picker.At(30, 2, 11), "Datei laden") << picker.Show();
  EXPECT_EQ(picker.At(3, 4, 7), " <neu> ");  // the highlight starts at the current entry
  EXPECT_EQ(run.Dump(3).At(3, 6, 6), " CEPU ") << run.Dump(3).Show();
  EXPECT_EQ(run.Dump(4).At(3, 9, 6), " LEOR ") << run.Dump(4).Show();
  EXPECT_EQ(run.Dump(4).At(3, 6, 6), "CEPU  ");

  // The second click on the highlighted entry is Enter: the star is loaded,
  // and the menu opens again where the choice was made.
  const Screen& loaded = run.Dump(5);
  EXPECT_TRUE(loaded.Contains("Beobachtungen (386")) << loaded.Show();
  EXPECT_EQ(loaded.At(1, 2, 19), Utf8ToCp437(FIRST_PULLDOWN_FRAME));
}

TEST(MouseE2e, WheelOverTheListScrollsItAsUpDoes) {
  Sandbox box;
  const std::string load = "Ctrl+L \"LE\" Enter ";
  const Outcome mouse = box.Start(load + "#dump " + WheelUp(50, 10) + "#dump " + WheelDown(50, 10) +
                                  WheelDown(50, 10) + "#dump " + WheelUp(10, 10) + "#dump");
  const Outcome keys = box.Start(load + "Alt+L Up Up Up #dump");
  EXPECT_CLEAN_RUN(mouse);
  EXPECT_CLEAN_RUN(keys);
  ASSERT_GE(mouse.dumps.size(), 4u);
  ASSERT_GE(keys.dumps.size(), 1u);
  const std::string newest = ListLines(mouse.Dump(0));
  const std::string scrolled = ListLines(mouse.Dump(1));
  EXPECT_NE(scrolled, newest);
  EXPECT_EQ(scrolled, ListLines(keys.Dump(0)));
  EXPECT_EQ(newest.substr(0, 17 * 39), scrolled.substr(3 * 39));  // three lines further up
  EXPECT_EQ(ListLines(mouse.Dump(2)), newest);  // down again, and no further than the end
  EXPECT_EQ(ListLines(mouse.Dump(3)), newest);  // the wheel beside the list does nothing
}

TEST(MouseE2e, AClickOnAListLineSelectsThatEstimate) {
  Sandbox box;
  // "Beobachtung ändern" by clicks: the title, then its third item. The list
  // of CEPU's 20 estimates starts with the first; row 6 holds the third.
  const Outcome run = box.Start("Ctrl+L \"CEP\" Enter " + Click(27, 0) + Click(30, 4) + Click(50, 5) +
                                "#dump Enter Ctrl+Enter \"7.7\" Enter Enter Ctrl+S");
  EXPECT_CLEAN_RUN(run);
  ASSERT_GE(run.dumps.size(), 1u);
  const Screen& chosen = run.Dump(0);
  EXPECT_TRUE(chosen.Contains(Utf8ToCp437("Beobachtung ändern"))) << chosen.Show();
  EXPECT_EQ(chosen.At(1, 16, 18), chosen.At(41, 6, 18)) << chosen.Show();
  const std::vector<FileObservation> saved = FileObservations(box.DataLines("CEPU.STV"));
  ASSERT_GE(saved.size(), 3u);
  EXPECT_EQ(saved[2].mag, "770");
  EXPECT_NE(saved[1].mag, "770");
  EXPECT_NE(saved[3].mag, "770");
}

TEST(MouseE2e, OptionMMinusLeavesTheMouseOut) {
  Sandbox box;
  const Outcome run = box.Start(Click(3, 0) + "#dump " + Click(10, 0) + Click(8, 3) + "#dump", {"m-"});
  EXPECT_CLEAN_RUN(run);
  ASSERT_GE(run.dumps.size(), 2u);
  for (const Screen& s : run.dumps) {
    EXPECT_FALSE(s.Contains("Laden     Strg+L")) << s.Show();
    EXPECT_FALSE(s.Contains("Datei laden")) << s.Show();
  }
}

}  // namespace
}  // namespace brelkin::e2e
