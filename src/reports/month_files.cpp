#include "reports/month_files.h"

#include <cmath>

#include "core/datetime.h"
#include "core/textfile.h"
#include "core/texts.h"
#include "reports/visual_file.h"

namespace brelkin {
namespace {

bool IsPlainNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

std::string RightAligned(const std::string& s, int width) { return Blanks(width - static_cast<int>(s.size())) + s; }

std::string AfoevLine(const ObserverConfig& observer, const StarRecord& star, const Observation& obs,
                      const RemarkParts& remark) {
  const bool fainter = obs.mag >= FAINTER_OFFSET;
  const int tenths = (fainter ? obs.mag - FAINTER_OFFSET : obs.mag) / 10;
  return FixedWidth(star.name, 8) + "  " + observer.afoevCode + RightAligned(RealText(obs.jd - 2400000, 0, 2), 8) +
         (remark.codes.find('I') != std::string::npos ? ":" : " ") + (fainter ? "<" : " ") +
         RightAligned(LongText(tenths), 3) + "D";
}

// The part both AAVSO files share.
std::string AavsoLineStart(const StarRecord& star, const Observation& obs, const RemarkParts& remark) {
  std::string brightness = obs.mag < FAINTER_OFFSET
                               ? RealTextAligned(obs.mag / 100.0L, 3, 1)
                               : "<" + RealTextAligned((obs.mag - FAINTER_OFFSET) / 100.0L, 2, 1);
  return FixedWidth(star.orderCode, 8) + Blanks(5) + FixedWidth(UpperGerman(star.name), 10) + Blanks(5) +
         RealTextAligned(obs.jd, 9, 3) + Blanks(4) + brightness + " " + FixedWidth(remark.codes, 4);
}

}  // namespace

std::string AavsoFileBase(const std::string& aavsoCode, JulianDate monthStart) {
  std::string code;
  for (char c : LeftPart(aavsoCode, 3)) {
    if (IsPlainNameCharacter(c)) code += c;
  }
  const std::string date = JDToDateText(monthStart);
  return code + MidPart(date, 4, 2) + MidPart(date, 9, 2);
}

MonthFiles MakeMonthFiles(const ObserverConfig& observer, const std::string& month, const std::string& year,
                          const MonthData& data) {
  MonthFiles files;
  AppendTextLine(files.afoev, "Observations by " + observer.observerName + " (" + observer.afoevCode + ")");
  AppendTextLine(files.afoev, "Month: " + year + "/" + month);
  AppendTextLine(files.afoev, "");

  AppendTextLine(files.sum, observer.observerName);
  AppendTextLine(files.sum, observer.street);
  AppendTextLine(files.sum, observer.zip + " " + observer.city + "   " + observer.country);
  AppendTextLine(files.sum, "");
  AppendTextLine(files.sum, "Report Number:");
  AppendTextLine(files.sum, "Observations for " + year + "/" + month);
  AppendTextLine(files.sum, "Instruments: " + observer.instrumentText);
  AppendTextLine(files.sum, "Total Observations: " + LongText(data.totalObservations));
  AppendTextLine(files.sum, "Total Inner Sanctums: " + LongText(data.innerSanctums));
  AppendTextLine(files.sum, "AAVSO Observer Initials: " + observer.aavsoCode);
  AppendTextLine(files.sum, std::string(32, '-'));

  for (const MonthStar& star : data.stars) {
    for (const Observation& obs : star.estimates) {
      const RemarkParts remark = SplitRemark(obs.remark);
      AppendTextLine(files.afoev, AfoevLine(observer, star.record, obs, remark));
      const std::string start = AavsoLineStart(star.record, obs, remark);
      AppendTextLine(files.raw, start + Blanks(5) + observer.aavsoCode);
      AppendTextLine(files.sum, start + " " + remark.rest);
    }
  }
  files.visual = MakeVisualFile(observer, data, BRELKIN_VERSION);
  return files;
}

}  // namespace brelkin
