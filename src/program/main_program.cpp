#include "program/main_program.h"

#include <optional>
#include <ostream>

#include "analysis/bav_chart.h"
#include "analysis/course_chart.h"
#include "analysis/light_curve.h"
#include "analysis/star_type.h"
#include "core/config.h"
#include "platform/cp437.h"
#include "platform/text_device.h"
#include "platform/printer.h"
#include "program/file_commands.h"
#include "core/settings.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/texts.h"
#include "imports/gcvs_lookup.h"
#include "imports/import_commands.h"
#include "imports/vsnet_command.h"
#include "reports/html_command.h"
#include "reports/maxima_list.h"
#include "reports/vsnet_report.h"
#include "reports/monthly_list.h"
#include "sheet/data_entry.h"
#include "sheet/observation_commands.h"
#include "sheet/observation_list.h"
#include "sheet/settings_dialog.h"
#include "sheet/star_sheet.h"
#include "sun/sun_list.h"
#include "ui/box.h"
#include "ui/keyboard.h"
#include "ui/menubar.h"
#include "ui/mouse.h"
#include "program/program_menu.h"
#include "ui/save_prompt.h"
#include "ui/screen.h"
#include "ui/ui_start.h"

namespace brelkin {
namespace {

MenuBar menuBar;

bool SunIsCurrent() { return starDirectory.IsSun(starDirectory.current); }

void LoadAndShowNewest() {
  LoadCommand();
  // The last page of the list: its newest estimate on the bottom line.
  currentStar.observations.viewTop =
      static_cast<int16_t>(currentStar.observations.count() - (LIST_LINES - 1));
  DrawStarSheet();
}

// A save leaves no box behind when it worked: the status row says so.
void SaveAndRedraw() {
  const SaveResult result = SaveCurrentStar();
  DrawStarSheet();
  if (result.saved()) ShowStatus("Gespeichert: " + result.fileName);
}

void ToggleHtmlFlag() {
  // Only the web page listing changes; the star's data stay as they were saved.
  currentStar.record.htmlFlag = !currentStar.record.htmlFlag;
  DrawStarSheet();
}

void ListCommand() {
  if (SunIsCurrent())
    ShowSunList(true);
  else
    ShowObservationList(false);
}

void NewEntryCommand() {
  if (SunIsCurrent())
    NewSunObservation();
  else
    NewObservation();
}

struct CommandRow {
  uint8_t menu;
  uint8_t item;
  void (*command)();  // null: the command is not part of this program yet
};

// The command table: menu and item number of the program's menu bar and the
// command each one runs.
const CommandRow kCommands[] = {
    {MENU_PROGRAM, 1, ShowAbout},
    {MENU_PROGRAM, 2, LoadAndShowNewest},
    {MENU_PROGRAM, 3, SaveAndRedraw},
    {MENU_PROGRAM, 4, [] { quitRequested = true; }},
    {MENU_STAR_DATA, 1, [] { EditStarField(0); }},
    {MENU_STAR_DATA, 2, [] { EditStarField(1); }},
    {MENU_STAR_DATA, 3, [] { EditStarField(2); }},
    {MENU_STAR_DATA, 4, [] { EditStarField(3); }},
    {MENU_STAR_DATA, 5, [] { EditStarField(4); }},
    {MENU_STAR_DATA, 6, [] { EditStarField(5); }},
    {MENU_STAR_DATA, 7, [] { EditStarField(6); }},
    {MENU_STAR_DATA, 8, [] { EditStarField(7); }},
    {MENU_STAR_DATA, 9, [] { EditStarField(8); }},
    {MENU_STAR_DATA, 10, ToggleHtmlFlag},
    {MENU_STAR_DATA, 11, [] { GcvsCommand(); DrawStarSheet(); }},
    {MENU_OBSERVATION, 1, ListCommand},
    {MENU_OBSERVATION, 2, NewEntryCommand},
    {MENU_OBSERVATION, 3, ChangeObservation},
    {MENU_OBSERVATION, 4, DeleteObservation},
    {MENU_OBSERVATION, 5, [] { ImportVsnetFile(); DrawStarSheet(); }},
    {MENU_ANALYSIS, 1, ShowCourse},
    {MENU_ANALYSIS, 2, ShowLightCurve},
    {MENU_ANALYSIS, 3, EstimateStarType},
    {MENU_ANALYSIS, 4, EditSettings},
    {MENU_REPORTS, 1, [] { ShowMaximaList(); DrawStarSheet(); }},
    {MENU_REPORTS, 2, WriteSingleStarReport},
    {MENU_REPORTS, 3, WriteDailyList},
    {MENU_REPORTS, 4, [] { MonthlyList(); DrawStarSheet(); }},
    {MENU_REPORTS, 5, ShowBavChart},
    {MENU_REPORTS, 6, [] { WriteHtmlPage(); DrawStarSheet(); }},
};

void Dispatch(MenuResult result) {
  const int menu = result >> 8;
  const int item = result & 0xFF;
  for (const CommandRow& row : kCommands) {
    if (row.menu == menu && row.item == item) {
      if (row.command) row.command();
      return;
    }
  }
}

// "Ende" with unsaved changes asks first. When the user wanted them saved but
// nothing could be written, the program stays, so no estimate is lost.
bool ReadyToQuit() {
  if (!currentStar.starChanged) return true;
  return AskSaveChanges();
}

}  // namespace

void RunCommand() {
  MenuResult result = 0;
  KeyCode key = 0;
  std::optional<Click> click;
  DrawMenuBar(menuBar);
  RunMenu(menuBar, result, key, &click);
  CloseMenuBar(menuBar);
  SetNormalColours();
  // The wheel over the sheet's list scrolls it; the redraw below shows it.
  if (click && !SunIsCurrent()) ScrollObservationList(*click);
  DrawStarSheet();
  Dispatch(result);
}

void ShowAbout() {
  TextBox box;
  InitCentredBox(box, 32, 9, "Veränderliche Sterne"_cp, true);
  SetBoxColours(box, 14, 15, 1);
  OpenBox(box);
  BoxWriteAt(box, 4, 1, "brelkin "_cp + BRELKIN_VERSION);
  BoxWriteAt(box, 10, 2, "03.08.1997");
  const int32_t free = FreeMemoryBytes();
  BoxWriteAt(box, 1, 4, "Freier Speicher: "_cp + LongText(free) + " Byte");
  BoxWriteAt(box, 1, 5, "max. Beobachtungszahl: "_cp + LongText(free / OBSERVATION_BYTES));
  CursorOff();
  WaitKey();
  CursorOn();
  CloseBox(box);
}

int MainProgram(const std::vector<std::string>& args, const std::string& home,
                std::ostream& console, std::ostream& errors) {
  StartKeyboard();
  settings.timeZone = 1;
  StartUserInterface();
  InstallImportCommands();

  if (!ReadConfig(args, home, console)) {
    if (configLocation.file.empty()) {
      for (const std::string& line : ConfigSearchLines()) errors << line << '\n';
      errors << std::flush;
    }
    console << "\n\a\n" << std::flush;
    return START_FAILED;
  }
  platform::SetPrinterTarget(observerConfig.printerTarget);
  StartMouse(startOptions.mouseAllowed);
  sunSheetDrawer = [] { ShowSunList(false); };

  currentStar.observations.viewTop = 0;
  DrawStarSheet();
  quitRequested = false;
  BuildProgramMenu(menuBar);

  for (;;) {
    try {
      RunCommand();
    } catch (const platform::EndRequested&) {
      // Ctrl+Q on a terminal too small for the screen: the command is left
      // where it was, and the program ends as "Ende" does.
      quitRequested = true;
      SetNormalColours();
      DrawStarSheet();
    }
    if (quitRequested) {
      if (ReadyToQuit()) break;
      quitRequested = false;
      DrawStarSheet();
    }
  }

  if (observerConfig.printOffsetsChanged) AppendPrintOffsets();
  ClearStar();
  FreeAliases();
  FreeMenuBar(menuBar);
  return 0;
}

}  // namespace brelkin
