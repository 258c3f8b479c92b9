#include "program/program_menu.h"

#include "platform/cp437.h"

namespace brelkin {

void BuildProgramMenu(MenuBar& bar) {
  InitMenuBar(bar);
  SetMenuColours(bar, 0, 4);

  AddMenu(bar, "BRELKINS", 0, true);
  AddMenuItem(bar, MENU_PROGRAM, "Info", 0);
  AddMenuItem(bar, MENU_PROGRAM, "Laden     Strg+L", KEY_CTRL_L);
  AddMenuItem(bar, MENU_PROGRAM, "Speichern Strg+S", KEY_CTRL_S);
  AddMenuItem(bar, MENU_PROGRAM, "Ende      Strg+Q", KEY_CTRL_Q);

  AddMenu(bar, "Stern-Daten", 0, true);
  AddMenuItem(bar, MENU_STAR_DATA, "Name       Alt+N", KEY_ALT_N);
  AddMenuItem(bar, MENU_STAR_DATA, "Ordnung    Alt+O", KEY_ALT_O);
  AddMenuItem(bar, MENU_STAR_DATA, "Typ        Alt+T", KEY_ALT_T);
  AddMenuItem(bar, MENU_STAR_DATA, "Helligkeit Alt+H", KEY_ALT_H);
  AddMenuItem(bar, MENU_STAR_DATA, "Periode    Alt+P", KEY_ALT_P);
  AddMenuItem(bar, MENU_STAR_DATA, "Verlauf    Alt+V", KEY_ALT_V);
  AddMenuItem(bar, MENU_STAR_DATA, "Max-Datum  Alt+D", KEY_ALT_D);
  AddMenuItem(bar, MENU_STAR_DATA, "Spektrum   Alt+S", KEY_ALT_S);
  AddMenuItem(bar, MENU_STAR_DATA, "Entfernung Alt+E", KEY_ALT_E);
  AddMenuItem(bar, MENU_STAR_DATA, "HTML an/aus     ", 0);
  AddMenuItem(bar, MENU_STAR_DATA, "GCVS-Daten Alt+G", KEY_ALT_G);

  AddMenu(bar, "Beobachtung", 0, true);
  AddMenuItem(bar, MENU_OBSERVATION, "Liste anzeigen          Alt+L", KEY_ALT_L);
  AddMenuItem(bar, MENU_OBSERVATION, "neue Beobachtung        Alt+B", KEY_ALT_B);
  AddMenuItem(bar, MENU_OBSERVATION, "Beobachtung ändern"_cp, 0);
  AddMenuItem(bar, MENU_OBSERVATION, "Beobachtung löschen"_cp, 0);
  AddMenuItem(bar, MENU_OBSERVATION, "VSNET-File integrieren Strg+V", KEY_CTRL_V);

  AddMenu(bar, "Auswertung", 0, true);
  AddMenuItem(bar, MENU_ANALYSIS, "Verlauf          Strg+P", KEY_CTRL_P);
  AddMenuItem(bar, MENU_ANALYSIS, "Helligkeitskurve Strg+H", KEY_CTRL_H);
  AddMenuItem(bar, MENU_ANALYSIS, "Stern-Typ        ", 0);
  AddMenuItem(bar, MENU_ANALYSIS, "Einstellungen    Strg+E", KEY_CTRL_E);

  AddMenu(bar, "Meldungen", 0, true);
  AddMenuItem(bar, MENU_REPORTS, "Maxima-Liste", 0);
  AddMenuItem(bar, MENU_REPORTS, "Einzelstern-VSNET", 0);
  AddMenuItem(bar, MENU_REPORTS, "Tagesliste        Strg+T", KEY_CTRL_T);
  AddMenuItem(bar, MENU_REPORTS, "Monatsliste", 0);
  AddMenuItem(bar, MENU_REPORTS, "Helligkeitskurve  Strg+K", KEY_CTRL_K);
  AddMenuItem(bar, MENU_REPORTS, "HTML erzeugen     Strg+I", KEY_CTRL_I);
}

}  // namespace brelkin
