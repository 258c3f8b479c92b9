#include "ui/menubar.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "platform/cp437.h"
#include "ui/keyboard.h"
#include "program/program_menu.h"
#include "ui/screen_text.h"
#include "ui/scripted_device.h"

namespace brelkin {
namespace {

using test::AttrAt;
using test::ScreenText;
using test::SpanHasAttr;

constexpr uint8_t BAR = 0x40;          // black on red
constexpr uint8_t BAR_HIGHLIGHT = 0x04;  // red on black
constexpr uint8_t PD_FRAME = 0x70;     // black on light grey
constexpr uint8_t PD_TEXT = 0x71;      // blue on light grey
constexpr uint8_t PD_SELECTED = 0x17;  // light grey on blue

const std::string BAR_TEXT = "  BRELKINS  Stern-Daten  Beobachtung  Auswertung  Meldungen";

class MenuBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartScreen();
    StartKeyboard();
  }
  void TearDown() override { FreeMenuBar(bar); }

  // Runs the menu on the given keys; the script must end the menu.
  MenuResult Run(std::initializer_list<KeyCode> keys) {
    dev->Push(keys);
    MenuResult result = 0xFFFF;
    key = 0xFFFF;
    RunMenu(bar, result, key);
    return result;
  }
  // Runs the menu until the keys are used up and leaves the screen as the
  // user sees it while the menu waits for the next key.
  void RunUntilWaiting(std::initializer_list<KeyCode> keys) {
    dev->Push(keys);
    MenuResult result = 0;
    EXPECT_THROW(RunMenu(bar, result, key), platform::KeysExhausted);
  }

  test::ScriptedDeviceScope dev;
  MenuBar bar;
  KeyCode key = 0;
};

class ProgramMenuTest : public MenuBarTest {
 protected:
  void SetUp() override {
    MenuBarTest::SetUp();
    BuildProgramMenu(bar);
    DrawMenuBar(bar);
  }
};

TEST_F(MenuBarTest, MenusAreNumberedInRingOrder) {
  InitMenuBar(bar);
  for (const char* title : {"A", "B", "C", "D", "E"}) AddMenu(bar, title, 0, true);
  for (int n = 1; n <= 5; ++n) {
    MenuTitle* menu = FindMenu(bar, static_cast<uint16_t>(n));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->id, n * 256);
  }
  EXPECT_EQ(FindMenu(bar, 768)->title, "C");
  EXPECT_EQ(FindMenu(bar, 1027)->title, "D");  // a MenuResult finds its menu
  EXPECT_EQ(FindMenu(bar, 0), nullptr);
  EXPECT_EQ(FindMenu(bar, 6), nullptr);
  EXPECT_EQ(FindMenu(bar, 6 * 256), nullptr);
}

TEST_F(MenuBarTest, ItemsAreNumberedAndLimited) {
  InitMenuBar(bar);
  AddMenu(bar, "Ein sehr langer Menütitel"_cp, 0, true);
  AddMenu(bar, "Ohne", 0, false);
  AddMenuItem(bar, 1, "erster Punkt", 0);
  AddMenuItem(bar, 1, std::string(40, 'x'), 0);
  AddMenuItem(bar, 2, "ignoriert", 0);  // no pull-down
  AddMenuItem(bar, 3, "ignoriert", 0);  // no such menu
  AddMenuItem(bar, 0, "ignoriert", 0);
  const MenuTitle& menu = *FindMenu(bar, 1);
  EXPECT_EQ(menu.title.size(), 20u);
  ASSERT_EQ(menu.pulldown.count, 2);
  EXPECT_EQ(menu.pulldown.items[1].number, 2);
  EXPECT_EQ(menu.pulldown.items[1].text.size(), 30u);
  EXPECT_EQ(menu.pulldown.selected, 1);
  EXPECT_TRUE(FindMenu(bar, 2)->pulldown.items.empty());
}

