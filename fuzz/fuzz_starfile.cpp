// The star file reader over arbitrary bytes: no crash, no undefined
// behaviour, the field limits hold; what a save writes is exactly the records
// the input held (found here by a plain reading of the layout of its own, not
// by the reader's result), nothing lost and nothing added; a save that
// copies the estimates standing as a save writes them gives the same bytes,
// and the dates read in the written form are stable; and a load and save
// cycle is stable.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/starfile.h"
#include "core/texts.h"
#include "fuzz_support.h"

namespace {

using namespace brelkin;

bool IsText(char c) { return static_cast<unsigned char>(c) > ' '; }

// The input's lines as the layout defines them: CR, LF and CR LF each end a
// line (CRs before an LF too), control characters are dropped, 255 kept; a
// 1Ah with nothing but blanks and control characters after it ends the file.
std::vector<std::string> LayoutLines(std::string_view in) {
  std::size_t lastText = std::string_view::npos;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (IsText(in[i])) lastText = i;
  }
  const std::size_t from = lastText == std::string_view::npos ? 0 : lastText + 1;
  const std::size_t mark = in.find('\x1a', from);
  if (mark != std::string_view::npos) in = in.substr(0, mark);

  std::vector<std::string> lines;
  std::string line;
  std::size_t i = 0;
  while (i < in.size()) {
    const char c = in[i];
    if (c == '\n' || c == '\r') {
      std::size_t j = i;
      while (j < in.size() && in[j] == '\r') ++j;
      i = (c == '\r' && j < in.size() && in[j] == '\n') ? j + 1 : i + 1;
      lines.push_back(line);
      line.clear();
      continue;
    }
    if (static_cast<unsigned char>(c) >= ' ' && line.size() < 255) line.push_back(c);
    ++i;
  }
  if (!in.empty() && in.back() != '\n' && in.back() != '\r') lines.push_back(line);
  return lines;
}

bool HasText(const std::string& s) {
  for (char c : s) {
    if (IsText(c)) return true;
  }
  return false;
}

bool HasDigit(const std::string& s) { return s.find_first_of("0123456789") != std::string::npos; }

int64_t Count(const std::string& s) {
  std::size_t i = s.find_first_not_of(' ');
  if (i == std::string::npos) return 0;
  const bool negative = s[i] == '-';
  if (s[i] == '-' || s[i] == '+') ++i;
  int64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    if (v < (int64_t{1} << 40)) v = v * 10 + (s[i] - '0');
  }
  return negative ? -v : v;
}

std::string IntLine(long v) { return std::to_string(v); }
std::string RealLine(const std::string& s) { return RealFileText(FileTextToReal(s)); }

// The lines a save must write for the star the input holds.
std::vector<std::string> ExpectedSave(const std::vector<std::string>& lines, std::size_t records) {
  std::vector<std::string> out = {
      LeftPart(lines[0], STAR_NAME_LENGTH), LeftPart(lines[1], ORDER_CODE_LENGTH),
      LeftPart(lines[2], CHART_LENGTH),     LeftPart(lines[3], STAR_TYPE_LENGTH),
      RealLine(lines[4]),                   RealLine(lines[5]),
  };
  for (std::size_t i = 6; i <= 12; ++i) out.push_back(IntLine(TextToInt(lines[i])));
  out.push_back(RealLine(lines[13]));
  out.push_back(TextToInt(lines[14]) == 1 ? "1" : "0");
  out.push_back(IntLine(static_cast<long>(records)));
  for (std::size_t r = 0; r < records; ++r) {
    const std::size_t at = 16 + 4 * r;
    out.push_back(RealLine(lines[at]));
    out.push_back(IntLine(TextToInt(lines[at + 1])));
    out.push_back(IntLine(TextToInt(lines[at + 2])));
    out.push_back(at + 3 < lines.size() ? LeftPart(lines[at + 3], REMARK_LENGTH) : std::string());
  }
  return out;
}

