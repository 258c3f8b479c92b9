#include "reports/monthly_data.h"

#include <algorithm>

#include "core/datetime.h"
#include "core/texts.h"

namespace brelkin {

constexpr int ORDER_KEY_LENGTH = 15;

namespace {

bool AllDigits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

std::string FirstOfMonth(int year, int month) {
  return "01." + IntTextZero(static_cast<int16_t>(month), 2) + "." + IntTextZero(static_cast<int16_t>(year), 4);
}

}  // namespace

bool ParseMonth(const std::string& yearSlashMonth, int& year, int& month) {
  const std::string yearText = MidPart(yearSlashMonth, 1, 4);
  const std::string monthText = WithoutTrailingBlanks(MidPart(yearSlashMonth, 6, 3));
  if (yearText.size() != 4 || !AllDigits(yearText) || monthText.size() > 2 || !AllDigits(monthText)) return false;
  if (MidPart(yearSlashMonth, 5, 1) != "/") return false;
  year = TextToInt(yearText);
  month = TextToInt(monthText);
  // The window ends on the first of the following month, which needs a
  // four-digit year too.
  return year >= 1 && year <= 9998 && month >= 1 && month <= 12;
}

MonthWindow MonthOf(int year, int month, bool bavMode) {
  MonthWindow window;
  window.monthStart = DateTextToJD(FirstOfMonth(year, month));
  window.monthEnd = month == 12 ? DateTextToJD(FirstOfMonth(year + 1, 1)) : DateTextToJD(FirstOfMonth(year, month + 1));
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
