// The data every command shares: the current star's record, its brightness
// estimates (ordered insertion with merging of close estimates, positional
// access), the sun's sunspot counts, the program-wide flags and the program's
// free memory, which limits how many estimates one star can hold.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/settings.h"

namespace brelkin {

// Brightness in hundredths of a magnitude; FAINTER_OFFSET and more marks a
// fainter-than estimate (the star was fainter than mag - FAINTER_OFFSET).
constexpr int FAINTER_OFFSET = 10000;

// An estimate's `kind` packs two numbers: kind mod 32 is the kind code
// (0 unknown, 1 visual, 2 photographic), kind div 32 the number of further
// estimates merged into it. KIND_MASK is the bit mask of the kind code
// (kind & KIND_MASK); KindCode and MergedCount give both parts with the
// truncating mod and div the program uses everywhere, also for negative
// kinds from a damaged file.
constexpr int KIND_MASK = 31;
constexpr int MERGE_STEP = 32;
constexpr int KIND_UNKNOWN = 0;
constexpr int KIND_VISUAL = 1;
constexpr int KIND_PHOTOGRAPHIC = 2;

constexpr int KindCode(int kind) { return kind % MERGE_STEP; }
constexpr int MergedCount(int kind) { return kind / MERGE_STEP; }

// Maximum lengths of the stored texts; longer values are cut when stored.
constexpr int STAR_NAME_LENGTH = 50;
constexpr int ORDER_CODE_LENGTH = 50;
constexpr int STAR_TYPE_LENGTH = 50;
constexpr int CHART_LENGTH = 14;
constexpr int REMARK_LENGTH = 15;
constexpr int INSTRUMENT_LENGTH = 80;
constexpr int MAX_INSTRUMENTS = 9;

// The epoch a cleared star starts with: 01.01.2000, 0 h UT.
constexpr JulianDate DEFAULT_MAX_DATE = 2451544.5L;

// Free memory. The program keeps its estimates within a fixed heap budget:
// every estimate held is charged OBSERVATION_BYTES, and the budget is exactly
// MAX_OBSERVATIONS estimates, so "free memory div 34" (the about box's
// "max. Beobachtungszahl") is always the number of estimates the current star
// can still take, and the 16-bit count can never overflow. Sunspot records
// and directory entries are not charged.
constexpr int32_t OBSERVATION_BYTES = 34;
constexpr int MAX_OBSERVATIONS = 32767;
constexpr int32_t HEAP_BUDGET = int32_t{OBSERVATION_BYTES} * MAX_OBSERVATIONS;

// The current star's catalogue data; the initial values are those a cleared
// star shows.
struct StarRecord {
  std::string name;        // at most 50
  std::string orderCode;   // "Ordnung", at most 50
  std::string starType;    // "Typ", at most 50
  std::string chart;       // "Karte", at most 14
  long double period = 0;  // days; negative for a nova (minus its 3-magnitude fading time); 0 unknown
  JulianDate maxDate = DEFAULT_MAX_DATE;
  int16_t maxMag = 0;  // hundredths of a magnitude
  int16_t minMag = 0;
  int16_t phaseMax = 2;  // half-percent of the period
  int16_t phaseDecline = 98;
  int16_t phaseMin = 2;
  int16_t phaseRise = 98;
  int16_t spectralCode = 0;  // 0 unknown, else 10 x letter index + digit + 1
  long double distanceLy = 0;
  bool htmlFlag = false;

  bool operator==(const StarRecord&) const = default;
};

// One brightness estimate.
struct Observation {
  JulianDate jd = 0;  // UT
  int16_t mag = 0;    // hundredths; FAINTER_OFFSET added for fainter-than
  int16_t kind = 0;   // kind code + MERGE_STEP per merged estimate
  std::string remark;  // at most 15