TEST_F(MenuBarTest, MenuAndItemNumbersStayWithinAByte) {
  InitMenuBar(bar);
  for (int i = 0; i < 260; ++i) AddMenu(bar, "M", 0, true);
  EXPECT_EQ(bar.menus.size(), 255u);
  EXPECT_EQ(bar.menus.back()->id, 255 * 256);
  for (int i = 0; i < 260; ++i) AddMenuItem(bar, 1, "i", 0);
  EXPECT_EQ(FindMenu(bar, 1)->pulldown.count, 255);
}

TEST_F(MenuBarTest, MenuColoursKeepTheValue255) {
  InitMenuBar(bar);
  SetMenuColours(bar, 0, 255);
  EXPECT_EQ(screenColours.menuForeground, 0);
  EXPECT_EQ(screenColours.menuBackground, 5);
  SetMenuColours(bar, 255, 4);
  EXPECT_EQ(screenColours.menuForeground, 0);
  EXPECT_EQ(screenColours.menuBackground, 4);
}

TEST_F(ProgramMenuTest, BarIsBlackOnRedOnTheTopRow) {
  EXPECT_EQ(ScreenText(1), BAR_TEXT + std::string(80 - BAR_TEXT.size(), ' '));
  EXPECT_TRUE(SpanHasAttr(1, 1, 80, BAR));
  const int columns[] = {3, 13, 26, 39, 51};
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(FindMenu(bar, n)->column, columns[n - 1]);
  EXPECT_EQ(ScreenText(2), std::string(80, ' '));
}

TEST_F(ProgramMenuTest, EnterOpensTheFirstPulldownBelowTheBar) {
  RunUntilWaiting({KEY_ENTER});
  // The current menu title is highlighted, the rest of the bar unchanged.
  EXPECT_EQ(ScreenText(1, 1, 12), "  BRELKINS  ");
  EXPECT_TRUE(SpanHasAttr(2, 1, 10, BAR_HIGHLIGHT));
  EXPECT_TRUE(SpanHasAttr(12, 1, 69, BAR));
  EXPECT_EQ(AttrAt(1, 1), BAR);
  // The pull-down: column 2, row 2, 18 wide, blue on light grey in a black frame.
  EXPECT_EQ(ScreenText(2, 1, 20), " ╔════════════════╗ ");
  EXPECT_EQ(ScreenText(3, 1, 20), " ║Info            ║ ");
  EXPECT_EQ(ScreenText(4, 1, 20), " ║Laden     Strg+L║ ");
  EXPECT_EQ(ScreenText(5, 1, 20), " ║Speichern Strg+S║ ");
  EXPECT_EQ(ScreenText(6, 1, 20), " ║Ende      Strg+Q║ ");
  EXPECT_EQ(ScreenText(7, 1, 20), " ╚════════════════╝ ");
  EXPECT_EQ(ScreenText(8, 1, 20), std::string(20, ' '));
  EXPECT_TRUE(SpanHasAttr(2, 2, 18, PD_FRAME));
  EXPECT_TRUE(SpanHasAttr(2, 7, 18, PD_FRAME));
  EXPECT_EQ(AttrAt(2, 3), PD_FRAME);
  EXPECT_EQ(AttrAt(19, 3), PD_FRAME);
  EXPECT_TRUE(SpanHasAttr(3, 3, 16, PD_SELECTED));
  for (int row = 4; row <= 6; ++row) EXPECT_TRUE(SpanHasAttr(3, row, 16, PD_TEXT)) << row;
  // What the terminal was given while the menu waited: the same, cursor hidden.
  EXPECT_EQ(dev->Page(), ScreenCells());
  EXPECT_FALSE(dev->Cursor().visible);
}

TEST_F(ProgramMenuTest, EnterOnAnItemChoosesIt) {
  EXPECT_EQ(Run({KEY_ENTER, KEY_DOWN, KEY_DOWN, KEY_ENTER}), MenuChoice(1, 3));
  EXPECT_EQ(key, 0);
  EXPECT_TRUE(bar.pulldownOpen);
  EXPECT_EQ(FindMenu(bar, 1)->pulldown.selected, 3);
  EXPECT_TRUE(CursorVisible());
}

