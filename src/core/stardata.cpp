#include "core/stardata.h"

#include <algorithm>

#include "core/texts.h"

namespace brelkin {

Observation* ObservationList::At(int n) {
  return const_cast<Observation*>(static_cast<const ObservationList*>(this)->At(n));
}

const Observation* ObservationList::At(int n) const {
  if (items_.empty()) return nullptr;
  if (n <= 1) return items_.front().get();
  if (static_cast<std::size_t>(n) > items_.size()) return nullptr;
  return items_[static_cast<std::size_t>(n) - 1].get();
}

// The walk and the comparisons decide where estimates of equal date go and
// which neighbours a window reaches: an insert with the same date as existing
// estimates goes before them; towards a later neighbour and an earlier middle
// neighbour the window is open, towards the last estimate it is closed.
int ObservationList::Insert(Observation obs, long double window) {
  auto link = [this](std::size_t at, Observation&& o) {
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::make_unique<Observation>(std::move(o)));
  };
  if (items_.empty()) {
    if (full()) return 0;
    link(0, std::move(obs));
    return 1;
  }
  std::size_t i = 0;
  while (items_[i]->jd < obs.jd && i + 1 < items_.size()) ++i;
  const int pos = static_cast<int>(i) + 1;
  Observation& cur = *items_[i];
  if (cur.jd >= obs.jd) {
    if (obs.jd > cur.jd - window && KindCode(cur.kind) == KIND_UNKNOWN) {
      MergeObservation(cur, obs);
      return pos;
    }
    if (i > 0) {
      Observation& prev = *items_[i - 1];
      if (obs.jd < prev.jd + window && KindCode(prev.kind) == KIND_UNKNOWN) {
        MergeObservation(prev, obs);
        return pos;
      }
    }
    if (full()) return 0;
    link(i, std::move(obs));
    return pos;
  }
  // cur is the last estimate and earlier than obs (or a date that compares
  // with nothing, which then goes right behind cur).
  if (obs.jd <= cur.jd + window && KindCode(cur.kind) == KIND_UNKNOWN) {
    MergeObservation(cur, obs);
    return pos;
  }
  if (full()) return 0;
  link(i + 1, std::move(obs));
  return pos + 1;
}

bool ObservationList::Append(Observation obs) {
  if (full()) return false;
  items_.push_back(std::make_unique<Observation>(std::move(obs)));
  return true;
}

bool ObservationList::Remove(int n) {
  if (n < 1 || static_cast<std::size_t>(n) > items_.size()) return false;
  items_.erase(items_.begin() + (n - 1));
  return true;
}

int32_t FreeMemoryBytes() {
  return HEAP_BUDGET - OBSERVATION_BYTES * int32_t{currentStar.observations.count()};
}

Observation* ObservationAt(int n) { return currentStar.observations.At(n); }

int InsertObservation(Observation obs, long double window) {
  // The list's own limit is the same as the free memory: the budget holds
  // exactly MAX_OBSERVATIONS estimates.
  const int pos = currentStar.observations.Insert(std::move(obs), window);
  if (pos > 0) currentStar.starChanged = true;
  return pos;
}

void MergeObservation(Observation& existing, const Observation& incoming) {
  const bool existingFainter = existing.mag >= FAINTER_OFFSET;
  const bool incomingFainter = incoming.mag >= FAINTER_OFFSET;
  if (existingFainter && !incomingFainter) {
    // A star seen outweighs any fainter-than limit.
    existing.mag = incoming.mag;
    existing.jd = incoming.jd;
    existing.kind = KIND_UNKNOWN;
  } else if (existingFainter == incomingFainter) {
    const int32_t k = std::max(MergedCount(existing.kind), 0);
    const int32_t sum = int32_t{existing.mag} * (k + 1) + incoming.mag;
    // A weighted mean of two 16-bit values stays in 16 bits.
    existing.mag = static_cast<int16_t>(Trunc(static_cast<long double>(sum) / (k + 2)));
    existing.kind = static_cast<int16_t>(static_cast<uint16_t>(existing.kind) + MERGE_STEP);
  }
}

bool RemoveObservation(int n) {
  if (!currentStar.observations.Remove(n)) return false;
  currentStar.starChanged = true;
  return true;
}

void ClearStar() {
  currentStar.record = StarRecord{};
  currentStar.observations.Clear();
  currentStar.sun = SunData{};
  currentStar.incompleteLoad = false;
}

}  // namespace brelkin
