#include "core/stardata.h"

#include <algorithm>

#include "core/texts.h"

namespace brelkin {

namespace {

// Neighbours out of order: the later one earlier, or a date that compares
// with nothing.
bool Descends(const Observation& earlier, const Observation& later) { return !(earlier.jd <= later.jd); }

}  // namespace

ObservationList::Place ObservationList::Locate(std::size_t i) const {
  std::size_t b = hint_ < ends_.size() ? hint_ : 0;
  const auto startOf = [this](std::size_t block) { return block == 0 ? 0 : ends_[block - 1]; };
  if (!(i >= startOf(b) && i < ends_[b])) {
    // Displays and imports step through neighbouring positions: the block of
    // the last look-up or the next one usually holds the position.
    if (b + 1 < ends_.size() && i >= ends_[b] && i < ends_[b + 1]) {
      ++b;
    } else {
      b = static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), i) - ends_.begin());
    }
    hint_ = b;
  }
  return {b, i - startOf(b)};
}

Observation& ObservationList::Ref(std::size_t i) const {
  const Place at = Locate(i);
  return *blocks_[at.block][at.item];
}

Observation* ObservationList::At(int n) {
  datesExposed_ = true;
  return const_cast<Observation*>(static_cast<const ObservationList*>(this)->At(n));
}

const Observation* ObservationList::At(int n) const {
  if (size_ == 0) return nullptr;
  if (n <= 1) return blocks_.front().front();
  if (static_cast<std::size_t>(n) > size_) return nullptr;
  return &Ref(static_cast<std::size_t>(n) - 1);
}

int ObservationList::DescentsAround(std::size_t i) const {
  int n = 0;
  if (i > 0 && Descends(Ref(i - 1), Ref(i))) ++n;
  if (i + 1 < size_ && Descends(Ref(i), Ref(i + 1))) ++n;
  return n;
}

bool ObservationList::SetDate(int n, JulianDate jd) {
  if (n < 1 || static_cast<std::size_t>(n) > size_) return false;
  const std::size_t i = static_cast<std::size_t>(n) - 1;
  descents_ -= DescentsAround(i);
  Ref(i).jd = jd;
  descents_ += DescentsAround(i);
  return true;
}

bool ObservationList::InDateOrder() const {
  if (datesExposed_) {
    descents_ = 0;
    const Observation* before = nullptr;
    for (const Observation& o : *this) {
      if (before != nullptr && Descends(*before, o)) ++descents_;
      before = &o;
    }
    datesExposed_ = false;
  }
  return descents_ == 0;
}

std::size_t ObservationList::Reach(JulianDate jd) const {
  if (InDateOrder()) {
    // The dates only rise, so "earlier than jd" holds for a leading run of
    // records: its end is found by halving, first among the blocks (by their
    // last records), then within the block.
    const auto block = std::partition_point(blocks_.begin(), blocks_.end(),
                                            [jd](const Block& b) { return b.back()->jd < jd; });
    if (block == blocks_.end()) return size_ - 1;
    const auto item = std::partition_point(block->begin(), block->end(),
                                           [jd](const Observation* o) { return o->jd < jd; });
    const std::size_t b = static_cast<std::size_t>(block - blocks_.begin());
    return (b == 0 ? 0 : ends_[b - 1]) + static_cast<std::size_t>(item - block->begin());
  }
  std::size_t i = 0;
  for (const Observation& o : *this) {
    if (!(o.jd < jd) || i + 1 == size_) break;
    ++i;
  }
  return i;
}

void ObservationList::Link(std::size_t i, Observation&& obs) {
  Observation* cell = cells_.Take(std::move(obs));
  if (!datesExposed_) {
    if (i > 0 && i < size_ && Descends(Ref(i - 1), Ref(i))) --descents_;
    if (i > 0 && Descends(Ref(i - 1), *cell)) ++descents_;
    if (i < size_ && Descends(*cell, Ref(i))) ++descents_;
  }
  std::size_t b = 0;
  if (i == size_) {
    if (blocks_.empty()) {
      blocks_.emplace_back();
      ends_.push_back(0);
    }
    b = blocks_.size() - 1;
    blocks_[b].push_back(cell);
  } else {
    const Place at = Locate(i);
    b = at.block;
    blocks_[b].insert(blocks_[b].begin() + static_cast<std::ptrdiff_t>(at.item), cell);
  }
  for (std::size_t k = b; k < ends_.size(); ++k) ++ends_[k];
  ++size_;
  if (blocks_[b].size() > BLOCK_MAX) {
    // The block's second half becomes a block of its own.
    Block tail(blocks_[b].begin() + BLOCK_MAX / 2, blocks_[b].end());
    blocks_[b].resize(BLOCK_MAX / 2);
    const std::size_t end = ends_[b];
    ends_[b] = end - tail.size();
    blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(b + 1), std::move(tail));
    ends_.insert(ends_.begin() + static_cast<std::ptrdiff_t>(b + 1), end);
  }
}