TEST_F(ProgramMenuTest, DownOpensThePulldownLikeEnter) {
  EXPECT_EQ(Run({KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_DOWN, KEY_DOWN, KEY_ENTER}), 1026);
  EXPECT_EQ(bar.current, 4);
}

TEST_F(ProgramMenuTest, SelectionStopsAtBothEnds) {
  EXPECT_EQ(Run({KEY_ENTER, KEY_UP, KEY_ENTER}), MenuChoice(1, 1));
  EXPECT_EQ(Run({KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_DOWN, KEY_ENTER}), MenuChoice(1, 4));
}

TEST_F(ProgramMenuTest, EscClosesThePulldownFirstAndThenTheMenu) {
  const platform::CellPage barOnly = ScreenCells();
  RunUntilWaiting({KEY_ENTER, KEY_ESC});
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(ScreenText(row), std::string(80, ' ')) << row;
  EXPECT_FALSE(bar.pulldownOpen);

  DrawMenuBar(bar);
  EXPECT_EQ(Run({KEY_ENTER, KEY_ESC, KEY_ESC}), 0);
  EXPECT_EQ(key, 0);
  EXPECT_FALSE(bar.pulldownOpen);
  for (int i = SCREEN_COLUMNS; i < SCREEN_COLUMNS * SCREEN_ROWS; ++i) ASSERT_EQ(ScreenCells()[i], barOnly[i]) << i;
}

TEST_F(ProgramMenuTest, LeftAndRightWrapAroundTheRing) {
  EXPECT_EQ(Run({KEY_LEFT, KEY_ESC}), 0);
  EXPECT_EQ(bar.current, 5);
  EXPECT_TRUE(SpanHasAttr(50, 1, 11, BAR_HIGHLIGHT));
  EXPECT_TRUE(SpanHasAttr(1, 1, 49, BAR));  // the first title is drawn normal again
  EXPECT_EQ(Run({KEY_RIGHT, KEY_ESC}), 0);
  EXPECT_EQ(bar.current, 1);
  EXPECT_TRUE(SpanHasAttr(2, 1, 10, BAR_HIGHLIGHT));
  EXPECT_TRUE(SpanHasAttr(12, 1, 69, BAR));
}

TEST_F(ProgramMenuTest, MovingWithAnOpenPulldownOpensTheNeighbours) {
  RunUntilWaiting({KEY_ENTER, KEY_RIGHT});
  // Menu 1's pull-down is gone, menu 2's stands under its title: 13 rows.
  EXPECT_EQ(ScreenText(2, 1, 11), std::string(11, ' '));
  EXPECT_EQ(ScreenText(2, 12, 18), "╔════════════════╗");
  EXPECT_EQ(ScreenText(3, 12, 18), "║Name       Alt+N║");
  EXPECT_EQ(ScreenText(13, 12, 18), "║GCVS-Daten Alt+G║");
  EXPECT_EQ(ScreenText(14, 12, 18), "╚════════════════╝");
  EXPECT_TRUE(SpanHasAttr(12, 1, 13, BAR_HIGHLIGHT));
  EXPECT_TRUE(SpanHasAttr(1, 1, 11, BAR));

  CloseMenuBar(bar);
  DrawMenuBar(bar);
  // The menu was left waiting, so menu 1 is still current: Left from it
  // reaches the last menu, which opens its pull-down.
  EXPECT_EQ(ScreenText(2, 2, 18), "╔════════════════╗");
  RunUntilWaiting({KEY_LEFT});
  EXPECT_EQ(ScreenText(2, 50, 26), "╔════════════════════════╗");
  EXPECT_EQ(ScreenText(8, 50, 26), "║HTML erzeugen     Strg+I║");
  EXPECT_EQ(ScreenText(9, 50, 26), "╚════════════════════════╝");
  EXPECT_EQ(ScreenText(2, 1, 49), std::string(49, ' '));
}

