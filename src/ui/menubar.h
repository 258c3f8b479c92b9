// The pull-down menu bar on screen row 1. Menus form a ring (Left and Right
// wrap around); each menu may own a pull-down of items, and every item may
// carry a hot key that RunMenu recognises from anywhere in the bar. A choice
// is a MenuResult: menu number * 256 + item number (item 0: the menu itself;
// 0: nothing chosen). The bar remembers the current menu, whether it was
// pulled down and each pull-down's selection between passes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/keycodes.h"
#include "ui/mouse.h"
#include "ui/screen.h"

namespace brelkin {

using MenuResult = uint16_t;

constexpr MenuResult MenuChoice(uint8_t menu, uint8_t item) {
  return static_cast<MenuResult>((menu << 8) | item);
}

struct MenuItem {
  std::string text;     // at most 30 characters, the hot key's name included
  uint8_t number = 0;   // position in its pull-down, 1-based
  KeyCode code = 0;     // hot key; 0 = none
};

struct Pulldown {
  std::vector<MenuItem> items;  // the ring, in order
  uint8_t count = 0;
  uint8_t selected = 0;         // 1-based; 1 once the first item is added
  uint8_t visible = 0;          // item rows shown, set when the box opens
  uint8_t firstShown = 1;
  TextBox box;
  bool open = false;
};

struct MenuTitle {
  std::string title;    // at most 20 characters
  KeyCode hotKey = 0;   // chooses the menu itself; 0 = none
  int column = 0;       // screen column of the title, set when the bar is drawn
  uint16_t id = 0;      // menu number * 256
  bool hasPulldown = false;
  Pulldown pulldown;
};

struct MenuBar {
  std::vector<std::unique_ptr<MenuTitle>> menus;  // the ring, in order
  bool pulldownOpen = false;
  uint8_t current = 1;
  bool drawn = false;
  TextBox area;  // row 1 with its saved cells
};

constexpr int MAX_MENU_TITLE_LENGTH = 20;
constexpr int MAX_MENU_ITEM_LENGTH = 30;
constexpr int MAX_MENUS = 255;
constexpr int MAX_MENU_ITEMS = 255;

void InitMenuBar(MenuBar& bar);
// Sets the bar colours shared by all bars; 255 leaves a colour as it is.
void SetMenuColours(MenuBar& bar, uint8_t foreground, uint8_t background);
void AddMenu(MenuBar& bar, const std::string& title, KeyCode hotKey, bool withPulldown);
// Ignored for a menu that does not exist or has no pull-down.
void AddMenuItem(MenuBar& bar, int menuNumber, const std::string& text, KeyCode code);
// The menu with number n (or with id / MenuResult n when n >= 256), or null.
MenuTitle* FindMenu(const MenuBar& bar, uint16_t n);
void DrawMenuBar(MenuBar& bar);
// Lets the user choose, by key or by mouse; key receives the last key when it
// was not one the menu moves by (a hot key, or a key without meaning). A click
// on a title opens its pull-down, a click on an item chooses it, a click
// beside an open pull-down closes it. With nothing pulled down, a left click
// below the bar or a wheel step ends the menu with result 0 and is handed to
// `otherClick` (without one it is passed over).
void RunMenu(MenuBar& bar, MenuResult& result, KeyCode& key, std::optional<Click>* otherClick = nullptr);
void CloseMenuBar(MenuBar& bar);
void FreeMenuBar(MenuBar& bar);
// height 0: as many rows as items (at most down to row 23).
void OpenPulldown(Pulldown& pulldown, int left, int top, int height, const std::string& title);
void DrawPulldown(Pulldown& pulldown);
void ClosePulldown(Pulldown& pulldown);

}  // namespace brelkin
