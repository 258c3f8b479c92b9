#include "reports/html_page.h"

#include <array>
#include <cmath>

#include "core/datetime.h"
#include "core/light_curve_model.h"
#include "core/textfile.h"
#include "core/texts.h"

namespace brelkin {
namespace {

// The constellation index: the anchors a reader jumps to. The last entry
// (character 127) compares greater than every star file name, so the anchors
// stop there.
constexpr std::array<const char*, 16> INDEX_KEYS = {"A", "B", "C", "CM", "Cyg", "D", "G", "H",
                                                    "L", "O", "P", "S", "T", "U", "V", "\x7f"};
constexpr std::size_t INDEX_KEY_COUNT = 15;

// The statistics begin on the weekday of this date, a Sunday.
constexpr const char* WEEK_REFERENCE_DATE = "11.02.1996";

// A template's lines, each with CR LF. They are copied whole, tabs and long
// lines included: the user's mark-up must reach the page unchanged.
void CopyTemplate(std::string& out, std::string_view data) {
  std::size_t pos = 0;
  while (pos < data.size()) {
    std::size_t end = data.find('\n', pos);
    if (end == std::string_view::npos) end = data.size();
    std::size_t length = end - pos;
    while (length > 0 && data[pos + length - 1] == '\r') --length;
    out.append(data.substr(pos, length));
    out.append("\r\n");
    pos = end + 1;
  }
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }
std::string Anchor(const std::string& key) { return "<A NAME=" + Quoted(key) + ">"; }

// "1997/08" and "1997/08/03" from a date's text.
std::string YearMonth(JulianDate jd) {
  const std::string t = JDToDateText(jd);
  return MidPart(t, 7, 4) + "/" + MidPart(t, 4, 2);
}
std::string YearMonthDay(JulianDate jd) { return YearMonth(jd) + "/" + MidPart(JDToDateText(jd), 1, 2); }

struct WeekStatistics {
  std::array<int32_t, MAX_STAT_WEEKS> sum{};
  std::array<int32_t, MAX_STAT_WEEKS> count{};
  std::array<int32_t, MAX_STAT_WEEKS> faintest{};
  int32_t brightestSeen = 0;
};

// A star's name as page text: "<", ">" and "&" in a name would otherwise
// be read as markup and break the table or the page.
std::string PageText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

}  // namespace

HtmlPageValues MakeHtmlPageValues(long double weeksBefore, long double weeksAfter, int statWeeks, int limit) {
  HtmlPageValues v;
  v.todayText = TodayText();
  v.clockText = LeftPart(NowText(), 5);
  v.today = DateTextToJD(v.todayText);
  v.maxWindowStart = v.today - 7 * weeksBefore;
  v.maxWindowEnd = v.today + 7 * weeksAfter;
  v.statWeeks = statWeeks;
  v.limitMag = limit == 0 ? int16_t{9999} : static_cast<int16_t>(limit * 100);
  return v;
}

JulianDate StatisticsStart(JulianDate today, int statWeeks) {
  const JulianDate base = today - 7.0L * statWeeks;
  // Both dates are 0 h local time, so they lie whole days apart.
  const long long days = std::llround(base - DateTextToJD(WEEK_REFERENCE_DATE));
  const long long weekday = ((days % 7) + 7) % 7;  // 0 on a Sunday
  return base + static_cast<long double>(7 - weekday);
}

HtmlPageBuilder::HtmlPageBuilder(const HtmlPageValues& values, std::string_view head)
    : values_(values), statStart_(StatisticsStart(values.today, values.statWeeks)) {
  CopyTemplate(html_, head);
  const std::string update = "Update: " + values_.todayText + ", " + values_.clockText;
  AppendTextLine(html_, "<CENTER>");
  AppendTextLine(html_, update + "<BR><BR>");
  AppendTextLine(html_, "Sternbild: ");
  for (std::size_t k = 0; k < INDEX_KEY_COUNT; ++k) {
    const std::string key = INDEX_KEYS[k];
    AppendTextLine(html_, " <A HREF=" + Quoted("#" + key) + ">" + key + "</A>" +
                              (k + 1 < INDEX_KEY_COUNT ? ", " : ""));
  }
  AppendTextLine(html_, "<BR><BR>");
  AppendTextLine(html_, Anchor(INDEX_KEYS[0]));
  AppendTextLine(html_, "<table border=5 cellpadding=2 cellspacing=4>");
  AppendTextLine(html_, "<tr><th align=center>Stern</th><th align=center>Maximum</th>");
  for (int w = 0; w < values_.statWeeks; ++w) {
    AppendTextLine(html_, "    <th align=center>" + YearMonthDay(statStart_ + 7.0L * w) + "</th>");
  }
  AppendTextLine(html_, "</tr>");

  AppendTextLine(text_, update);
  AppendTextLine(text_, "");
}

bool HtmlPageBuilder::AddStar(const std::string& fileName, const StarRecord& star, const ObservationList& list) {
  if (!star.htmlFlag || !(star.period > 0)) return false;
  const CourseData course = CourseOf(star);
  const JulianDate today = values_.today;
  const int16_t modelNow = ModelBrightness(today, course);
  const JulianDate nextMax = NextMaximum(values_.maxWindowStart, course);
  if (nextMax > values_.maxWindowEnd && modelNow > values_.limitMag) return false;

  const int weeks = values_.statWeeks;
  WeekStatistics stats;
  stats.brightestSeen = values_.limitMag;
  for (const Observation& obs : list) {
    if (obs.jd < statStart_ || obs.jd > today) continue;
    const long double w = std::trunc((obs.jd - statStart_) / 7);
    if (w < 0 || w >= weeks) continue;
    const std::size_t i = static_cast<std::size_t>(w);
    if (obs.mag < FAINTER_OFFSET) {
      stats.sum[i] += obs.mag;
      ++stats.count[i];
      if (obs.mag < stats.brightestSeen) stats.brightestSeen = obs.mag;
    } else if (obs.mag > stats.faintest[i]) {
      stats.faintest[i] = obs.mag;
    }
  }
  if (!(modelNow < values_.limitMag || stats.brightestSeen < values_.limitMag)) return false;

  std::string row = "<tr><td align=left>";
  while (nextKey_ < INDEX_KEYS.size()) {
    const std::string key = INDEX_KEYS[nextKey_];
    if (UpperGerman(key) > LeftPart(fileName, static_cast<int>(key.size()))) break;
    row += Anchor(key);
    ++nextKey_;
  }
  row += PageText(star.name) + "</td>";
  row += "<td align=left>" + YearMonth(nextMax) + "</td>";
  for (int w = 0; w < weeks; ++w) {
    const std::size_t i = static_cast<std::size_t>(w);
    std::string cell;
    if (stats.count[i] >= 1) {
      cell = LongText(Trunc(static_cast<long double>(stats.sum[i]) / stats.count[i] / 10));
    } else if (stats.faintest[i] >= 1) {
      cell = "&lt;" + LongText(Trunc((stats.faintest[i] - FAINTER_OFFSET) / 10.0L));
    } else if (w == weeks - 1) {
      // The model's brightness for now, moved by how far the latest earlier
      // week's mean lay from the model then.
      int32_t e = modelNow;
      for (int j = weeks - 2; j >= 0; --j) {
        const std::size_t k = static_cast<std::size_t>(j);
        if (stats.count[k] < 1) continue;
        e = modelNow + Trunc(static_cast<long double>(stats.sum[k]) / stats.count[k]) -
            ModelBrightness(today - 7.0L * (weeks - 1 - j), course);
        break;
      }
      cell = "(" + LongText(Trunc(e / 10.0L)) + ")";
    }
    row += "<td>" + cell + "</td>";
  }
  row += "</tr>";
  AppendTextLine(html_, row);
  AppendTextLine(text_, Blanks(10) + FixedWidth(star.name, 12) + "  " + YearMonth(nextMax));
  return true;
}

void HtmlPageBuilder::Finish(std::string_view tail, bool hasTail) {
  AppendTextLine(html_, "</table>");
  AppendTextLine(html_, "</CENTER>");
  if (!hasTail) {
    AppendTextLine(html_, "</BODY>");
    AppendTextLine(html_, "</HTML>");
    return;
  }
  CopyTemplate(html_, tail);
}

}  // namespace brelkin