TEST_F(ProgramMenuTest, HotKeyFromAnotherMenuChoosesAndRemembers) {
  EXPECT_EQ(Run({KEY_RIGHT, KEY_ENTER, KEY_CTRL_L}), 258);
  EXPECT_EQ(key, KEY_CTRL_L);
  EXPECT_EQ(bar.current, 1);
  EXPECT_EQ(FindMenu(bar, 1)->pulldown.selected, 2);
  EXPECT_TRUE(bar.pulldownOpen);

  CloseMenuBar(bar);
  EXPECT_EQ(ScreenText(1), std::string(80, ' '));
  DrawMenuBar(bar);
  // The next pass opens menu 1 with "Laden" highlighted.
  EXPECT_EQ(ScreenText(4, 2, 18), "║Laden     Strg+L║");
  EXPECT_TRUE(SpanHasAttr(3, 4, 16, PD_SELECTED));
  EXPECT_TRUE(SpanHasAttr(3, 3, 16, PD_TEXT));
  EXPECT_EQ(Run({KEY_ENTER}), 258);
}

TEST_F(ProgramMenuTest, EveryHotKeyOfTheProgramReachesItsCommand) {
  struct Case {
    KeyCode key;
    MenuResult result;
  };
  const Case cases[] = {
      {0x260C, 0x0102}, {0x1F13, 0x0103}, {0x1011, 0x0104}, {0x3100, 0x0201}, {0x1800, 0x0202},
      {0x1400, 0x0203}, {0x2300, 0x0204}, {0x1900, 0x0205}, {0x2F00, 0x0206}, {0x2000, 0x0207},
      {0x1F00, 0x0208}, {0x1200, 0x0209}, {0x2200, 0x020B}, {0x2600, 0x0301}, {0x3000, 0x0302},
      {0x2F16, 0x0305}, {0x1910, 0x0401}, {0x2308, 0x0402}, {0x1205, 0x0404}, {0x1414, 0x0503},
      {0x250B, 0x0505}, {0x1709, 0x0506},
      // Backspace and Tab are not Ctrl+H and Ctrl+I; a plain letter means nothing.
      {0x0E08, 0}, {0x0F09, 0}, {0x006C, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run({c.key}), c.result) << std::hex << c.key;
    EXPECT_EQ(key, c.key);
    if (c.result != 0) {
      EXPECT_EQ(bar.current, c.result >> 8) << std::hex << c.key;
    }
  }
}

TEST_F(ProgramMenuTest, ProgramMenuItemsAndWidths) {
  const int counts[] = {4, 11, 5, 4, 6};
  const int widths[] = {18, 18, 31, 25, 26};
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(FindMenu(bar, n)->pulldown.count, counts[n - 1]);
    Pulldown& pd = FindMenu(bar, n)->pulldown;
    OpenPulldown(pd, 1, 2, 0, "");
    EXPECT_EQ(pd.box.width, widths[n - 1]) << n;
    EXPECT_EQ(pd.box.height, counts[n - 1] + 2) << n;
    ClosePulldown(pd);
  }
  EXPECT_EQ(FindMenu(bar, 3)->pulldown.items[2].text, "Beobachtung ändern"_cp);
  EXPECT_EQ(FindMenu(bar, 2)->pulldown.items[9].code, 0);
}

TEST_F(ProgramMenuTest, UnfinishedAltDigitEndsTheMenuWithNothing) {
  EXPECT_EQ(Run({KEY_ENTER, KEY_ALT_1}), 0);
  EXPECT_EQ(key, 0);
  EXPECT_TRUE(bar.pulldownOpen);
}

TEST_F(ProgramMenuTest, CloseMenuBarRestoresEverything) {
  CloseMenuBar(bar);
  test::FillPattern();
  const platform::CellPage before = ScreenCells();
  DrawMenuBar(bar);
  EXPECT_EQ(Run({KEY_ENTER, KEY_RIGHT, KEY_RIGHT, KEY_CTRL_T}), 0x0503);
  CloseMenuBar(bar);
  EXPECT_EQ(ScreenCells(), before);
  EXPECT_FALSE(bar.drawn);
  // The next pass finds menu 5 pulled down.
  DrawMenuBar(bar);
  EXPECT_EQ(ScreenText(5, 50, 26), "║Tagesliste        Strg+T║");
  FreeMenuBar(bar);
  EXPECT_EQ(ScreenCells(), before);
  EXPECT_TRUE(bar.menus.empty());
}

