#include "ui/save_prompt.h"

#include <string>
#include <vector>

#include "core/loadresult.h"
#include "platform/cp437.h"
#include "ui/box.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"

namespace brelkin {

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

}  // namespace brelkin