// The place and the comparisons decide where estimates of equal date go and
// which neighbours a window reaches: an insert with the same date as existing
// estimates goes before them; towards a later neighbour and an earlier middle
// neighbour the window is open, towards the last estimate it is closed.
int ObservationList::Insert(Observation obs, long double window) {
  if (size_ == 0) {
    if (full()) return 0;
    Link(0, std::move(obs));
    return 1;
  }
  // A merge may move a record's date (a seen estimate replacing a
  // fainter-than one); its neighbours' order is counted again around it.
  auto merge = [this](std::size_t i, const Observation& incoming) {
    if (!datesExposed_) descents_ -= DescentsAround(i);
    MergeObservation(Ref(i), incoming);
    if (!datesExposed_) descents_ += DescentsAround(i);
  };
  const std::size_t i = Reach(obs.jd);
  const int pos = static_cast<int>(i) + 1;
  const Observation& cur = Ref(i);
  if (cur.jd >= obs.jd) {
    if (obs.jd > cur.jd - window && KindCode(cur.kind) == KIND_UNKNOWN) {
      merge(i, obs);
      return pos;
    }
    if (i > 0) {
      const Observation& prev = Ref(i - 1);
      if (obs.jd < prev.jd + window && KindCode(prev.kind) == KIND_UNKNOWN) {
        merge(i - 1, obs);
        return pos;
      }
    }
    if (full()) return 0;
    Link(i, std::move(obs));
    return pos;
  }
  // cur is the last estimate and earlier than obs (or a date that compares
  // with nothing, which then goes right behind cur).
  if (obs.jd <= cur.jd + window && KindCode(cur.kind) == KIND_UNKNOWN) {
    merge(i, obs);
    return pos;
  }
  if (full()) return 0;
  Link(i + 1, std::move(obs));
  return pos + 1;
}

bool ObservationList::Append(Observation obs) {
  if (full()) return false;
  if (!datesExposed_ && size_ > 0 && Descends(Ref(size_ - 1), obs)) ++descents_;
  if (blocks_.empty() || blocks_.back().size() >= BLOCK_FILL) {
    blocks_.emplace_back();
    ends_.push_back(size_);
  }
  blocks_.back().push_back(cells_.Take(std::move(obs)));
  ++ends_.back();
  ++size_;
  return true;
}

bool ObservationList::Remove(int n) {
  if (n < 1 || static_cast<std::size_t>(n) > size_) return false;
  const std::size_t i = static_cast<std::size_t>(n) - 1;
  if (!datesExposed_) {
    descents_ -= DescentsAround(i);
    if (i > 0 && i + 1 < size_ && Descends(Ref(i - 1), Ref(i + 1))) ++descents_;
  }
  const Place at = Locate(i);
  Block& block = blocks_[at.block];
  cells_.Give(block[at.item]);
  block.erase(block.begin() + static_cast<std::ptrdiff_t>(at.item));
  for (std::size_t k = at.block; k < ends_.size(); ++k) --ends_[k];
  --size_;
  if (block.empty()) {
    blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(at.block));
    ends_.erase(ends_.begin() + static_cast<std::ptrdiff_t>(at.block));
  }
  return true;
}

ObservationList& ObservationList::operator=(ObservationList&& other) noexcept {
  if (this != &other) {
    blocks_ = std::move(other.blocks_);
    ends_ = std::move(other.ends_);
    cells_ = std::move(other.cells_);
    size_ = other.size_;
    descents_ = other.descents_;
    datesExposed_ = other.datesExposed_;
    viewTop = other.viewTop;
    hint_ = 0;
    other.Clear();
  }
  return *this;
}

void ObservationList::Clear() {
  blocks_.clear();
  cells_.Clear();
  ends_.clear();
  size_ = 0;
  hint_ = 0;
  descents_ = 0;
  datesExposed_ = false;
}

Observation* ObservationList::Cells::Take(Observation&& obs) {
  Observation* cell = nullptr;
  if (!free_.empty()) {
    cell = free_.back();
    free_.pop_back();
  } else {
    if (usedInLast_ == CHUNK) {
      chunks_.push_back(std::make_unique<Observation[]>(CHUNK));
      usedInLast_ = 0;
    }
    cell = &chunks_.back()[usedInLast_++];
  }
  *cell = std::move(obs);
  return cell;
}

void ObservationList::Cells::Give(Observation* cell) {
  *cell = Observation{};
  free_.push_back(cell);
}

void ObservationList::Cells::Clear() {
  chunks_.clear();
  free_.clear();
  usedInLast_ = CHUNK;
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
