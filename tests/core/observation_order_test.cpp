// The observation list against the plain form of its insertion: a walk from
// the first record over a flat array. Whatever the list's inner structure and
// however it finds the place, every insertion must return the same position
// and leave the same records in the same order, for lists in date order and
// out of it, with equal dates, merges and dates that compare with nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/stardata.h"

namespace brelkin {
namespace {

// The insertion by a walk from the first record, on a flat array.
int ReferenceInsert(std::vector<Observation>& list, const Observation& obs, long double window) {
  if (list.empty()) {
    list.push_back(obs);
    return 1;
  }
  std::size_t i = 0;
  while (list[i].jd < obs.jd && i + 1 < list.size()) ++i;
  const int pos = static_cast<int>(i) + 1;
  Observation& cur = list[i];
  if (cur.jd >= obs.jd) {
    if (obs.jd > cur.jd - window && KindCode(cur.kind) == KIND_UNKNOWN) {
      MergeObservation(cur, obs);
      return pos;
    }
    if (i > 0 && obs.jd < list[i - 1].jd + window && KindCode(list[i - 1].kind) == KIND_UNKNOWN) {
      MergeObservation(list[i - 1], obs);
      return pos;
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(i), obs);
    return pos;
  }
  if (obs.jd <= cur.jd + window && KindCode(cur.kind) == KIND_UNKNOWN) {
    MergeObservation(cur, obs);
    return pos;
  }
  // cur is the last record, or one whose date compares with nothing: the
  // new one goes right behind it.
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, obs);
  return pos + 1;
}

// Equal when both are the same number or both compare with nothing.
bool SameDate(long double a, long double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

::testing::AssertionResult SameRecords(const ObservationList& list, const std::vector<Observation>& expected) {
  if (list.count() != static_cast<int>(expected.size())) {
    return ::testing::AssertionFailure() << "count " << list.count() << " instead of " << expected.size();
  }
  std::size_t i = 0;
  for (const Observation& o : list) {
    const Observation& e = expected[i];
    const Observation* at = list.At(static_cast<int>(i) + 1);
    if (at != &o) return ::testing::AssertionFailure() << "At(" << i + 1 << ") is not the record iterated";
    if (!SameDate(o.jd, e.jd) || o.mag != e.mag || o.kind != e.kind || o.remark != e.remark) {
      return ::testing::AssertionFailure() << "record " << i + 1 << ": jd " << static_cast<double>(o.jd) << " mag "
                                           << o.mag << " kind " << o.kind << ", expected jd "
                                           << static_cast<double>(e.jd) << " mag " << e.mag << " kind " << e.kind;
    }
    ++i;
  }
  return ::testing::AssertionSuccess();
}

struct Scenario {
  const char* name;
  int start;           // records appended first, in file order
  bool startSorted;    // those in date order, or shuffled
  int inserts;         // then inserted one by one
  int dateSpread;      // dates drawn from 0..dateSpread days (small: many equal dates)
  bool wholeDays;      // whole days only, so that equal dates are common
  long double window;  // merging window
  int nanEvery;        // every n-th date compares with nothing (0: never)
  int removeEvery;     // every n-th step removes a record instead (0: never)
  bool atTheEnd;       // new dates mostly later than all before
};

const Scenario kScenarios[] = {
    {"sorted, no window", 2000, true, 3000, 5000, false, 0, 0, 0, false},
    {"sorted, merging window", 2000, true, 3000, 3000, false, 0.6L, 0, 0, false},
    {"equal dates", 300, true, 2500, 40, true, 0, 0, 0, false},
    {"equal dates, merging", 300, true, 2500, 40, true, 1.0L, 0, 0, false},
    {"unsorted file", 1500, false, 1500, 2000, false, 0, 0, 0, false},
    {"unsorted file, merging", 1500, false, 1500, 2000, true, 0.6L, 0, 0, false},
    {"dates that compare with nothing", 600, true, 1500, 1000, false, 0.6L, 97, 0, false},
    {"removals between insertions", 1200, true, 3000, 2000, false, 0.6L, 0, 5, false},
    {"unsorted with removals", 800, false, 2000, 500, true, 0, 0, 7, false},
    {"new estimates at the end", 1000, true, 4000, 1000, false, 0.6L, 0, 0, true},
    {"empty at first", 0, true, 2000, 800, false, 0.3L, 0, 11, false},
};

class ObservationOrder : public ::testing::TestWithParam<Scenario> {};

TEST_P(ObservationOrder, SameAsTheWalkOverAFlatArray) {
  const Scenario& s = GetParam();
  std::mt19937 rng(4711);
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  int step = 0;
  long double lastDate = s.dateSpread;
  auto date = [&]() -> long double {
    ++step;
    if (s.nanEvery > 0 && step % s.nanEvery == 0) return nan;
    if (s.atTheEnd && rng() % 10 != 0) {
      lastDate += static_cast<long double>(rng() % 1000) / 1000;
      return lastDate;
    }
    const long double day = 2450000 + static_cast<long double>(rng() % static_cast<unsigned>(s.dateSpread));
    return s.wholeDays ? day : day + static_cast<long double>(rng() % 1000) / 1000;
  };
  auto estimate = [&]() {
    Observation o;
    o.jd = date();
    o.mag = static_cast<int16_t>(700 + rng() % 500 + (rng() % 6 == 0 ? FAINTER_OFFSET : 0));
    o.kind = static_cast<int16_t>(rng() % 4 == 0 ? KIND_VISUAL : KIND_UNKNOWN);
    o.remark = std::to_string(step);
    return o;
  };

  std::vector<Observation> start;
  for (int i = 0; i < s.start; ++i) start.push_back(estimate());
  if (s.startSorted) {
    std::stable_sort(start.begin(), start.end(), [](const Observation& a, const Observation& b) {
      return a.jd < b.jd;  // NaN dates stay where they fall
    });
  }
  ObservationList list;
  std::vector<Observation> expected;
  for (const Observation& o : start) {
    ASSERT_TRUE(list.Append(o));
    expected.push_back(o);
  }
  ASSERT_TRUE(SameRecords(list, expected));

  for (int i = 0; i < s.inserts; ++i) {
    if (s.removeEvery > 0 && i % s.removeEvery == s.removeEvery - 1 && !expected.empty()) {
      const int n = 1 + static_cast<int>(rng() % expected.size());
      ASSERT_TRUE(list.Remove(n));
      expected.erase(expected.begin() + (n - 1));
      continue;
    }
    const Observation o = estimate();
    const int want = ReferenceInsert(expected, o, s.window);
    ASSERT_EQ(list.Insert(o, s.window), want) << s.name << ", insertion " << i;
    if (i % 97 == 0) {
      ASSERT_TRUE(SameRecords(list, expected)) << s.name << ", insertion " << i;
    }
  }
  EXPECT_TRUE(SameRecords(list, expected)) << s.name;
}

INSTANTIATE_TEST_SUITE_P(Lists, ObservationOrder, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c != '\0'; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

// Dates changed through a record's pointer or SetDate decide how the next
// insertion finds its place: a list put out of order is walked, one put back
// in order is searched again, and both give the walk's answer.
TEST(ObservationOrderChanges, DatesChangedInPlaceAreSeenByTheNextInsertion) {
  ObservationList list;
  std::vector<Observation> expected;
  for (int i = 0; i < 1000; ++i) {
    const Observation o{2450000.0L + i, 800, KIND_VISUAL, ""};
    list.Append(o);
    expected.push_back(o);
  }
  EXPECT_TRUE(list.InDateOrder());

  // Out of order through the pointer At() hands out: the walk stops at it.
  list.At(500)->jd = 2460000;
  expected[499].jd = 2460000;
  EXPECT_FALSE(list.InDateOrder());
  Observation late{2450200.5L, 900, KIND_VISUAL, "a"};
  EXPECT_EQ(list.Insert(late, 0), ReferenceInsert(expected, late, 0));
  EXPECT_TRUE(SameRecords(list, expected));

  // Back in order through SetDate: the record moved by hand gets a date
  // between its neighbours.
  int moved = 0;
  for (int n = 1; n <= list.count(); ++n) {
    if (list.At(n)->jd == 2460000) moved = n;
  }
  ASSERT_GT(moved, 1);
  ASSERT_TRUE(list.SetDate(moved, list.At(moved - 1)->jd));
  expected[static_cast<std::size_t>(moved) - 1].jd = expected[static_cast<std::size_t>(moved) - 2].jd;
  EXPECT_TRUE(list.InDateOrder());
  Observation middle{2450499.0L, 910, KIND_VISUAL, "b"};
  EXPECT_EQ(list.Insert(middle, 0), ReferenceInsert(expected, middle, 0));
  EXPECT_TRUE(SameRecords(list, expected));

  // Out of order again through SetDate alone.
  ASSERT_TRUE(list.SetDate(2, 2449000.0L));
  expected[1].jd = 2449000.0L;
  EXPECT_FALSE(list.InDateOrder());
  Observation early{2449500.0L, 920, KIND_VISUAL, "c"};
  EXPECT_EQ(list.Insert(early, 0), ReferenceInsert(expected, early, 0));
  EXPECT_TRUE(SameRecords(list, expected));
  EXPECT_FALSE(list.SetDate(0, 1));
  EXPECT_FALSE(list.SetDate(list.count() + 1, 1));

  // Removing the record out of order puts the list back in order.
  ASSERT_EQ(list.At(3)->jd, 2449000.0L);
  ASSERT_TRUE(list.Remove(3));
  expected.erase(expected.begin() + 2);
  EXPECT_TRUE(list.InDateOrder());
}

// A record keeps its address while thousands of others are inserted around
// it, and a list moved from is empty.
TEST(ObservationOrderChanges, RecordsStayWhereTheyAreAndAMovedListIsEmpty) {
  ObservationList list;
  list.Append({2450000.5L, 800, KIND_VISUAL, "fixed"});
  const Observation* fixed = list.At(1);
  for (int i = 0; i < 5000; ++i) {
    list.Insert({2450000.0L + (i % 2 == 0 ? -1 : 1) * (i + 1) * 0.001L, 700, KIND_VISUAL, ""}, 0);
  }
  int position = 0;
  for (int n = 1; n <= list.count(); ++n) {
    if (list.At(n)->remark == "fixed") position = n;
  }
  ASSERT_GT(position, 0);
  EXPECT_EQ(list.At(position), fixed);
  EXPECT_EQ(fixed->jd, 2450000.5L);

  ObservationList moved(std::move(list));
  EXPECT_EQ(moved.count(), 5001);
  EXPECT_EQ(list.count(), 0);  // NOLINT(bugprone-use-after-move): moved from is empty
  EXPECT_EQ(list.begin(), list.end());
  EXPECT_EQ(list.At(1), nullptr);
  EXPECT_EQ(list.Insert({1, 800, KIND_VISUAL, ""}, 0), 1);
}

}  // namespace
}  // namespace brelkin
