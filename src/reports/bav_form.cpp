#include "reports/bav_form.h"

#include "core/texts.h"

namespace brelkin {
namespace {

constexpr const char* CRLF = "\r\n";
constexpr char LINE_FEED = '\n';
constexpr char FORM_FEED = '\f';

std::string Inset(const BavFormLayout& layout, int blanks) { return Blanks(layout.columnInset + blanks); }

}  // namespace

std::string BavPageHeader(const ObserverConfig& observer, const BavFormLayout& layout, int pageNumber, int pages) {
  const std::string step(HALF_LINE_STEP);
  std::string out;
  for (int i = 0; i < layout.halfLineInset; ++i) out += step;
  out += Inset(layout, 7) + LongText(pageNumber) + Blanks(7) + LongText(pages) + CRLF;
  out += CRLF;
  out += Inset(layout, 14) + layout.month + Blanks(13) + layout.year + CRLF;
  out += Inset(layout, 62) + observer.aavsoCode + CRLF;
  out += Inset(layout, 8) + observer.observerName + LINE_FEED + CRLF;
  out += Inset(layout, 8) + observer.street + step + CRLF;
  out += Inset(layout, 5) + observer.city + step + CRLF;
  out += Inset(layout, 7) + FixedWidth(observer.country, 15) + Blanks(6) + observer.zip + LINE_FEED + CRLF;
  out += Inset(layout, 20) + "UT" + step + CRLF;
  out += Inset(layout, 10) + observer.instrumentText + CRLF;
  out += step + LINE_FEED + CRLF;
  return out;
}

std::string BavRow(const BavFormLayout& layout, bool first, const StarRecord& star, const Observation& obs) {
  const RemarkParts remark = SplitRemark(obs.remark);
  std::string out(HALF_LINE_STEP);
  out += Inset(layout, 0);
  out += first ? FixedWidth(star.orderCode, 8) + " " + FixedWidth(star.name, 8) : Blanks(17);
  out += RealText(obs.jd, 7, 2) + " ";
  if (obs.mag < FAINTER_OFFSET) {
    out += RealTextAligned(obs.mag / 100.0L, 2, 1) + "  ";
  } else {
    out += "<" + RealTextAligned((obs.mag - FAINTER_OFFSET) / 100.0L, 2, 1) + " ";
  }
  out += FixedWidth(remark.codes, 17) + " " + FixedWidth(remark.rest, 10) + star.chart + CRLF;
  return out;
}

std::string BavFooter(const BavFormLayout& layout, int32_t innerSanctums, int32_t total) {
  return std::string(CRLF) + Inset(layout, 27) + IntTextRight(static_cast<int16_t>(innerSanctums), 5) + Blanks(35) +
         LongText(total) + CRLF;
}

std::string BavTestPage(const ObserverConfig& observer, const BavFormLayout& layout) {
  // A row as a real one prints: every column filled, so the insets can be
  // judged against the form's boxes.
  StarRecord sample;
  sample.orderCode = "0000+00";
  sample.name = "TEST";
  sample.chart = "Karte";
  const Observation obs{2440000.0L, 890, KIND_VISUAL, "B 1234567890"};
  std::string out = BavPageHeader(observer, layout, 1, 0);
  out += BavRow(layout, true, sample, obs);
  for (int row = 1; row < BAV_ROWS_PER_PAGE; ++row) out += std::string(HALF_LINE_STEP) + CRLF;
  out += BavFooter(layout, 0, 1) + FORM_FEED;
  return out;
}

std::string BavForm(const ObserverConfig& observer, const BavFormLayout& layout, const MonthData& data,
                    const std::function<void(const StarRecord&)>& onStar) {
  const int pages = (data.totalObservations + BAV_ROWS_PER_PAGE - 1) / BAV_ROWS_PER_PAGE;
  int pageNumber = 1;
  int rowsOnPage = 0;
  std::string out = BavPageHeader(observer, layout, pageNumber, pages);
  for (const MonthStar& star : data.stars) {
    if (onStar) onStar(star.record);
    bool first = true;
    for (const Observation& obs : star.estimates) {
      // A full page is closed only when another row follows, so a month
      // that ends on a page's last row leaves no empty page behind.
      if (rowsOnPage == BAV_ROWS_PER_PAGE) {
        if (pageNumber == 1) out += BavFooter(layout, data.innerSanctums, data.totalObservations);
        ++pageNumber;
        out += FORM_FEED;
        out += BavPageHeader(observer, layout, pageNumber, pages);
        rowsOnPage = 0;
        first = true;  // the star's code and name again at the top of the page
      }
      out += BavRow(layout, first, star.record, obs);
      ++rowsOnPage;
      first = false;
    }
  }
  for (; rowsOnPage < BAV_ROWS_PER_PAGE; ++rowsOnPage) out += std::string(HALF_LINE_STEP) + CRLF;
  out += BavFooter(layout, data.innerSanctums, data.totalObservations) + FORM_FEED;
  return out;
}

}  // namespace brelkin
