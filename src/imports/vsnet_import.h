// Adding the estimates of a VSNET data file to the star files they belong
// to, without the screen: each line finds its star through the name index;
// the estimates are gathered per star in line order; then each star touched
// is loaded once and takes its estimates in that order (merging those closer
// than the averaging window), and its new file is written beside the old
// one. At the end all new files replace their old ones together, flushed to
// the disk once (platform/file_batch.h). Every file is thus at every moment
// either as it was or holds all its new estimates, and the files come out as
// adding the lines one by one, each loading and rewriting its star file,
// would leave them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/config.h"
#include "core/stardata.h"
#include "core/stardirectory.h"

namespace brelkin {

// The reading hook is called after every this many lines.
constexpr int64_t VSNET_PROGRESS_LINES = 1000;

// What the import tells its caller while it runs (any hook may be empty).
struct VsnetImportHooks {
  // A line found its star: the entry and the new estimate, in line order.
  std::function<void(const StarDirectoryEntry& entry, const Observation& obs)> estimate;
  // Lines read so far and estimates taken from them; every
  // VSNET_PROGRESS_LINES lines and once at the end of the file.
  std::function<void(int64_t linesRead, int64_t estimatesTaken)> reading;
  // Star files dealt with so far of those that take estimates; before the
  // first and after each one.
  std::function<void(int done, int total)> writing;
};

struct VsnetStarProblem {
  std::string fileName;  // as shown to the user ("CYGRS.STV")
  int64_t estimates = 0;  // estimates of the file that were left out
};

struct VsnetImportOutcome {
  int64_t linesRead = 0;
  int64_t estimatesTaken = 0;  // lines that found their star
  int starsWritten = 0;
  // Files not loaded whole (too many estimates, unreadable): left untouched,
  // their lines not taken.
  std::vector<VsnetStarProblem> notLoaded;
  // Files that would have held more than MAX_OBSERVATIONS estimates: written
  // with what fitted.
  std::vector<VsnetStarProblem> full;
  // Files the file system would not let be replaced: unchanged.
  std::vector<VsnetStarProblem> notWritten;
  // Files with reals that are no number ("NaN"): they read as 0 and were
  // written so, with their new estimates.
  std::vector<VsnetStarProblem> noNumbers;
  // The estimates of `heldEntry` (see ImportVsnetData), in line order.
  std::vector<Observation> heldEstimates;
  // The files written could not be confirmed on the disk: they hold the new
  // estimates, but a power cut could still undo that.
  bool notFlushed = false;

  bool Problems() const {
    return !notLoaded.empty() || !full.empty() || !notWritten.empty() || !noNumbers.empty() || notFlushed;
  }
};

// Imports the VSNET data `data` (the file's contents) into the star files of
// `dir`, with `window` days as the averaging window. `today` is TodayText().
// The estimates of `heldEntry` (may be null) are also handed back, for a star
// that stays in memory with changes of its own.
VsnetImportOutcome ImportVsnetData(std::string_view data, const StarDirectory& dir,
                                   const std::vector<AliasEntry>& aliases, long double window,
                                   const std::string& today, const StarDirectoryEntry* heldEntry,
                                   const VsnetImportHooks& hooks);

}  // namespace brelkin
