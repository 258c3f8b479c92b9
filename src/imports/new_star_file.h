// The new-file command: asks in the box "Neue Datei" for the new star file's
// name, offers to fill the star's catalogue data from the GCVS catalogue and
// its estimates from an AFOEV data file, and links the new entry into the star
// directory. It writes no file: the save that follows does. Runs when "<neu>"
// is chosen in "Laden" and when "<neu>" is saved (newStarFileCommand).
#pragma once

#include <string>
#include <vector>

namespace brelkin {

// Longest name the dialog takes: constellation (3) and designation (up to 5).
constexpr int NEW_FILE_NAME_LENGTH = 8;

// The entry name for a typed file name: the part before the first ".",
// upper-cased ("cygrs.s" gives "CYGRS").
std::string NewFileEntryName(const std::string& typed);

// Why `entryName` cannot become a new star file, as the lines of a message
// box; empty when it can. A name is taken when it is 1 to 8 letters, digits,
// "+", "-" or "_" (starting with a letter or digit), is not the sun's file and
// names neither a directory entry nor an existing file (in any case) of the
// data directory: a new star must never take over another star's file.
std::vector<std::string> NewFileNameProblem(const std::string& entryName);

// The star name of a file name: designation, blank, constellation ("CYGRS"
// gives "RS CYG").
std::string StarNameFromFileName(const std::string& entryName);

// The command. Afterwards starDirectory.current is the new entry, or "<neu>"
// when the user gave up (empty name, Esc, or an AFOEV file that is not given
// or cannot be read).
void NewStarFile();

}  // namespace brelkin
