// The file commands: "Laden" with its picker, the save prompt that every path
// goes through which would drop unsaved changes, and "Speichern" with its
// message when the file could not be written.
#pragma once

#include "core/starfile.h"

namespace brelkin {

// "Speichern": WriteStarFile, and a message box naming the file when it was
// not written (the changes stay, starChanged stays set).
SaveResult SaveCurrentStar();

// Asks "Sollen die Veränderungen gespeichert werden ?" and saves on "j"
// (only "j" and "n" are taken). True when the caller may go on and drop the
// star in memory: it was saved, or the user answered "n". False when "j" was
// answered but nothing was written (the message has been shown, or the
// new-file command chose no star): the changes are still in memory.
bool AskSaveChanges();

// "Laden": the save prompt when the star has changed, the picker, then the
// chosen entry is loaded. Choosing "<neu>" runs the new-file command
// (newStarFileCommand, core/starfile.h); when that chooses no star, the star
// stays empty. Loading a star resets the date window; loading the sun shows
// its list. A load that could not take the file whole shows "Warnung!".
void LoadCommand();

}  // namespace brelkin
