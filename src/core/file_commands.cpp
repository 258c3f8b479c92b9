#include "core/file_commands.h"

#include <string>
#include <vector>

#include "core/cp437.h"
#include "core/datetime.h"
#include "core/loadresult.h"
#include "core/star_picker.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/sunfile.h"
#include "sun/sun_list.h"
#include "ui/box.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

bool SunIsCurrent() { return starDirectory.IsSun(starDirectory.current); }
bool NoStarIsCurrent() { return starDirectory.current == nullptr || starDirectory.IsNew(starDirectory.current); }

}  // namespace

SaveResult SaveCurrentStar() {
  const SaveResult result = WriteStarFile();
  const std::vector<std::string> lines = SaveMessageLines(result);
  if (!lines.empty()) ShowMessageBox(result.status == SaveStatus::Failed ? "Fehler!" : "Warnung!", lines);
  return result;
}

bool AskSaveChanges() {
  TextBox box;
  InitCentredBox(box, 28, 4, "", false);
  OpenBox(box);
  BoxWriteLine(box, " Sollen die Veränderungen"_cp);
  BoxWrite(box, "   gespeichert werden ? ");
  const char answer = ReadKeyFrom("jn");
  // Closed before saving: the new-file command and the error message use the
  // screen themselves.
  CloseBox(box);
  if (answer != 'j') return true;
  return SaveCurrentStar().saved();
}

void LoadCommand() {
  // A save the user asked for and that did not happen keeps the star: going
  // on would drop the very changes the user wanted kept.
  if (currentStar.starChanged && !AskSaveChanges()) return;

  PickStarFile();
  ClearStar();

  bool created = false;
  if (NoStarIsCurrent()) {
    if (newStarFileCommand != nullptr) newStarFileCommand();
    if (NoStarIsCurrent()) return;
    created = true;
  }

  const LoadResult result = SunIsCurrent() ? ReadSunFile() : ReadStarFile();
  if (result.NeedsWarning()) ShowMessageBox("Warnung!", LoadWarningLines(result));

  if (SunIsCurrent()) {
    ClearScreen();
    ShowSunList(false);
  } else {
    ResetDateWindow();
  }
  // A star just created has no file yet: it stays changed, so that quitting
  // asks before its catalogue data and estimates are dropped.
  currentStar.starChanged = created;
}

}  // namespace brelkin
