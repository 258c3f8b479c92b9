#include "imports/vsnet_import.h"

#include <algorithm>
#include <utility>

#include "core/loadresult.h"
#include "core/starfile.h"
#include "core/textfile.h"
#include "imports/vsnet_index.h"
#include "imports/vsnet_line.h"
#include "platform/file_batch.h"
#include "platform/fs.h"

namespace brelkin {
namespace {


// The n-th record's date as it reads back from a star file (15 significant
// digits).
void AsWritten(ObservationList& list, int n) {
  if (const Observation* obs = std::as_const(list).At(n)) list.SetDate(n, FileTextToReal(RealFileText(obs->jd)));
}

// Adds a star's new estimates in line order. Adding them one at a time with
// the file written and read back in between would round every stored date
// to what the file holds before the next estimate is compared with it; the
// same rounding is applied here to the records an insertion touched (all of
// them after the first estimate, only the new or merged one afterwards), so
// that merges at the very edge of the window come out the same.
int64_t AddEstimates(ObservationList& list, const std::vector<Observation>& estimates, long double window) {
  int64_t dropped = 0;
  bool first = true;
  for (const Observation& obs : estimates) {
    const int position = list.Insert(obs, window);
    if (position == 0) ++dropped;  // the star holds MAX_OBSERVATIONS: nothing changed
    if (first) {
      for (int n = 1; n <= list.count(); ++n) AsWritten(list, n);
      first = false;
    } else if (position > 0) {
      // A merge into the estimate before the one reached touches that one.
      if (position > 1) AsWritten(list, position - 1);
      AsWritten(list, position);
    }
  }
  return dropped;
}

}  // namespace

VsnetImportOutcome ImportVsnetData(std::string_view data, const StarDirectory& dir,
                                   const std::vector<AliasEntry>& aliases, long double window,
                                   const std::string& today, const StarDirectoryEntry* heldEntry,
                                   const VsnetImportHooks& hooks) {
  VsnetImportOutcome outcome;
  const VsnetStarIndex index(dir);
  std::vector<std::vector<Observation>> byStar(static_cast<std::size_t>(std::max(dir.size(), 0)));

  TextReader file(data);
  std::string line;
  Observation obs;
  while (file.ReadLine(line)) {
    ++outcome.linesRead;
    if (NormaliseVsnetLine(line, aliases)) {
      const VsnetStarIndex::Found found = index.Find(line, today, obs);
      if (found.match == VsnetMatch::Estimate) {
        ++outcome.estimatesTaken;
        const StarDirectoryEntry* entry = dir.At(found.position);
        if (hooks.estimate) hooks.estimate(*entry, obs);
        byStar[static_cast<std::size_t>(found.position)].push_back(std::move(obs));
      }
    }
    if (hooks.reading && outcome.linesRead % VSNET_PROGRESS_LINES == 0) {
      hooks.reading(outcome.linesRead, outcome.estimatesTaken);
    }
  }
  if (hooks.reading) hooks.reading(outcome.linesRead, outcome.estimatesTaken);

  int total = 0;
  for (const auto& estimates : byStar) total += estimates.empty() ? 0 : 1;
  int done = 0;
  if (hooks.writing) hooks.writing(done, total);
  // Each star's new file is staged beside the old one; all of them replace
  // their files together at the end.
  platform::FileReplaceBatch batch;
  std::vector<VsnetStarProblem> staged;
  for (int position = StarDirectory::FIRST_STAR; position < dir.size(); ++position) {
    std::vector<Observation>& estimates = byStar[static_cast<std::size_t>(position)];
    if (estimates.empty()) continue;
    const StarDirectoryEntry* entry = dir.At(position);
    const std::string path = StarFilePath(dir, *entry);
    const int64_t count = static_cast<int64_t>(estimates.size());

    StarRecord record;
    ObservationList list;
    const LoadResult loaded = LoadStarFile(path, record, list);
    if (loaded.incomplete) {
      // Writing back what could be loaded would lose the rest of the file.
      outcome.notLoaded.push_back({platform::BaseName(path), count});
    } else {
      const int64_t dropped = AddEstimates(list, estimates, window);
      if (dropped > 0) outcome.full.push_back({platform::BaseName(path), dropped});
      if (batch.Stage(path, FormatStarFile(record, list))) {
        staged.push_back({platform::BaseName(path), count - dropped});
        if (loaded.badNumbers.Any()) outcome.noNumbers.push_back({platform::BaseName(path), count - dropped});
      } else {
        outcome.notWritten.push_back({platform::BaseName(path), count - dropped});
      }
      // The star kept in memory takes them as well, written or not.
      if (entry == heldEntry) outcome.heldEstimates = std::move(estimates);
    }
    estimates = std::vector<Observation>();
    ++done;
    if (hooks.writing) hooks.writing(done, total);
  }
  const std::vector<bool> replaced = batch.Commit();
  outcome.notFlushed = !batch.flushed();
  for (std::size_t i = 0; i < staged.size(); ++i) {
    if (replaced[i]) {
      ++outcome.starsWritten;
    } else {
      outcome.notWritten.push_back(staged[i]);
    }
  }
  return outcome;
}

}  // namespace brelkin