  bool operator==(const Observation&) const = default;
};

// The estimates of one star, earliest first. The list owns its records; each
// sits in a cell of its own that never moves, so a pointer from At() stays
// valid until that very record is removed or the list is cleared. Positions
// are 1-based.
//
// The records are kept in blocks of a few hundred, so an insertion moves at
// most one block's pointers, however long the list; positions are found
// through the blocks' running totals. While the dates are in order (no
// record earlier than the one before it, no date that compares with
// nothing) an insertion finds its place by halving; otherwise it walks from
// the first record, as the order of an unsorted list demands.
class ObservationList {
  using Block = std::vector<Observation*>;

 public:
  ObservationList() = default;
  // A list moved from is empty.
  ObservationList(ObservationList&& other) noexcept { *this = std::move(other); }
  ObservationList& operator=(ObservationList&& other) noexcept;

  int16_t count() const { return static_cast<int16_t>(size_); }
  bool empty() const { return size_ == 0; }
  bool full() const { return size_ >= static_cast<std::size_t>(MAX_OBSERVATIONS); }

  // The first record, or nullptr for an empty list.
  Observation* head() { return At(1); }

  // The n-th record; n <= 1 gives the first; nullptr beyond the end. A walk
  // position by position costs constant time a step. A record reached
  // through the non-const forms may have its date changed; the list then
  // checks its order again before the next insertion.
  Observation* At(int n);
  const Observation* At(int n) const;

  // Changes the date of the n-th record, keeping track of the order; false
  // when there is none.
  bool SetDate(int n, JulianDate jd);

  // True while every record's date is no earlier than the one before it.
  bool InDateOrder() const;

  // Inserts in date order or merges into a neighbour (see InsertObservation).
  // Returns the 1-based position reached, or 0 when the list is full: then
  // nothing changes and obs is dropped.
  int Insert(Observation obs, long double window);

  // Adds at the end, keeping the order of a file. False when the list is full.
  bool Append(Observation obs);

  // Unlinks and releases the n-th record; false when there is none.
  bool Remove(int n);

  void Clear();
  void Reserve(std::size_t n) { blocks_.reserve(n / BLOCK_FILL + 1); }

  // The position (top line) of the list display; kept by Clear.
  int16_t viewTop = 0;

  // Range-for over the records in list order.
  template <class List, class Ref>
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Observation;
    using difference_type = std::ptrdiff_t;
    using reference = Ref;
    using pointer = std::remove_reference_t<Ref>*;
    Iter() = default;
    Iter(List* list, std::size_t block) : list_(list), block_(block) {}
    reference operator*() const { return *list_->blocks_[block_][item_]; }
    pointer operator->() const { return list_->blocks_[block_][item_]; }
    Iter& operator++() {
      if (++item_ == list_->blocks_[block_].size()) {
        ++block_;
        item_ = 0;
      }
      return *this;
    }
    Iter operator++(int) {
      Iter before = *this;
      ++*this;
      return before;
    }
    bool operator==(const Iter& o) const { return block_ == o.block_ && item_ == o.item_; }

   private:
    List* list_ = nullptr;
    std::size_t block_ = 0;
    std::size_t item_ = 0;
  };
  using iterator = Iter<ObservationList, Observation&>;
  using const_iterator = Iter<const ObservationList, const Observation&>;
  iterator begin() {
    datesExposed_ = true;
    return iterator(this, 0);
  }
  iterator end() { return iterator(this, blocks_.size()); }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, blocks_.size()); }

 private:
  // A block is split when it grows past BLOCK_MAX; appending fills blocks to
  // BLOCK_FILL, leaving room for insertions.
  static constexpr std::size_t BLOCK_MAX = 512;
  static constexpr std::size_t BLOCK_FILL = 256;

  struct Place {
    std::size_t block;
    std::size_t item;
  };
  // The block and index within it of the 0-based position i < size_.
  Place Locate(std::size_t i) const;
  Observation& Ref(std::size_t i) const;
  // The 0-based position the walk from the first record reaches: the first
  // record not earlier than jd, or the last one.
  std::size_t Reach(JulianDate jd) const;
  // Pairs of neighbours out of order among (i-1, i) and (i, i+1).
  int DescentsAround(std::size_t i) const;
  void Link(std::size_t i, Observation&& obs);

  // The records' cells, made a few hundred at a time rather than one by one
  // (a load of thousands of estimates would otherwise ask the heap for each);
  // a removed record's cell is taken by the next new record.
  class Cells {
   public:
    Observation* Take(Observation&& obs);
    void Give(Observation* cell);
    void Clear();

   private:
    static constexpr std::size_t CHUNK = 256;
    std::vector<std::unique_ptr<Observation[]>> chunks_;
    std::size_t usedInLast_ = CHUNK;
    std::vector<Observation*> free_;
  };
  Cells cells_;

  std::vector<Block> blocks_;   // never an empty block
  std::vector<std::size_t> ends_;  // ends_[b]: records in blocks 0..b
  std::size_t size_ = 0;
  mutable std::size_t hint_ = 0;  // the block Locate found last
  // Neighbours whose dates are out of order (a later date first, or a date
  // that compares with nothing); counted afresh once records have been
  // reachable for change.
  mutable std::size_t descents_ = 0;
  mutable bool datesExposed_ = false;
};

