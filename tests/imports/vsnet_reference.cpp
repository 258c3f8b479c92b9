/*
 * Reads VSNET-format data line by line, finds each line's star in the directory by a linear scan,
 * and for lines that match as an estimate loads that star's file, inserts the observation and
 * writes the file back. The directory's current entry is saved first and restored afterwards,
 * reloading the sun or star file unless the entry is new.
 */
#include "imports/vsnet_reference.h"

#include "core/starfile.h"
#include "core/sunfile.h"
#include "core/textfile.h"
#include "imports/vsnet_line.h"

namespace brelkin::test {

VsnetStarIndex::Found FindVsnetStarLinear(const StarDirectory& dir, const std::string& line,
                                          const std::string& today, Observation& obs) {
  // Entries before FIRST_STAR are never tried, and the first matching star wins.
  for (int position = StarDirectory::FIRST_STAR; position < dir.size(); ++position) {
    const VsnetMatch match = MatchVsnetLine(line, dir.At(position)->name, today, obs);
    if (match != VsnetMatch::None) return {position, match};
  }
  // A default Found means no star matched.
  return {};
}

VsnetReferenceOutcome ImportVsnetReference(std::string_view data, const std::vector<AliasEntry>& aliases,
                                           long double window, const std::string& today) {
  VsnetReferenceOutcome outcome;
  StarDirectoryEntry* const remembered = starDirectory.current;
  TextReader file(data);
  std::string line;
  while (file.ReadLine(line)) {
    ++outcome.linesRead;
    if (!NormaliseVsnetLine(line, aliases)) continue;
    Observation obs;
    const VsnetStarIndex::Found found = FindVsnetStarLinear(starDirectory, line, today, obs);
    // Lines matching any other way are counted only in linesRead.
    if (found.match != VsnetMatch::Estimate) continue;
    ++outcome.estimatesTaken;
    starDirectory.current = starDirectory.At(found.position);
    ClearStar();
    ReadStarFile();
    // A file that could not be loaded whole is left alone (WriteStarFile
    // refuses it as well).
    if (currentStar.incompleteLoad) continue;
    InsertObservation(obs, window);
    WriteStarFile();
  }
  starDirectory.current = remembered;
  ClearStar();
  if (starDirectory.IsSun(remembered)) {
    ReadSunFile();
  } else if (!starDirectory.IsNew(remembered)) {
    ReadStarFile();
  }
  // The restoring reload is not treated as an edit.
  currentStar.starChanged = false;
  return outcome;
}

}  // namespace brelkin::test
