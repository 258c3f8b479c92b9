// The BAV monthly report form on the printer: 25 rows of estimates a page,
// each page opened by a head with the page number, the month and the
// observer's address, the counts at the foot of the first page and of the
// last. The form is pre-printed, so the print is moved by an inset in
// columns and one in half lines (ESC "=" steps the paper half a line), and
// a test page shows where the rows land.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/config.h"
#include "core/stardata.h"
#include "reports/monthly_data.h"

namespace brelkin {

inline constexpr std::string_view HALF_LINE_STEP = "\x1b=";
constexpr int BAV_ROWS_PER_PAGE = 25;

struct BavFormLayout {
  std::string month;  // "08", as typed
  std::string year;   // "1997"
  int16_t columnInset = 2;
  int16_t halfLineInset = 2;
};

// The head of one page. `pages` is the number of pages the form will take.
std::string BavPageHeader(const ObserverConfig& observer, const BavFormLayout& layout, int pageNumber, int pages);

// One row with its half-line step and line end. `first` is false for the
// further rows of a star on the same page: they leave code and name blank.
std::string BavRow(const BavFormLayout& layout, bool first, const StarRecord& star, const Observation& obs);

// An empty line and the counts.
std::string BavFooter(const BavFormLayout& layout, int32_t innerSanctums, int32_t total);

// The test page: the head, a sample row where the first real row lands,
// empty rows to the end of the page and the foot.
std::string BavTestPage(const ObserverConfig& observer, const BavFormLayout& layout);

// The whole form for the month; `onStar` is told each star as its rows
// begin (progress).
std::string BavForm(const ObserverConfig& observer, const BavFormLayout& layout, const MonthData& data,
                    const std::function<void(const StarRecord&)>& onStar = {});

}  // namespace brelkin
