// The star directory's order, computed with one key per name and one sort,
// against placing each name in turn in front of the first entry of its
// letter that SortsAfter it. The two must agree for every scan order, also
// where SortsAfter leaves names unordered against each other (numbers of
// different lengths, designations of no catalogue form).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <vector>

#include "core/stardirectory.h"

namespace brelkin {
namespace {

std::vector<std::string> PlacedOneByOne(const std::vector<std::string>& names) {
  std::array<std::vector<std::string>, 27> buckets;
  for (const std::string& name : names) {
    int b = name.empty() ? -1 : static_cast<unsigned char>(name[0]) - 'A';
    if (b < 0 || b > 25) b = 26;
    auto& bucket = buckets[static_cast<std::size_t>(b)];
    auto at = bucket.begin();
    while (at != bucket.end() && !SortsAfter(*at, name)) ++at;
    bucket.insert(at, name);
  }
  std::vector<std::string> order;
  for (const auto& bucket : buckets) order.insert(order.end(), bucket.begin(), bucket.end());
  return order;
}

std::vector<std::string> Sorted(const std::vector<std::string>& names) {
  std::vector<std::string> order;
  for (const std::size_t i : CatalogueOrder(names)) order.push_back(names[i]);
  return order;
}

TEST(CatalogueOrder, TheDirectoryOfTheExample) {
  const std::vector<std::string> names = {"CYGRR", "AQLR", "CYGR", "CYGAA", "CYG1500"};
  EXPECT_EQ(Sorted(names), (std::vector<std::string>{"AQLR", "CYGR", "CYGRR", "CYGAA", "CYG1500"}));
}

// Numbered designations of different lengths are not ordered against each
// other: the order of the scan decides, as it did when each was placed.
TEST(CatalogueOrder, NumbersKeepTheOrderTheScanGives) {
  const std::vector<std::string> a = {"CYG335", "CYG1500", "CYG400"};
  const std::vector<std::string> b = {"CYG1500", "CYG400", "CYG335"};
  EXPECT_EQ(Sorted(a), PlacedOneByOne(a));
  EXPECT_EQ(Sorted(b), PlacedOneByOne(b));
  EXPECT_NE(Sorted(a), Sorted(b));
}

// Names of every kind, in many scan orders: letter designations, equal keys,
// numbers, V-numbers, novae, short and odd names, other first characters.
TEST(CatalogueOrder, SameAsPlacingEachNameInTurn) {
  std::vector<std::string> pool = {"CYGR",   "CYGZ",    "CYGRR",    "CYGRS",     "CYGSS",  "CYGZZ",   "CYGAA",
                                   "CYGAB",  "CYGQZ",   "CYG1",     "CYG12",     "CYG335", "CYG1500", "CYG99999",
                                   "CYGV335", "CYGV1500", "CYGV1",   "CYGN75",    "CYGNOVA", "CYG",    "CY",
                                   "C",      "CYGR1",   "CYG R",    "CYG-1",     "CYG0",   "CYG00012", "AQLR",
                                   "AQL1500", "AQLV603", "ANDR",    "ANDRS",     "ANTS",   "ZZZ",     "123",
                                   "_ABC",   "~XY",     "CYGXYZAB", "CYGABCDEFGH", "CYGR[", "CYGA\xC4", "CYGAQ"};
  std::mt19937 rng(2026);
  for (int i = 0; i < 40; ++i) pool.push_back("ORI" + std::to_string(rng() % 3000));
  for (int i = 0; i < 20; ++i) pool.push_back("ORIV" + std::to_string(rng() % 2000));
  for (int round = 0; round < 300; ++round) {
    std::vector<std::string> names;
    const std::size_t count = 1 + rng() % pool.size();
    for (std::size_t i = 0; i < count; ++i) names.push_back(pool[rng() % pool.size()]);  // repeats too
    EXPECT_EQ(Sorted(names), PlacedOneByOne(names)) << "round " << round;
  }
}

}  // namespace
}  // namespace brelkin