// One day's sunspot count.
struct SunspotRecord {
  JulianDate jd = 0;
  int16_t groups = 0;
  int16_t spots = 0;
  int16_t instrument = 0;      // 1-based position in SunData::instruments
  int16_t relativeNumber = 0;  // derived after loading, never stored

  bool operator==(const SunspotRecord&) const = default;
};

// The sun file in memory.
struct SunData {
  std::vector<SunspotRecord> records;  // in file order
  int16_t recordCount() const { return static_cast<int16_t>(records.size()); }

  // Designations at positions 1..instrumentCount (position 0 is unused).
  std::array<std::string, MAX_INSTRUMENTS + 1> instruments;
  int16_t instrumentCount = 0;

  // Designations past the ninth that a file held: the table has no room for
  // them, but they are written back unchanged so that no record loses its
  // instrument's name.
  std::vector<std::string> surplusInstruments;
};

// The star in memory: what was loaded and has been changed since.
struct CurrentStar {
  StarRecord record;
  ObservationList observations;
  SunData sun;
  // The data differ from the file: set by every change, cleared by writing
  // the file, by loading and at start-up.
  bool starChanged = false;
  // The file held more than could be loaded (or could not be read): writing
  // it back would lose data, so the file is not overwritten.
  bool incompleteLoad = false;
};

// The one instance; tests reset it with `currentStar = CurrentStar{}`.
inline CurrentStar currentStar;

// Set by "Ende"; ends the command cycle.
inline bool quitRequested = false;

// Bytes still free for estimates: HEAP_BUDGET less OBSERVATION_BYTES for each
// estimate the current star holds. The about box and the estimate limit both
// use it.
int32_t FreeMemoryBytes();

// The n-th estimate of the current star (see ObservationList::At).
Observation* ObservationAt(int n);

// Inserts obs into the current star's list and sets starChanged. The list
// is walked from its start to the first estimate not earlier than obs (or
// the last one). obs goes before that estimate unless it merges: into it when
// obs is strictly less than `window` days earlier, or into the estimate
// before it when obs is strictly less than `window` days after that one;
// behind the last estimate, into it when at most `window` days later. Only
// estimates of kind code 0 (unknown) absorb others; with window 0 nothing
// merges. Returns the position reached (for a merge into the earlier
// neighbour, the position obs would have taken), or 0 when no free memory is
// left: the estimate is then dropped and nothing changes.
int InsertObservation(Observation obs, long double window);

// Folds `incoming` into `existing`: a seen estimate replaces a fainter-than
// one; two of the same sort are averaged, weighted by the estimates already
// merged, and the merge count rises; a fainter-than estimate meeting a seen
// one is dropped. The list's count is not touched: `incoming` was never
// linked. A negative merge count (a damaged file) weighs as none.
void MergeObservation(Observation& existing, const Observation& incoming);

// Removes the n-th estimate of the current star and sets starChanged; false
// (and nothing changed) when there is none.
bool RemoveObservation(int n);

// Empties the current star: record to its initial values, estimates and
// sunspot records released, no instruments. starChanged, viewTop, the
// settings and the directory are left alone.
void ClearStar();

}  // namespace brelkin
