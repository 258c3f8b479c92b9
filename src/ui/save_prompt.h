// The save prompt that every path goes through which would drop unsaved
// changes, and "Speichern" with its message when the file could not be
// written. Both are dialogs over the star in memory; the file commands and
// the VSNET import use them.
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

}  // namespace brelkin
