// The estimates of one calendar month for the monthly report, gathered in
// one walk over the star files: which estimates qualify, the split of a
// remark into its codes and the rest, the stars in order-code or directory
// order and the month's totals.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/stardata.h"
#include "core/stardirectory.h"

namespace brelkin {

struct MonthWindow {
  JulianDate monthStart = 0;  // first day of the month, 0 h local time
  JulianDate monthEnd = 0;    // first day of the following month, 0 h (included)
  bool bavMode = false;       // only estimates with a remark that is reported
};

// A month typed as "YYYY/MM" (or "YYYY/M"): false unless the year has four
// digits and the month is 1 to 12, so a mistyped month never becomes a window
// of centuries.
bool ParseMonth(const std::string& yearSlashMonth, int& year, int& month);

// The window of a month (year 1..9999, month 1..12).
MonthWindow MonthOf(int year, int month, bool bavMode);

// A visual estimate inside the window (both ends included); in BAV mode also
// with a remark that is not empty and does not begin with "_".
bool QualifiesForMonth(const Observation& obs, const MonthWindow& window);

// A remark split for the forms: a leading "*" dropped, then the codes up to
// the first digit and the rest from that digit on.
struct RemarkParts {
  std::string codes;
  std::string rest;
};
RemarkParts SplitRemark(const std::string& remark);

// Brighter than 13.81 mag but seen (not a fainter-than estimate).
constexpr int16_t INNER_SANCTUM_LIMIT = 1380;

struct MonthStar {
  StarRecord record;                      // the header of the star file
  std::vector<Observation> estimates;     // the qualifying ones, in file order
};

struct MonthData {
  std::vector<MonthStar> stars;  // stars with qualifying estimates, in report order
  int32_t totalObservations = 0;
  int32_t innerSanctums = 0;
};

// Collects the month from stars handed over in directory order. With
// `sortByOrder` the stars are kept by the first 15 characters of their order
// code; a star whose key equals earlier ones goes in front of them.
class MonthCollector {
 public:
  MonthCollector(const MonthWindow& window, bool sortByOrder) : window_(window), sortByOrder_(sortByOrder) {}
  void Add(const StarRecord& record, const ObservationList& list);
  MonthData Take() { return std::move(data_); }

 private:
  MonthWindow window_;
  bool sortByOrder_;
  MonthData data_;
  std::vector<std::string> keys_;
};

}  // namespace brelkin
