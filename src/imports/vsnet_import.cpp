#include "imports/vsnet_import.h"

#include <algorithm>
#include <functional>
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
// that merges at the very edge of the window come out the same. Dates that
// were read in the written form are left alone: rounding them changes
// nothing. The records a merge changed are added to `merged`.
int64_t AddEstimates(ObservationList& list, const std::vector<Observation>& estimates, long double window,
                     bool datesAsWritten, std::vector<const Observation*>& merged) {
  int64_t dropped = 0;
  bool first = !datesAsWritten;
  for (const Observation& obs : estimates) {
    const int before = list.count();
    const int position = list.Insert(obs, window);
    if (position == 0) ++dropped;  // the star holds MAX_OBSERVATIONS: nothing changed
    // A new record stands at the position returned; a merge went into the
    // estimate there or into the one before it.
    const bool merge = position > 0 && list.count() == before;
    if (merge) {
      merged.push_back(std::as_const(list).At(position));
      if (position > 1) merged.push_back(std::as_const(list).At(position - 1));
    }
    if (first) {
      // Only dates read in another form than the written one change here,
      // and their records are written anew anyway.
      for (int n = 1; n <= list.count(); ++n) AsWritten(list, n);
      first = false;
    } else if (position > 0) {
      if (merge && position > 1) AsWritten(list, position - 1);
      AsWritten(list, position);
    }
  }
  return dropped;
}

// The records of a freshly loaded list whose text a save may copy from the
// file, in list order.
std::vector<KeptRecord> RecordsAsSaved(const ObservationList& list, const StarFileText& text) {
  std::vector<KeptRecord> kept;
  kept.reserve(text.recordsAsSaved.size());
  std::size_t n = 0;
  for (const Observation& obs : list) {
    const std::string_view saved = n < text.recordsAsSaved.size() ? text.recordsAsSaved[n] : std::string_view();
    ++n;
    if (!saved.empty()) kept.push_back({&obs, saved});
  }
  return kept;
}

// Kept records that a merge changed are written anew.
void DropChanged(std::vector<KeptRecord>& kept, std::vector<const Observation*>& changed) {
  if (changed.empty()) return;
  std::sort(changed.begin(), changed.end(), std::less<>());
  std::erase_if(kept, [&changed](const KeptRecord& k) {
    return std::binary_search(changed.begin(), changed.end(), k.record, std::less<>());
  });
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
    StarFileText text;
    const LoadResult loaded = LoadStarFile(path, record, list, text);
    if (loaded.incomplete) {
      // Writing back what could be loaded would lose the rest of the file.
      outcome.notLoaded.push_back({platform::BaseName(path), count});
    } else {
      // The estimates the file already holds are copied from its text
      // unless a merge changed them.
      std::vector<KeptRecord> kept = RecordsAsSaved(list, text);
      std::vector<const Observation*> merged;
      const int64_t dropped = AddEstimates(list, estimates, window, loaded.datesAsWritten, merged);
      DropChanged(kept, merged);
      if (dropped > 0) outcome.full.push_back({platform::BaseName(path), dropped});
      if (batch.Stage(path, FormatStarFile(record, list, kept))) {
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
