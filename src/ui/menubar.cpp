#include "ui/menubar.h"

#include <algorithm>
#include <optional>

#include "core/texts.h"
#include "ui/box.h"
#include "ui/keyboard.h"

namespace brelkin {
namespace {

constexpr int BAR_ROW = 1;
constexpr int PULLDOWN_TOP = 2;
constexpr int PULLDOWN_LAST_ROW = 23;

std::size_t MenuCount(const MenuBar& bar) { return bar.menus.size(); }

uint8_t MenuNumber(const MenuTitle& menu) { return static_cast<uint8_t>(menu.id >> 8); }

// The title as the bar shows it, with a blank on either side.
std::string PaddedTitle(const MenuTitle& menu) { return " " + menu.title + " "; }

void WriteTitleNormal(const MenuTitle& menu) {
  MoveCursor(menu.column - 1, BAR_ROW);
  WriteColoured(PaddedTitle(menu), screenColours.menuForeground, screenColours.menuBackground);
}

void WriteTitleHighlighted(const MenuTitle& menu) {
  MoveCursor(menu.column - 1, BAR_ROW);
  WriteColoured(PaddedTitle(menu), screenColours.menuBackground, screenColours.menuForeground);
}

// Each pull-down opens directly below the bar, its left frame under the
// blank before the menu's title.
void OpenMenuPulldown(MenuTitle& menu) { OpenPulldown(menu.pulldown, menu.column - 1, PULLDOWN_TOP, 0, ""); }

// The first menu hot key or item hot key equal to k, in ring order; menu
// titles are looked at before their items.
bool FindHotKey(MenuBar& bar, KeyCode k, std::size_t& node, MenuResult& result) {
  if (k == KEY_NONE) return false;
  for (std::size_t i = 0; i < bar.menus.size(); ++i) {
    MenuTitle& menu = *bar.menus[i];
    if (menu.hotKey == k) {
      node = i;
      result = menu.id;
      return true;
    }
    if (!menu.hasPulldown) continue;
    for (const MenuItem& item : menu.pulldown.items) {
      if (item.code == k) {
        node = i;
        result = static_cast<MenuResult>(menu.id + item.number);
        menu.pulldown.selected = item.number;
        return true;
      }
    }
  }
  return false;
}

// The menu whose title (with the blank on either side) is at `column` of the
// bar's row.
std::optional<std::size_t> MenuAtColumn(const MenuBar& bar, int column) {
  for (std::size_t i = 0; i < bar.menus.size(); ++i) {
    const MenuTitle& menu = *bar.menus[i];
    if (column >= menu.column - 1 && column <= menu.column + static_cast<int>(menu.title.size())) return i;
  }
  return std::nullopt;
}

bool BoxCovers(const TextBox& box, const Click& c) {
  return c.column >= box.left && c.column < box.left + box.width && c.row >= box.top && c.row < box.top + box.height;
}

// The number of the item shown at the click, 0 for none (the frame, or a row
// below the last item).
int ItemAt(const Pulldown& pd, const Click& c) {
  const TextBox& box = pd.box;
  if (c.column <= box.left || c.column >= box.left + box.width - 1) return 0;
  const int line = c.row - box.top;
  if (line < 1 || line > pd.visible) return 0;
  const int number = pd.firstShown + line - 1;
  return number <= pd.count ? number : 0;
}

// A step of the wheel over a pull-down moves its selection as Up and Down do.
void MoveSelection(Pulldown& pd, int steps) {
  if (pd.count == 0) return;
  pd.selected = static_cast<uint8_t>(std::clamp(pd.selected + steps, 1, static_cast<int>(pd.count)));
  DrawPulldown(pd);
}

// What a click does in the bar; true when it ends RunMenu. A click on a title
// opens its pull-down (or closes it when it is open), a click on an item
// chooses it, a click beside the open pull-down closes it as Esc does. With
// nothing pulled down, a click elsewhere and the wheel belong to what lies
// under the bar: they end the menu and go to `otherClick`.
bool MenuClick(MenuBar& bar, std::size_t& node, const Click& c, MenuResult& result,
               std::optional<Click>* otherClick) {
  MenuTitle& menu = *bar.menus[node];
  Pulldown& pd = menu.pulldown;
  const bool open = bar.pulldownOpen && menu.hasPulldown && pd.open;
  const bool leftPress = c.LeftPress();
  if (c.WheelSteps() != 0 && open && BoxCovers(pd.box, c)) {
    MoveSelection(pd, c.WheelSteps());
    return false;
  }
  if (leftPress && c.row == BAR_ROW) {
    if (const std::optional<std::size_t> hit = MenuAtColumn(bar, c.column)) {
      if (*hit == node && open) {
        ClosePulldown(pd);
        bar.pulldownOpen = false;
        return false;
      }
      if (*hit != node) {
        if (bar.pulldownOpen && menu.hasPulldown) ClosePulldown(pd);
        WriteTitleNormal(menu);
        node = *hit;
      }
      MenuTitle& chosen = *bar.menus[node];
      if (!chosen.hasPulldown) {
        result = chosen.id;
        bar.pulldownOpen = false;
        return true;
      }
      OpenMenuPulldown(chosen);
      bar.pulldownOpen = true;
      return false;
    }
  }
  if (leftPress && open) {
    if (const int item = ItemAt(pd, c)) {
      pd.selected = static_cast<uint8_t>(item);
      DrawPulldown(pd);
      result = static_cast<MenuResult>(menu.id + item);
      return true;
    }
    if (!BoxCovers(pd.box, c)) {
      ClosePulldown(pd);
      bar.pulldownOpen = false;
    }
    return false;
  }
  if (bar.pulldownOpen) {
    if (leftPress) bar.pulldownOpen = false;
    return false;
  }
  if ((leftPress && c.row != BAR_ROW) || c.WheelSteps() != 0) {
    if (otherClick != nullptr) {
      *otherClick = c;
      return true;
    }
  }
  return false;
}

}  // namespace

void InitMenuBar(MenuBar& bar) {
  FreeMenuBar(bar);
  bar.pulldownOpen = false;
  bar.current = 1;
  bar.drawn = false;
  // Set by hand: InitBox would raise the height to 2.
  bar.area = TextBox{};
  bar.area.left = 1;
  bar.area.top = BAR_ROW;
  bar.area.width = SCREEN_COLUMNS;
  bar.area.height = 1;
}

void SetMenuColours(MenuBar& /*bar*/, uint8_t foreground, uint8_t background) {
  if (foreground != 255) screenColours.menuForeground = foreground;
  if (background != 255) screenColours.menuBackground = background;
}

void AddMenu(MenuBar& bar, const std::string& title, KeyCode hotKey, bool withPulldown) {
  // The menu number must fit the high byte of a MenuResult.
  if (MenuCount(bar) >= MAX_MENUS) return;
  auto menu = std::make_unique<MenuTitle>();
  menu->title = title.substr(0, MAX_MENU_TITLE_LENGTH);
  menu->hotKey = hotKey;
  menu->hasPulldown = withPulldown;
  menu->id = bar.menus.empty() ? 256 : static_cast<uint16_t>(bar.menus.back()->id + 256);
  if (withPulldown) {
    Pulldown& pd = menu->pulldown;
    pd.box.textColour = screenColours.pulldownTextColour;
    pd.box.frameColour = screenColours.pulldownFrameColour;
    pd.box.background = screenColours.pulldownBackground;
  }
  bar.menus.push_back(std::move(menu));
}

void AddMenuItem(MenuBar& bar, int menuNumber, const std::string& text, KeyCode code) {
  if (menuNumber < 1 || menuNumber > MAX_MENUS) return;
  MenuTitle* menu = FindMenu(bar, static_cast<uint16_t>(menuNumber));
  if (menu == nullptr || !menu->hasPulldown) return;
  Pulldown& pd = menu->pulldown;
  // The item number must fit the low byte of a MenuResult.
  if (pd.count >= MAX_MENU_ITEMS) return;
  MenuItem item;
  item.text = text.substr(0, MAX_MENU_ITEM_LENGTH);
  item.code = code;
  if (pd.items.empty()) {
    item.number = 1;
    pd.selected = 1;
    pd.firstShown = 1;
  } else {
    item.number = static_cast<uint8_t>(pd.items.back().number + 1);
  }
  pd.count = item.number;
  pd.items.push_back(std::move(item));
}

MenuTitle* FindMenu(const MenuBar& bar, uint16_t n) {
  if (n == 0) return nullptr;
  if (n >= 256) n = static_cast<uint16_t>(n / 256);
  if (n > MenuCount(bar)) return nullptr;
  return bar.menus[n - 1].get();
}

void DrawMenuBar(MenuBar& bar) {
  if (bar.menus.empty()) {
    bar.drawn = false;
    return;
  }
  if (!bar.drawn) {
    SaveRegion(bar.area);
    bar.drawn = true;
  }
  MoveCursor(1, BAR_ROW);
  for (auto& menuPtr : bar.menus) {
    MenuTitle& menu = *menuPtr;
    int column = 0, row = 0;
    GetCursor(column, row);
    menu.column = column + 2;
    WriteColoured("  " + menu.title, screenColours.menuForeground, screenColours.menuBackground);
    if (MenuNumber(menu) == bar.current && bar.pulldownOpen && menu.hasPulldown) {
      GetCursor(column, row);
      OpenMenuPulldown(menu);
      MoveCursor(column, row);
    }
  }
  int column = 0, row = 0;
  GetCursor(column, row);
  WriteColoured(Blanks(SCREEN_COLUMNS + 1 - column), screenColours.menuForeground, screenColours.menuBackground);
}

void RunMenu(MenuBar& bar, MenuResult& result, KeyCode& key, std::optional<Click>* otherClick) {
  result = 0;
  key = 0;
  if (otherClick != nullptr) otherClick->reset();
  if (!bar.drawn || bar.menus.empty()) return;

  CursorOff();
  const std::size_t n = MenuCount(bar);
  std::size_t node = (std::max<std::size_t>(bar.current, 1) - 1) % n;

  bool done = false;
  while (!done) {
    WriteTitleHighlighted(*bar.menus[node]);
    const std::size_t previous = node;
    const KeyOrClick input = GetKeyOrClick();
    if (input.isClick) {
      done = MenuClick(bar, node, input.click, result, otherClick);
      continue;
    }
    const KeyCode k = input.key;
    MenuTitle& menu = *bar.menus[node];
    // While the bar is pulled down, the pull-down on the screen is the one of
    // the highlighted menu (when it has one).
    Pulldown& pd = menu.pulldown;

    if (k == KEY_ENTER) {
      if (menu.hasPulldown) {
        if (bar.pulldownOpen) {
          result = static_cast<MenuResult>(menu.id + pd.selected);
          done = true;
        } else {
          OpenMenuPulldown(menu);
          bar.pulldownOpen = true;
        }
      } else {
        result = menu.id;
        bar.pulldownOpen = false;
        done = true;
      }
    } else if (k == KEY_ESC) {
      if (bar.pulldownOpen && menu.hasPulldown) {
        ClosePulldown(pd);
      } else {
        result = 0;
        done = true;
      }
      bar.pulldownOpen = false;
    } else if (k == KEY_LEFT || k == KEY_RIGHT) {
      node = k == KEY_LEFT ? (node + n - 1) % n : (node + 1) % n;
      // On a bar of one menu there is nowhere to go: the open pull-down stays.
      if (node != previous) {
        if (bar.pulldownOpen) ClosePulldown(pd);
        WriteTitleNormal(menu);
        MenuTitle& next = *bar.menus[node];
        if (bar.pulldownOpen && next.hasPulldown) OpenMenuPulldown(next);
      }
    } else if (k == KEY_UP) {
      if (menu.hasPulldown && bar.pulldownOpen) {
        if (pd.selected > 1) --pd.selected;
        DrawPulldown(pd);
      }
    } else if (k == KEY_DOWN) {
      if (menu.hasPulldown) {
        if (bar.pulldownOpen) {
          if (pd.selected < pd.count) ++pd.selected;
          DrawPulldown(pd);
        } else {
          OpenMenuPulldown(menu);
          bar.pulldownOpen = true;
        }
      }
    } else {
      key = k;
      result = 0;
      FindHotKey(bar, k, node, result);
      done = true;
    }
  }
  bar.current = MenuNumber(*bar.menus[node]);
  CursorOn();
}

void CloseMenuBar(MenuBar& bar) {
  if (bar.pulldownOpen) {
    for (auto& menu : bar.menus) {
      if (menu->hasPulldown) ClosePulldown(menu->pulldown);
    }
  }
  if (bar.drawn) {
    CloseBox(bar.area);
    bar.drawn = false;
  }
}

void FreeMenuBar(MenuBar& bar) {
  if (bar.menus.empty()) return;
  if (bar.drawn) CloseMenuBar(bar);
  for (auto& menu : bar.menus) {
    if (menu->hasPulldown) ClosePulldown(menu->pulldown);
  }
  bar.menus.clear();
}

void OpenPulldown(Pulldown& pulldown, int left, int top, int height, const std::string& title) {
  if (pulldown.open) return;
  if (height == 0) height = pulldown.count + 2;
  if (top + height > PULLDOWN_LAST_ROW + 1) height = PULLDOWN_LAST_ROW + 1 - top;
  pulldown.visible = static_cast<uint8_t>(std::clamp(height - 2, 0, 255));
  std::size_t longest = title.size();
  for (const MenuItem& item : pulldown.items) longest = std::max(longest, item.text.size());
  const uint8_t textColour = pulldown.box.textColour;
  const uint8_t frameColour = pulldown.box.frameColour;
  const uint8_t background = pulldown.box.background;
  InitBox(pulldown.box, left, top, static_cast<int>(longest) + 2, height, title, false);
  SetBoxColours(pulldown.box, textColour, frameColour, background);
  OpenBox(pulldown.box);
  pulldown.open = true;
  DrawPulldown(pulldown);
}

void DrawPulldown(Pulldown& pulldown) {
  if (!pulldown.open) return;
  const int visible = pulldown.visible;
  int first = pulldown.firstShown;
  const int selected = pulldown.selected;
  if (selected >= first + visible) first = selected - visible + 1;
  if (first > selected) first = selected;
  if (first + visible - 1 > pulldown.count) first = pulldown.count - visible + 1;
  // A pull-down taller than its list (a height given by the caller) keeps
  // its first item in the first row.
  first = std::max(first, 1);
  pulldown.firstShown = static_cast<uint8_t>(first);

  const TextBox& box = pulldown.box;
  const int textWidth = std::max(box.width - 2, 0);
  SetColours(box.textColour, box.background);
  for (int i = 1; i <= visible; ++i) {
    const int number = first + i - 1;
    std::string text;
    if (number >= 1 && number <= pulldown.count) text = pulldown.items[static_cast<std::size_t>(number - 1)].text;
    text = (text + Blanks(textWidth)).substr(0, static_cast<std::size_t>(textWidth));
    MoveCursor(box.left + 1, box.top + i);
    if (number == selected) {
      // Drawn reversed; the exchange WriteColoured leaves behind is the
      // pull-down's normal text colour again.
      WriteColoured(text, box.background, box.textColour);
    } else {
      Write(text);
    }
  }
}

void ClosePulldown(Pulldown& pulldown) {
  if (!pulldown.open) return;
  CloseBox(pulldown.box);
  pulldown.open = false;
}

}  // namespace brelkin
