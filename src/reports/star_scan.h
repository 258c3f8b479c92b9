// The reports' one walk over the star files: every entry of the star
// directory after "<neu>" and "Sonne", in directory order, each file read
// once through the star-file reader. The star in memory is not touched. A
// file that cannot be read is skipped and counted; the report names how many
// and the first of them when it ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/stardata.h"
#include "core/stardirectory.h"

namespace brelkin {

struct SkippedStarFiles {
  int count = 0;
  std::string first;  // file name of the first one skipped
};

// What the walk hands to the report for one star file. The record and the
// estimates are reused for the next file: keep what is needed.
using StarFileVisit =
    std::function<void(const StarDirectoryEntry& entry, const StarRecord& record, const ObservationList& list)>;

// Reads one entry's star file: the catalogue data, and the estimates too
// when `list` is given. False, with the file noted in `skipped`, when it is
// gone or cannot be read. For reports that walk only part of the directory.
bool ReadReportStar(const StarDirectory& dir, const StarDirectoryEntry& entry, StarRecord& record,
                    ObservationList* list, SkippedStarFiles& skipped);

// Reads the star files of `dir` from its first star file to its end and
// calls `visit` for each that could be read; the others go into `skipped`.
void ForEachStarFile(const StarDirectory& dir, const StarFileVisit& visit, SkippedStarFiles& skipped);

// The lines that name the skipped files ("2 Sterndateien nicht lesbar,", "z.B.
// CYGRR.STV"); empty when none was skipped.
std::vector<std::string> SkippedFilesLines(const SkippedStarFiles& skipped);

// A "Warnung!" box with those lines; nothing when none was skipped.
void ShowSkippedFiles(const SkippedStarFiles& skipped);

}  // namespace brelkin
