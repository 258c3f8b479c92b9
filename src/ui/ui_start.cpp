#include "ui/ui_start.h"

#include "ui/line_editor.h"
#include "ui/screen.h"

namespace brelkin {

void StartUserInterface() {
  StartScreen();
  StartEditors();
}

}  // namespace brelkin
