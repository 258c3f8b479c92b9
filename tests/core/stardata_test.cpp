#include "core/stardata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brelkin {
namespace {

Observation Obs(long double jd, int16_t mag, int16_t kind = KIND_UNKNOWN, std::string remark = "") {
  return Observation{jd, mag, kind, std::move(remark)};
}

std::vector<long double> Dates(const ObservationList& list) {
  std::vector<long double> dates;
  for (const Observation& o : list) dates.push_back(o.jd);
  return dates;
}

class StarData : public ::testing::Test {
 protected:
  void SetUp() override { currentStar = CurrentStar{}; }
  void TearDown() override { currentStar = CurrentStar{}; }
};

TEST_F(StarData, InsertKeepsDateOrderAndPutsEqualDatesFirst) {
  EXPECT_EQ(InsertObservation(Obs(10, 800, KIND_VISUAL), 0), 1);
  EXPECT_EQ(InsertObservation(Obs(5, 800, KIND_VISUAL), 0), 1);
  EXPECT_EQ(InsertObservation(Obs(7, 800, KIND_VISUAL, "first"), 0), 2);
  EXPECT_EQ(InsertObservation(Obs(7, 800, KIND_VISUAL, "second"), 0), 2);

  const ObservationList& list = currentStar.observations;
  EXPECT_EQ(list.count(), 4);
  EXPECT_EQ(Dates(list), (std::vector<long double>{5, 7, 7, 10}));
  EXPECT_EQ(list.At(2)->remark, "second");
  EXPECT_EQ(list.At(3)->remark, "first");
  EXPECT_TRUE(currentStar.starChanged);

  // Behind the last one.
  EXPECT_EQ(InsertObservation(Obs(11, 800), 0), 5);
}

TEST_F(StarData, WindowMergesIntoUnknownKindOnly) {
  // Estimates of unknown kind absorb close ones, weighted by what they
  // already hold; the date stays that of the first.
  InsertObservation(Obs(100, 800, KIND_UNKNOWN), 0);
  EXPECT_EQ(InsertObservation(Obs(100.5L, 850), 1.0L), 1);
  const Observation* merged = ObservationAt(1);
  EXPECT_EQ(currentStar.observations.count(), 1);
  EXPECT_EQ(merged->jd, 100);
  EXPECT_EQ(merged->mag, 825);
  EXPECT_EQ(merged->kind, 32);
  InsertObservation(Obs(100.2L, 900), 1.0L);
  EXPECT_EQ(merged->mag, 850);
  EXPECT_EQ(merged->kind, 64);

  // A visual estimate takes in nothing, from either side.
  currentStar = CurrentStar{};
  InsertObservation(Obs(100, 800, KIND_VISUAL), 0);
  EXPECT_EQ(InsertObservation(Obs(100.5L, 850), 1.0L), 2);
  EXPECT_EQ(InsertObservation(Obs(99.5L, 900), 1.0L), 1);
  EXPECT_EQ(currentStar.observations.count(), 3);
  EXPECT_EQ(ObservationAt(2)->mag, 800);
  EXPECT_EQ(ObservationAt(2)->kind, KIND_VISUAL);
}

// The window is open towards a later neighbour and towards an earlier
// neighbour in the middle, closed towards the last estimate.
TEST_F(StarData, WindowEdges) {
  struct Case {
    const char* what;
    std::vector<Observation> before;
    long double jd;
    int position;
    int count;
  };
  const std::vector<Case> cases = {
      {"at the window's edge before a later one", {Obs(10, 800)}, 9, 1, 2},
      {"inside the window before a later one", {Obs(10, 800)}, 9.5L, 1, 1},
      {"at the edge behind the last", {Obs(10, 800)}, 11, 1, 1},
      {"beyond the edge behind the last", {Obs(10, 800)}, 11.25L, 2, 2},
      {"at the edge after a middle one", {Obs(10, 800), Obs(20, 800, KIND_VISUAL)}, 11, 2, 3},
      {"inside the window after a middle one", {Obs(10, 800), Obs(20, 800, KIND_VISUAL)}, 10.5L, 2, 2},
      {"after a visual middle one", {Obs(10, 800, KIND_VISUAL), Obs(20, 800, KIND_VISUAL)}, 10.5L, 2, 3},
  };
  for (const Case& c : cases) {
    ObservationList list;
    for (const Observation& o : c.before) list.Append(o);
    EXPECT_EQ(list.Insert(Obs(c.jd, 900), 1.0L), c.position) << c.what;
    EXPECT_EQ(list.count(), c.count) << c.what;
  }
}

TEST_F(StarData, MergeOfSeenAndFainterThan) {
  Observation fainter = Obs(100, 10900, 32 + KIND_UNKNOWN);
  MergeObservation(fainter, Obs(101, 1050, KIND_VISUAL));
  EXPECT_EQ(fainter, Obs(101, 1050, KIND_UNKNOWN));

  Observation seen = Obs(100, 1050, KIND_UNKNOWN, "x");
  MergeObservation(seen, Obs(101, 10900));
  EXPECT_EQ(seen, Obs(100, 1050, KIND_UNKNOWN, "x"));

  Observation both = Obs(100, 10900);
  MergeObservation(both, Obs(101, 11000));
  EXPECT_EQ(both.mag, 10950);
  EXPECT_EQ(both.kind, 32);

  // A negative merge count only comes from a damaged file; it must not
  // divide by zero.
  Observation damaged = Obs(100, 800, -64);
  MergeObservation(damaged, Obs(101, 900));
  EXPECT_EQ(damaged.mag, 850);
  EXPECT_EQ(damaged.kind, -32);
}

TEST_F(StarData, ObservationAtPositions) {
  EXPECT_EQ(ObservationAt(1), nullptr);
  for (int jd = 1; jd <= 3; ++jd) InsertObservation(Obs(jd, 800), 0);
  EXPECT_EQ(ObservationAt(0), ObservationAt(1));
  EXPECT_EQ(ObservationAt(-7), ObservationAt(1));
  EXPECT_EQ(ObservationAt(1)->jd, 1);
  EXPECT_EQ(ObservationAt(3)->jd, 3);
  EXPECT_EQ(ObservationAt(4), nullptr);

  // A record keeps its address when others are linked in before it.
  Observation* third = ObservationAt(3);
  InsertObservation(Obs(0, 700), 0);
  EXPECT_EQ(ObservationAt(4), third);

  EXPECT_TRUE(RemoveObservation(2));
  EXPECT_EQ(Dates(currentStar.observations), (std::vector<long double>{0, 2, 3}));
  EXPECT_FALSE(RemoveObservation(4));
  EXPECT_FALSE(RemoveObservation(0));
}

TEST_F(StarData, FreeMemoryLimitsTheList) {
  EXPECT_EQ(FreeMemoryBytes(), HEAP_BUDGET);
  EXPECT_EQ(FreeMemoryBytes() / OBSERVATION_BYTES, MAX_OBSERVATIONS);
  InsertObservation(Obs(1, 800), 0);
  EXPECT_EQ(FreeMemoryBytes(), HEAP_BUDGET - OBSERVATION_BYTES);

  ObservationList& list = currentStar.observations;
  list.Clear();
  for (int i = 0; i < MAX_OBSERVATIONS; ++i) ASSERT_TRUE(list.Append(Obs(2 * i, 800)));
  EXPECT_EQ(FreeMemoryBytes(), 0);
  EXPECT_FALSE(list.Append(Obs(1e9L, 800)));

  currentStar.starChanged = false;
  EXPECT_EQ(InsertObservation(Obs(1, 800), 0), 0);
  EXPECT_EQ(list.count(), MAX_OBSERVATIONS);
  EXPECT_FALSE(currentStar.starChanged);
  // A merge needs no room.
  EXPECT_EQ(InsertObservation(Obs(1, 900), 1.5L), 2);
  EXPECT_EQ(list.count(), MAX_OBSERVATIONS);
  EXPECT_EQ(list.At(2)->kind, 32);
  EXPECT_TRUE(currentStar.starChanged);
}

TEST_F(StarData, ClearStarResetsTheStarOnly) {
  currentStar.record.name = "RS CYG";
  currentStar.record.period = 417.4L;
  currentStar.record.phaseMax = 20;
  currentStar.record.htmlFlag = true;
  InsertObservation(Obs(1, 800), 0);
  currentStar.observations.viewTop = 7;
  currentStar.sun.records.push_back(SunspotRecord{1, 2, 3, 1, 0});
  currentStar.sun.instrumentCount = 1;
  currentStar.sun.instruments[1] = "Refraktor";
  currentStar.incompleteLoad = true;

  ClearStar();
  EXPECT_EQ(currentStar.record, StarRecord{});
  EXPECT_EQ(currentStar.record.maxDate, 2451544.5L);
  EXPECT_EQ(currentStar.record.phaseDecline, 98);
  EXPECT_EQ(currentStar.observations.count(), 0);
  EXPECT_EQ(currentStar.observations.viewTop, 7);
  EXPECT_TRUE(currentStar.sun.records.empty());
  EXPECT_EQ(currentStar.sun.instrumentCount, 0);
  EXPECT_TRUE(currentStar.starChanged);
  EXPECT_FALSE(currentStar.incompleteLoad);
}

}  // namespace
}  // namespace brelkin
