#include "sheet/observation_list.h"

#include <gtest/gtest.h>

#include "core/texts.h"
#include "sheet_fixture.h"

namespace brelkin {
namespace {

class ObservationListDisplayTest : public test::SheetTest {
 protected:
  // n visual estimates, one a day from 01.01.1997, numbered in the remark.
  static void AddNumbered(int n) {
    for (int i = 1; i <= n; ++i) {
      Observation obs;
      obs.jd = DateTextToJD("01.01.1997") + i - 1;
      obs.mag = static_cast<int16_t>(800 + i);
      obs.kind = KIND_VISUAL;
      obs.remark = "#" + IntText(static_cast<int16_t>(i));
      currentStar.observations.Append(obs);
    }
  }
  // The numbers of the estimates shown on the 20 list lines (0 for a blank line).
  static std::vector<int> Shown() {
    std::vector<int> numbers;
    for (int row = 4; row <= 23; ++row) {
      const std::string remark = Now(row, 74, 5);
      numbers.push_back(remark[0] == '#' ? TextToInt(remark.substr(1)) : 0);
    }
    return numbers;
  }
  static std::vector<int> Range(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    while (v.size() < 20) v.push_back(0);
    return v;
  }
};

TEST_F(ObservationListDisplayTest, HeaderCountsAllAndVisualEstimates) {
  for (int16_t kind : {KIND_VISUAL, KIND_UNKNOWN, KIND_VISUAL, KIND_PHOTOGRAPHIC, KIND_VISUAL, 32, 65}) {
    AddObservation("01.08.1997", 800, kind);
  }
  // A longer header before must not leave its tail behind.
  WriteAt(41, 2, std::string(38, 'x'));
  ShowObservationList(true);
  EXPECT_EQ(Now(2, 41, 38), "         Beobachtungen (7, vis=3)     ");
  EXPECT_EQ(Now(3, 41, 38), "    Datum            mag    Art   Bem.");
}

TEST_F(ObservationListDisplayTest, LineLayout) {
  struct Case {
    int16_t mag;
    int16_t kind;
    std::string remark;
    std::string line;  // columns 41-78
  };
  const std::vector<Case> cases = {
      {520, KIND_VISUAL, "gut", "01.08.1997, 21.00h   +5.2   vis. gut  "},
      {1239, KIND_PHOTOGRAPHIC, "Platte 12", "01.08.1997, 21.00h   +12.3  foto Platt"},
      {11120, KIND_UNKNOWN, "", "01.08.1997, 21.00h  <+11.2  ?         "},
      {10000, KIND_VISUAL, "", "01.08.1997, 21.00h  <+0.0   vis.      "},
      {-50, KIND_VISUAL, "", "01.08.1997, 21.00h   -0.5   vis.      "},
      {-146, KIND_VISUAL, "", "01.08.1997, 21.00h   -1.4   vis.      "},
      {999, 2 * MERGE_STEP, "VSNET", "01.08.1997, 21.00h   +9.9   ?/3  VSNET"},
      {999, 11 * MERGE_STEP, "", "01.08.1997, 21.00h   +9.9   ?/12      "},
      {999, MERGE_STEP + KIND_VISUAL, "", "01.08.1997, 21.00h   +9.9   ?/2       "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    currentStar = CurrentStar{};
    AddObservation("01.08.1997,21.00", c.mag, c.kind, c.remark);
    ShowObservationList(true);
    EXPECT_EQ(Now(4, 41, 38), c.line);
  }
}

TEST_F(ObservationListDisplayTest, ShortListShowsEverythingAndDoesNotScroll) {
  AddNumbered(5);
  for (KeyCode key : {KEY_DOWN, KEY_PGDN, KEY_END, KEY_UP, KEY_PGUP, KEY_HOME}) {
    currentStar.observations.viewTop = 1;
    dev->Push({key, KEY_ESC});
    ShowObservationList(false);
    EXPECT_EQ(Shown(), Range(1, 5)) << std::hex << key;
  }
}

TEST_F(ObservationListDisplayTest, ScrollingKeys) {
  AddNumbered(50);
  struct Case {
    int16_t viewTop;
    std::vector<KeyCode> keys;
    int top;
  };
  const std::vector<Case> cases = {
      {31, {}, 31},
      {31, {KEY_PGUP}, 21},
      {31, {KEY_PGUP, KEY_HOME}, 1},
      {31, {KEY_PGUP, KEY_HOME, KEY_END}, 31},
      {31, {KEY_DOWN}, 31},
      {31, {KEY_UP, KEY_UP}, 29},
      {1, {KEY_UP}, 1},
      {1, {KEY_DOWN, KEY_DOWN}, 3},
      {5, {KEY_PGUP}, 1},
      {25, {KEY_PGDN}, 31},
      {10, {KEY_PGDN, KEY_PGDN}, 30},
      {100, {}, 31},   // beyond the end: clamped
      {-19, {}, 1},    // before the start
      {0, {KEY_F1, 'x'}, 1},  // other keys change nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewTop);
    currentStar.observations.viewTop = c.viewTop;
    for (KeyCode k : c.keys) dev->Push(k);
    dev->Push(KEY_ENTER);
    ShowObservationList(false);
    EXPECT_EQ(currentStar.observations.viewTop, c.top);
    EXPECT_EQ(Shown(), Range(c.top, c.top + 19));
  }
}

TEST_F(ObservationListDisplayTest, EscEndsScrollingToo) {
  AddNumbered(50);
  currentStar.observations.viewTop = 31;
  dev->Push({KEY_PGUP, KEY_ESC, KEY_PGUP});
  ShowObservationList(false);
  EXPECT_EQ(currentStar.observations.viewTop, 21);
  EXPECT_EQ(dev->PendingEvents(), 1u);
}

TEST_F(ObservationListDisplayTest, OnceReadsNoKeyAndClampsViewTop) {
  AddNumbered(25);
  currentStar.observations.viewTop = 40;
  ShowObservationList(true);
  EXPECT_EQ(dev->KeysRead(), 0);
  EXPECT_EQ(currentStar.observations.viewTop, 6);
  EXPECT_EQ(Shown(), Range(6, 25));

  // A short list keeps the clamped value below 1 and starts at its first estimate.
  currentStar = CurrentStar{};
  AddNumbered(3);
  currentStar.observations.viewTop = 40;
  ShowObservationList(true);
  EXPECT_EQ(currentStar.observations.viewTop, -16);
  EXPECT_EQ(Shown(), Range(1, 3));
}

TEST_F(ObservationListDisplayTest, EmptyListShowsOnlyTheHeads) {
  for (int row = 4; row <= 24; ++row) WriteAt(41, row, std::string(38, 'x'));
  currentStar.observations.viewTop = 7;
  ShowObservationList(false);
  EXPECT_EQ(dev->KeysRead(), 0);
  EXPECT_EQ(Now(2, 41, 38), "         Beobachtungen (0, vis=0)     ");
  for (int row = 4; row <= 24; ++row) EXPECT_EQ(Now(row, 41, 38), std::string(38, ' ')) << row;
  EXPECT_EQ(currentStar.observations.viewTop, 7);
}

// The wheel scrolls three lines a step, as far as Home and End go; on the
// sheet only over the list. Clicks are cells counted from 0.
TEST_F(ObservationListDisplayTest, TheWheelScrollsThreeLinesAStep) {
  AddNumbered(50);
  mouseDriver.clicks = true;
  const struct {
    int16_t viewTop;
    int steps;
    int top;
  } cases[] = {{31, -1, 28}, {31, -2, 25}, {31, 1, 31}, {2, -1, 1}, {10, 2, 16}, {29, 1, 31}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewTop << " " << c.steps);
    currentStar.observations.viewTop = c.viewTop;
    dev->PushWheel(60, 10, c.steps).PushClick(60, 10).Push(KEY_ENTER);
    ShowObservationList(false);
    EXPECT_EQ(currentStar.observations.viewTop, c.top);
    EXPECT_EQ(Shown(), Range(c.top, c.top + 19));

    // The same step in the menu bar's pass, handed on by the program.
    currentStar.observations.viewTop = c.viewTop;
    Click wheel;
    wheel.kind = c.steps < 0 ? Click::Kind::WheelUp : Click::Kind::WheelDown;
    wheel.column = 61;
    wheel.row = 11;
    for (int i = 0; i < std::abs(c.steps); ++i) ScrollObservationList(wheel);
    EXPECT_EQ(currentStar.observations.viewTop, c.top);
  }
  Click beside;
  beside.kind = Click::Kind::WheelUp;
  beside.column = 20;
  currentStar.observations.viewTop = 31;
  EXPECT_FALSE(ScrollObservationList(beside));
  EXPECT_EQ(currentStar.observations.viewTop, 31);

  // A list that fits does not move.
  currentStar.observations.Clear();
  AddNumbered(5);
  currentStar.observations.viewTop = 1;
  dev->PushWheel(60, 10, 3).Push(KEY_ENTER);
  ShowObservationList(false);
  EXPECT_EQ(Shown(), Range(1, 5));
}

class ObservationSelectTest : public ObservationListDisplayTest {
 protected:
  ObservationChoice Select(std::vector<KeyCode> keys) {
    for (KeyCode k : keys) dev->Push(k);
    dev->Push(KEY_ENTER);
    return SelectObservation("(keine)");
  }
};

TEST_F(ObservationSelectTest, KeysWrapThroughTheNoneLine) {
  AddNumbered(12);
  struct Case {
    std::vector<KeyCode> keys;
    int position;  // 13: none
  };
  const std::vector<Case> cases = {
      {{}, 13},
      {{KEY_DOWN}, 1},
      {{KEY_DOWN, KEY_UP}, 13},
      {{KEY_DOWN, KEY_UP, KEY_UP}, 12},
      {{KEY_UP}, 12},
      {{KEY_UP, KEY_DOWN}, 13},
      {{KEY_UP, KEY_DOWN, KEY_DOWN}, 1},
      {{KEY_HOME}, 1},
      {{KEY_END}, 12},
      {{KEY_HOME, KEY_PGDN}, 6},
      {{KEY_HOME, KEY_PGDN, KEY_PGDN}, 11},
      {{KEY_HOME, KEY_PGDN, KEY_PGDN, KEY_PGDN}, 1},  // near the end: wraps to the first
      {{KEY_END, KEY_PGUP}, 7},
      {{KEY_END, KEY_PGUP, KEY_PGUP}, 2},
      {{KEY_HOME, KEY_DOWN, KEY_PGUP}, 13},  // 6 and less: to none
      {{KEY_PGUP}, 8},
      {{KEY_END, KEY_F1, 'x'}, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.keys));
    const ObservationChoice choice = Select(c.keys);
    EXPECT_EQ(choice.position, c.position);
    if (c.position <= 12) {
      ASSERT_NE(choice.record, nullptr);
      EXPECT_EQ(choice.record->remark, "#" + IntText(static_cast<int16_t>(c.position)));
    } else {
      EXPECT_EQ(choice.record, nullptr);
    }
  }
}

TEST_F(ObservationSelectTest, AClickOnAListLineSelectsItAndTheWheelScrolls) {
  AddNumbered(50);
  mouseDriver.clicks = true;
  currentStar.observations.viewTop = 31;
  ShowObservationList(true);
  // Row 6 (y 5) shows estimate 33; Enter accepts the click's choice.
  dev->PushClick(45, 5).Push(KEY_ENTER);
  ObservationChoice choice = SelectObservation("(keine)");
  EXPECT_EQ(choice.position, 33);
  EXPECT_EQ(Now(16, 1, 10), "02.02.1997");  // one a day from 01.01.1997

  // After two steps up the same row holds estimate 27; a click beside the
  // list or on a row without a line keeps what was selected.
  dev->PushWheel(45, 5, -2).PushClick(45, 5).PushClick(10, 5).PushClick(45, 23).Push(KEY_ENTER);
  choice = SelectObservation("(keine)");
  EXPECT_EQ(choice.position, 27);
  EXPECT_EQ(Shown(), Range(25, 44));
  EXPECT_EQ(currentStar.observations.viewTop, 25);

  // Keys go on from the clicked line.
  dev->PushClick(45, 3).Push({KEY_DOWN, KEY_ENTER});
  EXPECT_EQ(SelectObservation("(keine)").position, 26);
}

TEST_F(ObservationSelectTest, EscChoosesNone) {
  AddNumbered(3);
  dev->Push({KEY_DOWN, KEY_ESC, KEY_DOWN});
  const ObservationChoice choice = SelectObservation("(keine)");
  EXPECT_EQ(choice.position, 4);
  EXPECT_EQ(choice.record, nullptr);
  EXPECT_EQ(Now(16, 1, 7), "(keine)");
  EXPECT_EQ(dev->PendingEvents(), 1u);
}

TEST_F(ObservationSelectTest, SelectionLine) {
  AddObservation("01.08.1997,21.00", 850, KIND_VISUAL, "gut");
  AddObservation("02.08.1997,22.15", 11120, KIND_UNKNOWN, "");
  AddObservation("03.08.1997, 5.15", -146, KIND_VISUAL, "");
  const std::string none = "(keine Beobachtung ändern)          "_cp;
  struct Case {
    std::vector<KeyCode> keys;
    std::string line;
  };
  for (const Case& c : {Case{{KEY_DOWN}, "01.08.1997, 21.00h    8.50 *   "},
                        Case{{KEY_DOWN, KEY_DOWN}, "02.08.1997, 22.15h   <11.20     "},
                        Case{{KEY_END}, "03.08.1997,  5.15h    -1.46     "}}) {
    SCOPED_TRACE(c.line);
    for (KeyCode k : c.keys) dev->Push(k);
    dev->Push(KEY_ENTER);
    SelectObservation(none);
    EXPECT_EQ(Now(16, 1, 39), c.line + std::string(39 - c.line.size(), ' '));
  }
  // Before any key the none line is shown.
  dev->Push(KEY_ENTER);
  SelectObservation(none);
  EXPECT_EQ(Seen(16, 1, 36), "(keine Beobachtung ändern)          ");
}

TEST_F(ObservationSelectTest, ShortDateFormLeavesNoRestOfTheNoneLine) {
  settings.dateDisplayMode = 2;
  AddObservation("01.08.1997,21.00", 850);
  dev->Push({KEY_DOWN, KEY_ENTER});
  SelectObservation("(keine Beobachtung ändern)          "_cp);
  EXPECT_EQ(Now(16, 1, 39), "2450662.375    8.50     " + std::string(15, ' '));
}

}  // namespace
}  // namespace brelkin
