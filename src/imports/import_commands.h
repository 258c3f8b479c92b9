// Joins the import commands to the core: the new-file command that saving
// and loading run when "<neu>" is current.
#pragma once

namespace brelkin {

// Installs NewStarFile as the core's newStarFileCommand; run once at start-up.
void InstallImportCommands();

}  // namespace brelkin
