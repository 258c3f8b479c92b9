// The file command "Laden" with its picker. The save prompt and "Speichern"
// live in ui/save_prompt.h, since the imports need them too.
#pragma once

#include "core/starfile.h"
#include "ui/save_prompt.h"

namespace brelkin {

// "Laden": the save prompt when the star has changed, the picker, then the
// chosen entry is loaded. Choosing "<neu>" runs the new-file command
// (newStarFileCommand, core/starfile.h); when that chooses no star, the star
// stays empty. Loading a star resets the date window; loading the sun shows
// its list. A load that could not take the file whole shows "Warnung!".
void LoadCommand();

}  // namespace brelkin