std::vector<std::string> WrittenLines(const std::string& written) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < written.size()) {
    const std::size_t end = written.find("\r\n", start);
    fuzz::Check(end != std::string::npos);
    lines.push_back(written.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using fuzz::Check;
  const std::string_view text = fuzz::InputText(data, size);

  StarRecord record;
  ObservationList list;
  const LoadResult result = ParseStarFile(text, record, list);
  Check(result.loaded == list.count());
  Check(list.count() <= MAX_OBSERVATIONS);
  Check(record.name.size() <= STAR_NAME_LENGTH && record.orderCode.size() <= ORDER_CODE_LENGTH);
  Check(record.chart.size() <= CHART_LENGTH && record.starType.size() <= STAR_TYPE_LENGTH);
  for (const Observation& o : list) Check(o.remark.size() <= REMARK_LENGTH);
  Check(!result.truncated || result.incomplete);
  const std::string written = FormatStarFile(record, list);

  // The same reading with the texts a save may copy.
  StarRecord copyRecord;
  ObservationList copyList;
  std::vector<std::string_view> texts;
  const LoadResult copyResult = ParseStarFile(text, copyRecord, copyList, &texts);
  Check(texts.size() == static_cast<std::size_t>(copyList.count()));
  std::vector<KeptRecord> kept;
  std::size_t n = 0;
  for (const Observation& o : std::as_const(copyList)) {
    if (!texts[n].empty()) kept.push_back({&o, texts[n]});
    if (copyResult.datesAsWritten) Check(FileTextToReal(RealFileText(o.jd)) == o.jd || o.jd != o.jd);
    ++n;
  }
  Check(FormatStarFile(copyRecord, copyList, kept) == written);

  // What the input holds, by the layout alone.
  const std::vector<std::string> lines = LayoutLines(text);
  Check(result.headerCut == (lines.size() < 16));
  if (lines.size() < 16) {
    Check(result.incomplete && list.count() == 0);
  } else {
    std::size_t lastText = 0;  // one past the last line with text
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (HasText(lines[i])) lastText = i + 1;
    }
    // Records start where text still follows; one whose kind line is missing
    // was cut off by the end of the file.
    std::size_t present = 0;
    while (16 + 4 * present < lastText && 16 + 4 * present + 2 < lines.size()) ++present;
    const int64_t announced = Count(lines[15]);
    Check(result.announced == announced);
    std::size_t expected = present;
    // A count is wrong when it lies outside 0..32767 or text follows the
    // records it names; records missing at the end are not its fault.
    const bool countInRange = announced >= 0 && announced <= MAX_OBSERVATIONS;
    const bool textAfter = countInRange && static_cast<int64_t>(present) >= announced &&
                           16 + 4 * static_cast<std::size_t>(announced) < lastText;
    if (countInRange && !textAfter) {
      Check(!result.countOutOfRange);
      Check(result.recordsMissing == (static_cast<int64_t>(present) < announced));
    } else {
      Check(result.countOutOfRange && !result.recordsMissing);
    }
    if (expected > static_cast<std::size_t>(MAX_OBSERVATIONS)) {
      Check(result.truncated && result.incomplete);
      expected = static_cast<std::size_t>(MAX_OBSERVATIONS);
    } else {
      Check(!result.incomplete);
    }
    Check(static_cast<std::size_t>(list.count()) == expected);
    if (!result.incomplete) Check(WrittenLines(written) == ExpectedSave(lines, expected));

    // Dates that are certainly no number are named; named ones were read as 0.
    int32_t noDigits = 0;
    int32_t zeros = 0;
    for (std::size_t r = 0; r < expected; ++r) {
      const std::string& date = lines[16 + 4 * r];
      if (HasText(date) && !HasDigit(date)) ++noDigits;
      if (list.At(static_cast<int>(r) + 1)->jd == 0) ++zeros;
    }
    Check(result.badNumbers.dates >= noDigits && result.badNumbers.dates <= zeros);
  }

  StarRecord again;
  ObservationList againList;
  const LoadResult reread = ParseStarFile(written, again, againList);
  Check(!reread.NeedsWarning() && !reread.shortFile);
  Check(againList.count() == list.count());
  Check(FormatStarFile(again, againList) == written);
  return 0;
}
