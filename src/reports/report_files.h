// Report files in the data directory: each is written whole, through a
// temporary file and a rename, so a full disk or a crash never leaves a cut
// report; a file that could not be written is named in a "Fehler!" box.
// Names are fixed texts or come from the star directory, never from typed
// text.
#pragma once

#include <string>
#include <vector>

#include "core/stardirectory.h"

namespace brelkin {

struct ReportFile {
  std::string name;  // in the data directory ("afoev.lst")
  std::string data;
};

// Writes every file into the folder of `dir` (an existing file of the same
// name in another case is the one replaced). Returns the names of those that
// could not be written; they keep their old contents.
std::vector<std::string> WriteReportFiles(const StarDirectory& dir, const std::vector<ReportFile>& files);

// Writes the files and shows a "Fehler!" box naming those not written; true
// when all were written.
bool WriteReportFilesOrTell(const StarDirectory& dir, const std::vector<ReportFile>& files);

// The box's lines for files not written.
std::vector<std::string> NotWrittenLines(const std::vector<std::string>& names);

}  // namespace brelkin
