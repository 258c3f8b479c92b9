#include "reports/visual_file.h"

#include "core/textfile.h"
#include "core/texts.h"
#include "platform/cp437.h"

namespace brelkin {
namespace {

// The format's length limits of the fields.
constexpr std::size_t NAME_LIMIT = 30;
constexpr std::size_t CODE_LIMIT = 20;
constexpr std::size_t CHART_LIMIT = 20;
constexpr std::size_t NOTES_LIMIT = 100;

// The remark codes are the letters of the old AAVSO report forms; each has
// the current code that says the same, or none (atlas, method, angle,
// colour and "other" notes have no code any more).
char CurrentCode(char code) {
  switch (code) {
    case ':': return 'Z';  // uncertain
    case 'B': return 'B';  // bright sky
    case 'D': return 'D';  // unusual activity
    case 'G': case 'J': case 'K': case 'T': return 'K';  // other charts
    case 'H': return 'U';  // haze
    case 'I': return 'I';  // identification
    case 'L': return 'L';  // low in the sky
    case 'M': return 'B';  // moon
    case 'S': return 'S';  // sequence
    case 'U': return 'U';  // clouds
    case 'V': return 'V';  // faint, glimpsed
    case 'W': return 'W';  // weather, seeing
    case 'Y': return 'Y';  // outburst
    case 'Z': return 'Z';  // doubtful
    default: return 0;
  }
}

// A code page 437 character in ASCII: German letters spelled out.
std::string AsciiOf(unsigned char c) {
  if (c >= 32 && c < 127) return std::string(1, static_cast<char>(c));
  if (c < 32 || c == 127) return " ";
  switch (Cp437ToUnicode(c)) {
    case U'ä': return "ae";
    case U'ö': return "oe";
    case U'ü': return "ue";
    case U'Ä': return "Ae";
    case U'Ö': return "Oe";
    case U'Ü': return "Ue";
    case U'ß': return "ss";
    default: return "?";
  }
}

std::string Brightness(int16_t mag) {
  if (mag >= FAINTER_OFFSET) return "<" + RealText((mag - FAINTER_OFFSET) / 100.0L, 0, 1);
  return RealText(mag / 100.0L, 0, 1);
}

}  // namespace

std::string VisualField(const std::string& text, std::size_t limit) {
  std::string ascii;
  for (unsigned char c : text) ascii += c == ',' ? std::string(";") : AsciiOf(c);
  const std::size_t first = ascii.find_first_not_of(' ');
  if (first == std::string::npos) return "na";
  ascii = WithoutTrailingBlanks(ascii.substr(first)).substr(0, limit);
  return WithoutTrailingBlanks(ascii);
}

std::string VisualCommentCodes(const std::string& remarkCodes) {
  std::string codes;
  for (const char* p = VISUAL_COMMENT_CODES; *p != 0; ++p) {
    for (char c : remarkCodes) {
      if (CurrentCode(c) == *p) {
        codes += *p;
        break;
      }
    }
  }
  return codes.empty() ? "na" : codes.substr(0, CODE_LIMIT);
}

std::string MakeVisualFile(const ObserverConfig& observer, const MonthData& data, const std::string& version) {
  std::string file;
  AppendTextLine(file, "#TYPE=Visual");
  AppendTextLine(file, "#OBSCODE=" + VisualField(observer.aavsoCode, 255));
  AppendTextLine(file, "#SOFTWARE=brelkin " + version);
  AppendTextLine(file, "#DELIM=,");
  AppendTextLine(file, "#DATE=JD");
  AppendTextLine(file, "#OBSTYPE=Visual");
  for (const MonthStar& star : data.stars) {
    const std::string name = VisualField(star.record.name, NAME_LIMIT);
    const std::string chart = VisualField(star.record.chart, CHART_LIMIT);
    for (const Observation& obs : star.estimates) {
      const RemarkParts remark = SplitRemark(obs.remark);
      AppendTextLine(file, name + "," + RealText(obs.jd, 0, 4) + "," + Brightness(obs.mag) + "," +
                               VisualCommentCodes(remark.codes) + ",na,na," + chart + "," +
                               VisualField(remark.rest, NOTES_LIMIT));
    }
  }
  return file;
}

}  // namespace brelkin