TEST_F(MenuBarTest, RunMenuOnABarNotDrawnReadsNoKey) {
  BuildProgramMenu(bar);
  dev->Push(KEY_ENTER);
  MenuResult result = 1;
  key = 1;
  RunMenu(bar, result, key);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(dev->KeysRead(), 0);
}

TEST_F(MenuBarTest, EmptyBarIsNotDrawn) {
  InitMenuBar(bar);
  DrawMenuBar(bar);
  EXPECT_FALSE(bar.drawn);
  EXPECT_EQ(ScreenText(1), std::string(80, ' '));
}

TEST_F(MenuBarTest, MenuWithoutPulldownAndMenuHotKeys) {
  InitMenuBar(bar);
  AddMenu(bar, "Datei", 0, true);
  AddMenuItem(bar, 1, "Neu", KEY_F2);
  AddMenu(bar, "Hilfe", KEY_F1, false);
  AddMenu(bar, "Extra", KEY_F2, true);  // the item of menu 1 comes first
  DrawMenuBar(bar);
  EXPECT_EQ(Run({KEY_RIGHT, KEY_ENTER}), 0x0200);
  EXPECT_FALSE(bar.pulldownOpen);
  EXPECT_EQ(Run({KEY_F1}), 0x0200);
  EXPECT_EQ(Run({KEY_F2}), 0x0101);
  EXPECT_EQ(bar.current, 1);
  // Down on a menu without pull-down does nothing; the pull-down of the menu
  // without items opens empty and Enter gives the menu itself.
  EXPECT_EQ(Run({KEY_RIGHT, KEY_DOWN, KEY_RIGHT, KEY_ENTER, KEY_ENTER}), 0x0300);
}

TEST_F(MenuBarTest, LongPulldownScrollsWithTheSelection) {
  InitMenuBar(bar);
  AddMenu(bar, "Lang", 0, true);
  for (int i = 1; i <= 25; ++i) AddMenuItem(bar, 1, "Punkt " + std::to_string(i), 0);
  DrawMenuBar(bar);
  std::initializer_list<KeyCode> keys = {KEY_ENTER};
  RunUntilWaiting(keys);
  Pulldown& pd = FindMenu(bar, 1)->pulldown;
  EXPECT_EQ(pd.visible, 20);
  EXPECT_EQ(pd.box.height, 22);
  EXPECT_EQ(ScreenText(23, 2, 10), "╚════════╝");
  EXPECT_EQ(ScreenText(24, 2, 10), std::string(10, ' '));
  for (int i = 0; i < 24; ++i) dev->Push(KEY_DOWN);
  RunUntilWaiting({});
  EXPECT_EQ(pd.selected, 25);
  EXPECT_EQ(pd.firstShown, 6);
  EXPECT_EQ(ScreenText(3, 2, 10), "║Punkt 6 ║");
  EXPECT_EQ(ScreenText(22, 2, 10), "║Punkt 25║");
  EXPECT_TRUE(SpanHasAttr(3, 22, 8, PD_SELECTED));
  EXPECT_TRUE(SpanHasAttr(3, 21, 8, PD_TEXT));
  // Back up past the top of the window: it follows.
  for (int i = 0; i < 20; ++i) dev->Push(KEY_UP);
  RunUntilWaiting({});
  EXPECT_EQ(pd.selected, 5);
  EXPECT_EQ(ScreenText(3, 2, 10), "║Punkt 5 ║");
  EXPECT_EQ(Run({KEY_ENTER}), 0x0105);
}

