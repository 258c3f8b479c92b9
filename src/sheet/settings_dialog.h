// The command "Einstellungen": one box showing every display and input
// setting, each switched or edited with a lower-case letter key until Enter.
// Changes take effect at the key press and last for the rest of the run;
// nothing is written to a file. The sheet is redrawn afterwards.
#pragma once

namespace brelkin {

void EditSettings();

}  // namespace brelkin
