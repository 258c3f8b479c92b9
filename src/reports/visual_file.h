// The month's estimates in the AAVSO Visual File Format (ABC0396.txt beside
// the raw and sum files): the six parameter lines, then one line per
// estimate with the fields NAME, DATE, MAG, COMMENTCODE, COMP1, COMP2, CHART
// and NOTES separated by commas, "na" for a field that is not known.
#pragma once

#include <string>

#include "core/config.h"
#include "reports/monthly_data.h"

namespace brelkin {

// The comment codes the format takes for visual estimates.
inline constexpr const char* VISUAL_COMMENT_CODES = "BDIKLSUVWYZ";

// The whole file; the software line names brelkin and `version`.
std::string MakeVisualFile(const ObserverConfig& observer, const MonthData& data, const std::string& version);

// The codes of a remark as the format's comment codes: each code that has a
// counterpart, once, in alphabetical order; "na" when none has.
std::string VisualCommentCodes(const std::string& remarkCodes);

// A field as the format takes it: plain ASCII (umlauts spelled out, other
// characters as "?"), no comma and no control character, blanks at the ends
// dropped, cut to `limit` characters; "na" when nothing is left.
std::string VisualField(const std::string& text, std::size_t limit);

}  // namespace brelkin
