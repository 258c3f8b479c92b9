// The month's report files for the AFOEV (afoev.lst) and the AAVSO (a raw
// and a sum file named from the observer's AAVSO code and the month, such as
// ABC0396.raw and ABC0396.sum, and ABC0396.txt in the Visual File Format the
// AAVSO takes today): one line per estimate of the BAV form.
#pragma once

#include <string>

#include "core/config.h"
#include "reports/monthly_data.h"

namespace brelkin {

inline constexpr const char* AFOEV_FILE = "afoev.lst";

struct MonthFiles {
  std::string afoev;
  std::string raw;
  std::string sum;
  std::string visual;  // <stem>.txt
};

// `month` ("08") and `year` ("1997") as typed.
MonthFiles MakeMonthFiles(const ObserverConfig& observer, const std::string& month, const std::string& year,
                          const MonthData& data);

// The AAVSO files' name without extension: the first three characters of the
// AAVSO code, the month and the year's last two digits, from the month's
// first day. Characters of the code other than letters and digits are left
// out, so the name stays a plain name in the data directory.
std::string AavsoFileBase(const std::string& aavsoCode, JulianDate monthStart);

}  // namespace brelkin