// A click counts the rows from the item shown first; an empty pull-down
// takes the wheel without harm.
TEST_F(MenuBarTest, ClicksInAScrolledPulldownAndAnEmptyOne) {
  mouseDriver.clicks = true;
  InitMenuBar(bar);
  AddMenu(bar, "Lang", 0, true);
  for (int i = 1; i <= 25; ++i) AddMenuItem(bar, 1, "Punkt " + std::to_string(i), 0);
  AddMenu(bar, "Leer", 0, true);
  DrawMenuBar(bar);
  for (int i = 0; i < 24; ++i) dev->Push(KEY_DOWN);
  // Down to item 24 (items 5..24 shown), the wheel up to item 4: rows 3..22
  // show items 4..23, and row 4 holds item 5.
  dev->PushWheel(4, 10, -20).PushClick(4, 3);
  MenuResult result = 0;
  RunMenu(bar, result, key);
  EXPECT_EQ(result, MenuChoice(1, 5));
  CloseMenuBar(bar);
  bar.pulldownOpen = false;
  DrawMenuBar(bar);
  dev->PushClick(FindMenu(bar, 2)->column, 0).PushWheel(FindMenu(bar, 2)->column, 2, 2);
  dev->PushClick(FindMenu(bar, 2)->column, 1).Push(KEY_ESC).Push(KEY_ESC);
  RunMenu(bar, result, key);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(bar.current, 2);
  mouseDriver = MouseDriver{};
}

TEST_F(MenuBarTest, TwelveItemsGiveABoxOfFourteenRows) {
  InitMenuBar(bar);
  AddMenu(bar, "Zwölf"_cp, 0, true);
  for (int i = 1; i <= 12; ++i) AddMenuItem(bar, 1, "P" + std::to_string(i), 0);
  DrawMenuBar(bar);
  RunUntilWaiting({KEY_ENTER});
  const Pulldown& pd = FindMenu(bar, 1)->pulldown;
  EXPECT_EQ(pd.box.top, 2);
  EXPECT_EQ(pd.box.height, 14);
  EXPECT_EQ(pd.box.width, 5);
  EXPECT_EQ(ScreenText(15, 2, 5), "╚═══╝");
}

TEST_F(MenuBarTest, PulldownWidthCountsTheTitle) {
  Pulldown pd;
  MenuItem item;
  item.text = "kurz";
  item.number = 1;
  pd.items.push_back(item);
  pd.count = 1;
  pd.selected = 1;
  OpenPulldown(pd, 10, 5, 0, "Ein langer Titel");
  EXPECT_EQ(pd.box.width, 18);
  EXPECT_EQ(ScreenText(5, 10, 18), "╔Ein langer Titel╗");
  OpenPulldown(pd, 1, 1, 0, "");  // already open: nothing happens
  EXPECT_EQ(pd.box.left, 10);
  ClosePulldown(pd);
  EXPECT_EQ(ScreenText(5), std::string(80, ' '));
  ClosePulldown(pd);
}

// The mouse in the program's bar. Clicks are given as cells counted from 0,
// as the platform reports them: (x, y) is column x + 1, row y + 1.
class MenuClickTest : public ProgramMenuTest {
 protected:
  void SetUp() override {
    ProgramMenuTest::SetUp();
    mouseDriver.clicks = true;
  }
  void TearDown() override {
    mouseDriver = MouseDriver{};
    ProgramMenuTest::TearDown();
  }
  // Runs the menu on what was pushed; the script must end the menu.
  MenuResult RunPushed(std::optional<Click>* otherClick = nullptr) {
    MenuResult result = 0xFFFF;
    RunMenu(bar, result, key, otherClick);
    return result;
  }
  void RunPushedUntilWaiting() {
    MenuResult result = 0;
    EXPECT_THROW(RunMenu(bar, result, key), platform::KeysExhausted);
  }
  // The bar as at the start of a pass, nothing pulled down.
  void Redraw() {
    CloseMenuBar(bar);
    bar.pulldownOpen = false;
    DrawMenuBar(bar);
  }
};

