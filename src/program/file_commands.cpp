#include "program/file_commands.h"

#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/loadresult.h"
#include "program/star_picker.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/sunfile.h"
#include "sun/sun_list.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

bool SunIsCurrent() { return starDirectory.IsSun(starDirectory.current); }
bool NoStarIsCurrent() { return starDirectory.current == nullptr || starDirectory.IsNew(starDirectory.current); }

}  // namespace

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
