#include "core/relative_numbers.h"

#include <gtest/gtest.h>

#include <vector>

namespace brelkin {
namespace {

SunData Sun(int instruments, std::vector<SunspotRecord> records) {
  SunData sun;
  sun.instrumentCount = static_cast<int16_t>(instruments);
  for (int i = 1; i <= instruments; ++i) sun.instruments[static_cast<std::size_t>(i)] = "I" + std::to_string(i);
  sun.records = std::move(records);
  return sun;
}

std::vector<int> Relative(const SunData& sun) {
  std::vector<int> numbers;
  for (const SunspotRecord& r : sun.records) numbers.push_back(r.relativeNumber);
  return numbers;
}

TEST(RelativeNumbers, ReducedToTheInstrumentWithMostSpotsPerGroup) {
  // A: (2, 10) and (1, 3), mean 4; B: (2, 12), mean 6. B's factor is 1, A's 1.5.
  SunData sun = Sun(2, {{1, 2, 10, 1, 0}, {2, 1, 3, 1, 0}, {3, 2, 12, 2, 0}});
  InstrumentStats stats;
  RecomputeRelativeNumbers(sun, stats);
  EXPECT_EQ(Relative(sun), (std::vector<int>{35, 14, 32}));
  EXPECT_EQ(stats.instrumentUses[1], 2);
  EXPECT_EQ(stats.instrumentUses[2], 1);
  EXPECT_EQ(stats.instrumentFactor[1], 1.5L);
  EXPECT_EQ(stats.instrumentFactor[2], 1.0L);
}

TEST(RelativeNumbers, RecordsWithoutGroupsCountButAddNothing) {
  // A: (2, 12) and (0, 5): mean (6 + 0) / 2 = 3; B: (1, 6), mean 6; A's factor 2.
  SunData sun = Sun(2, {{1, 2, 12, 1, 0}, {2, 0, 5, 1, 0}, {3, 1, 6, 2, 0}});
  InstrumentStats stats;
  RecomputeRelativeNumbers(sun, stats);
  EXPECT_EQ(stats.instrumentUses[1], 2);
  EXPECT_EQ(stats.instrumentFactor[1], 2.0L);
  EXPECT_EQ(Relative(sun), (std::vector<int>{44, 10, 16}));
}

// An instrument without a mean would divide by zero: it keeps its counts as
// they are (factor 1), and so does a record naming no instrument of the table.
TEST(RelativeNumbers, InstrumentsWithoutAMeanGetFactorOne) {
  SunData sun = Sun(3, {{1, 2, 8, 1, 0}, {2, 3, 0, 2, 0}, {3, 0, 7, 2, 0}, {4, 1, 9, 7, 0}, {5, 1, 9, 0, 0}});
  InstrumentStats stats;
  RecomputeRelativeNumbers(sun, stats);
  EXPECT_EQ(stats.instrumentFactor[1], 1.0L);  // the best
  EXPECT_EQ(stats.instrumentFactor[2], 1.0L);  // no spots
  EXPECT_EQ(stats.instrumentFactor[3], 1.0L);  // no records
  EXPECT_EQ(stats.instrumentUses[3], 0);
  EXPECT_EQ(Relative(sun), (std::vector<int>{28, 30, 7, 19, 19}));

  SunData none = Sun(0, {{1, 2, 8, 1, 0}});
  RecomputeRelativeNumbers(none, stats);
  EXPECT_EQ(Relative(none), std::vector<int>{28});
}

TEST(RelativeNumbers, WorksOnTheCurrentSun) {
  currentStar = CurrentStar{};
  currentStar.sun = Sun(1, {{1, 4, 20, 1, 0}});
  RecomputeRelativeNumbers();
  EXPECT_EQ(currentStar.sun.records[0].relativeNumber, 60);
  EXPECT_EQ(instrumentStats.instrumentUses[1], 1);
  currentStar = CurrentStar{};
}

}  // namespace
}  // namespace brelkin
