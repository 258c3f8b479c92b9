#include "imports/import_commands.h"

#include "core/starfile.h"
#include "imports/new_star_file.h"

namespace brelkin {

void InstallImportCommands() { newStarFileCommand = NewStarFile; }

}  // namespace brelkin
