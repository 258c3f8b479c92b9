// Star files NAME.STV: the fixed order of text lines (16 lines of catalogue
// data, then four lines per estimate), read into and written from the current
// star. Files are found whatever the case of their names and written back to
// the same file, whole, through a temporary file and a rename. The sun file's
// layout is in core/sunfile.h; WriteStarFile writes either.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/sunfile.h"
#include "core/textfile.h"

namespace brelkin {

// Parses a star file's contents into `record` and `list` (replacing the
// estimates). Only the estimates the file holds are read: a count larger
// than those present, or one beyond 0..32767, reads the estimates present (at
// most 32767) and says so in the result. A file that ends inside its header
// lines is a partial load (`incomplete`). Reals that are no number read as 0
// and are noted in the result.
LoadResult ParseStarFile(std::string_view data, StarRecord& record, ObservationList& list);
// The same, with the text of each estimate read (one entry per record in
// the list, in order) that a save writes again byte for byte: every line of
// it ended by CR LF and in the very form a save gives; empty for the others.
LoadResult ParseStarFile(std::string_view data, StarRecord& record, ObservationList& list,
                         std::vector<std::string_view>* textsAsSaved);

// The catalogue data alone, for the reports that need no estimates: the
// same lines as ParseStarFile, with `announced` set and nothing loaded.
LoadResult ParseStarCatalogue(std::string_view data, StarRecord& record);

// The file contents for a star, CR LF line ends.
std::string FormatStarFile(const StarRecord& record, const ObservationList& list);

// An estimate of the list whose text in the file it was loaded from is
// exactly what a save writes for it (ParseStarFile's texts as saved).
struct KeptRecord {
  const Observation* record = nullptr;
  std::string_view text;  // the four lines without the last line end
};
// FormatStarFile copying the text of the `kept` estimates (given in list
// order) instead of writing it anew: the same bytes, for less work when a
// few estimates join a long file.
std::string FormatStarFile(const StarRecord& record, const ObservationList& list,
                           std::span<const KeptRecord> kept);

// Path of an entry's star file in the directory's folder: the file the scan
// found, or name + ".STV" in whatever case such a file exists.
std::string StarFilePath(const StarDirectory& dir, const StarDirectoryEntry& entry);

// Reads any star file, for the commands that go through all stars without
// touching the current star. found is false when there is no such file; a
// device, FIFO or file beyond MAX_STAR_FILE_BYTES is not read and is
// `incomplete`.
LoadResult LoadStarFile(const std::string& path, StarRecord& record, ObservationList& list);

// A star file's text, kept with what of it a save may copy.
struct StarFileText {
  std::string data;
  std::vector<std::string_view> recordsAsSaved;  // into data, see ParseStarFile
};
LoadResult LoadStarFile(const std::string& path, StarRecord& record, ObservationList& list,
                        StarFileText& text);

// LoadStarFile for the catalogue data alone (ParseStarCatalogue).
LoadResult LoadStarCatalogue(const std::string& path, StarRecord& record);

// Reads the current entry's star file into the current star. Nothing happens
// when the file does not exist (or "<neu>" or "Sonne" is current). Sets
// currentStar.incompleteLoad when the file could not be taken in whole;
// starChanged is left to the caller. A result with NeedsWarning() wants the
// "Warnung!" box with LoadWarningLines.
LoadResult ReadStarFile();

enum class SaveStatus {
  Saved,      // written; starChanged cleared
  Cancelled,  // "<neu>" was current and the new-file command chose no star
  Failed,     // the file system refused; the old file is unchanged
  Refused,    // the star was not loaded whole: writing would lose estimates
};

struct SaveResult {
  SaveStatus status = SaveStatus::Cancelled;
  std::string fileName;  // the file meant, as shown to the user ("CYGRR.STV")
  bool saved() const { return status == SaveStatus::Saved; }
};

// Run by WriteStarFile when "<neu>" is current: the new-file command, which
// asks for the star and makes its new entry current (or leaves "<neu>").
// Installed by the module that provides the command.
inline void (*newStarFileCommand)() = nullptr;

// "Speichern": writes the star or sun file of the current entry. Only a
// successful write clears starChanged; a failed or refused one leaves the flag
// set and the old file as it was, and the caller shows SaveMessageLines.
SaveResult WriteStarFile();

// The message for a save that did not happen ("Fehler beim Speichern:
// CYGRR.STV"); empty for Saved and Cancelled.
std::vector<std::string> SaveMessageLines(const SaveResult& result);

}  // namespace brelkin
