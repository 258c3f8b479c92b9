#include "reports/monthly_data.h"

#include <algorithm>

#include "core/datetime.h"
#include "core/texts.h"

namespace brelkin {

constexpr int ORDER_KEY_LENGTH = 15;

MonthWindow MonthOf(const std::string& yearSlashMonth, bool bavMode) {
  MonthWindow window;
  const std::string year = MidPart(yearSlashMonth, 1, 4);
  const std::string month = MidPart(yearSlashMonth, 6, 2);
  window.monthStart = DateTextToJD("01." + month + "." + year);
  // 35 days on always lies in the following month; its month and year.
  window.monthEnd = DateTextToJD("01." + MidPart(JDToDateText(window.monthStart + 35), 4, 7));
  window.bavMode = bavMode;
  return window;
}

bool QualifiesForMonth(const Observation& obs, const MonthWindow& window) {
  if (obs.jd < window.monthStart || obs.jd > window.monthEnd) return false;
  if (KindCode(obs.kind) != KIND_VISUAL) return false;
  if (window.bavMode && (obs.remark.empty() || obs.remark[0] == '_')) return false;
  return true;
}

RemarkParts SplitRemark(const std::string& remark) {
  const std::string text = !remark.empty() && remark[0] == '*' ? remark.substr(1) : remark;
  const std::size_t digit = text.find_first_of("0123456789");
  if (digit == std::string::npos) return {text, ""};
  return {text.substr(0, digit), text.substr(digit)};
}

void MonthCollector::Add(const StarRecord& record, const ObservationList& list) {
  MonthStar star;
  for (const Observation& obs : list) {
    if (!QualifiesForMonth(obs, window_)) continue;
    star.estimates.push_back(obs);
    ++data_.totalObservations;
    if (obs.mag > INNER_SANCTUM_LIMIT && obs.mag < FAINTER_OFFSET) ++data_.innerSanctums;
  }
  if (star.estimates.empty()) return;
  star.record = record;
  std::size_t at = data_.stars.size();
  if (sortByOrder_) {
    const std::string key = LeftPart(record.orderCode, ORDER_KEY_LENGTH);
    at = static_cast<std::size_t>(std::lower_bound(keys_.begin(), keys_.end(), key) - keys_.begin());
    keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), key);
  }
  data_.stars.insert(data_.stars.begin() + static_cast<std::ptrdiff_t>(at), std::move(star));
}

}  // namespace brelkin
