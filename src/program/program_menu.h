// The program's menu bar: five menus with every command and its hot key, the
// bar black on red. The dispatcher decodes the MenuResult by these menu and
// item numbers.
#pragma once

#include "ui/menubar.h"

namespace brelkin {

// Menu numbers, in bar order.
enum ProgramMenu : uint8_t {
  MENU_PROGRAM = 1,      // "BRELKINS": Info, Laden, Speichern, Ende
  MENU_STAR_DATA = 2,    // "Stern-Daten": the fields of the data sheet
  MENU_OBSERVATION = 3,  // "Beobachtung": list, new, change, delete, VSNET import
  MENU_ANALYSIS = 4,     // "Auswertung": course, light curve, type, settings
  MENU_REPORTS = 5,      // "Meldungen": maxima list and the report files
};

// Empties `bar` and builds the program's menus and items into it.
void BuildProgramMenu(MenuBar& bar);

}  // namespace brelkin