TEST_F(MenuClickTest, ClickOnATitleOpensItsPulldownAndOnAnItemChoosesIt) {
  dev->PushClick(27, 0);  // "Beobachtung", columns 26..36
  RunPushedUntilWaiting();
  EXPECT_TRUE(bar.pulldownOpen);
  EXPECT_EQ(ScreenText(3, 25, 31), "║Liste anzeigen          Alt+L║");
  EXPECT_TRUE(SpanHasAttr(25, 1, 13, BAR_HIGHLIGHT));
  EXPECT_TRUE(SpanHasAttr(1, 1, 12, BAR));

  // The pull-down opens at (25, 2): its second item on row 4. The blank
  // before a title counts as the title, the frame as nothing.
  Redraw();
  dev->PushClick(24, 0).PushClick(24, 2).PushClick(30, 3);
  EXPECT_EQ(RunPushed(), MenuChoice(3, 2));
  EXPECT_EQ(bar.current, 3);
  EXPECT_EQ(key, 0);
  EXPECT_EQ(FindMenu(bar, 3)->pulldown.selected, 2);
  EXPECT_TRUE(bar.pulldownOpen);  // the next pass opens it again, as after Enter
}

TEST_F(MenuClickTest, ClicksBesideAPulldownCloseIt) {
  const struct {
    const char* what;
    int x, y;
  } table[] = {
      {"below the bar", 60, 20},
      {"on the bar's empty end", 70, 0},
      {"on its own title again", 3, 0},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.what);
    dev->PushClick(3, 0).PushClick(t.x, t.y);
    RunPushedUntilWaiting();
    EXPECT_FALSE(bar.pulldownOpen);
    EXPECT_FALSE(FindMenu(bar, 1)->pulldown.open);
    EXPECT_EQ(ScreenText(3, 1, 20), std::string(20, ' '));
  }
  // A click on another title moves there with its pull-down.
  Redraw();
  dev->PushClick(3, 0).PushClick(52, 0).PushClick(55, 2);
  EXPECT_EQ(RunPushed(), MenuChoice(5, 1));
  EXPECT_EQ(bar.current, 5);
  EXPECT_FALSE(FindMenu(bar, 1)->pulldown.open);
}

TEST_F(MenuClickTest, WheelOverAPulldownMovesItsSelection) {
  dev->PushClick(14, 0).PushWheel(15, 5, 3).PushWheel(15, 5, -1);
  dev->PushWheel(60, 20, 5);  // beside the pull-down: nothing
  dev->Push(KEY_ENTER);
  EXPECT_EQ(RunPushed(), MenuChoice(2, 3));
  Redraw();
  dev->PushClick(14, 0).PushWheel(15, 5, 20).Push(KEY_ENTER);
  EXPECT_EQ(RunPushed(), MenuChoice(2, 11));  // stops at the last item
}

TEST_F(MenuClickTest, WithNothingPulledDownClicksBelowGoToTheCaller) {
  std::optional<Click> other;
  dev->PushWheel(50, 10, 1);
  EXPECT_EQ(RunPushed(&other), 0);
  ASSERT_TRUE(other.has_value());
  EXPECT_EQ(other->WheelSteps(), 1);
  EXPECT_EQ(other->column, 51);
  EXPECT_EQ(other->row, 11);

  dev->PushClick(5, 12);
  EXPECT_EQ(RunPushed(&other), 0);
  ASSERT_TRUE(other.has_value());
  EXPECT_TRUE(other->LeftPress());  // its release stays for the next reader

  // Without a taker they are passed over, as are the right button and
  // releases anywhere.
  dev->PushClick(5, 12).PushPointer({platform::PointerEvent::Kind::Press, 27, 0, 2});
  dev->Push(KEY_ESC);
  EXPECT_EQ(RunPushed(), 0);
  EXPECT_FALSE(bar.pulldownOpen);
  EXPECT_TRUE(dev->ScriptEmpty());
}

TEST_F(MenuClickTest, WithoutClicksTheMouseDoesNothing) {
  mouseDriver.clicks = false;  // the option m-, or no mouse
  dev->PushClick(27, 0).Push(KEY_ESC);
  EXPECT_EQ(RunPushed(), 0);
  EXPECT_EQ(bar.current, 1);
  EXPECT_FALSE(bar.pulldownOpen);
}

}  // namespace
}  // namespace brelkin
