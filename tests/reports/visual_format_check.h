// A checker of files in the AAVSO Visual File Format, written from the
// format's own rules and not from the writer: the six parameter lines, one
// estimate per line with eight fields, "na" for a field not known, the field
// limits, the Julian Day, the magnitude and fainter-than forms and the
// comment codes of the format's list. It returns the faults it found.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace brelkin::test {

struct VisualCheckRange {
  double firstJd = 2400000.0;  // the estimates' Julian Days must lie in here
  double lastJd = 2500000.0;
};

inline std::string VisualUpper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

inline std::vector<std::string> CheckVisualFile(const std::string& text, const VisualCheckRange& range = {}) {
  std::vector<std::string> faults;
  auto fault = [&faults](int line, const std::string& what) {
    faults.push_back("line " + std::to_string(line) + ": " + what);
  };
  if (text.empty() || text.size() < 2 || text.substr(text.size() - 2) != "\r\n") {
    faults.push_back("the file does not end with a line end");
  }
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }

  // The format is not case sensitive; the parameter names and the fixed
  // values are compared in capitals.
  std::map<std::string, std::string> params;
  std::size_t i = 0;
  for (; i < lines.size() && !lines[i].empty() && lines[i][0] == '#'; ++i) {
    const std::size_t eq = lines[i].find('=');
    if (eq == std::string::npos) continue;  // a comment
    params[VisualUpper(lines[i].substr(1, eq - 1))] = lines[i].substr(eq + 1);
  }
  for (const char* key : {"TYPE", "OBSCODE", "SOFTWARE", "DELIM", "DATE", "OBSTYPE"}) {
    if (params.count(key) == 0) faults.push_back(std::string("parameter #") + key + "= missing");
  }
  if (VisualUpper(params["TYPE"]) != "VISUAL") faults.push_back("#TYPE is not Visual");
  if (params["OBSCODE"].empty()) faults.push_back("#OBSCODE is empty");
  if (params["SOFTWARE"].empty() || params["SOFTWARE"].size() > 255) faults.push_back("#SOFTWARE empty or too long");
  if (VisualUpper(params["DATE"]) != "JD") faults.push_back("#DATE is not JD");
  const std::string obstype = VisualUpper(params["OBSTYPE"]);
  if (obstype != "VISUAL" && obstype != "PTG") faults.push_back("#OBSTYPE is neither Visual nor PTG");
  std::string delim = params["DELIM"];
  if (VisualUpper(delim) == "COMMA") delim = ",";
  if (delim.size() != 1 || delim[0] < 32 || delim[0] > 126 || delim[0] == '#' || delim[0] == ' ') {
    faults.push_back("#DELIM is not one printable character other than # and blank");
    return faults;
  }

  static const std::regex jd(R"(\d{7}\.\d+)");
  static const std::regex mag(R"(<?-?\d+\.\d+)");
  static const std::regex codes(R"([BDIKLSUVWYZ]( ?[BDIKLSUVWYZ])*)");
  const std::size_t limits[8] = {30, 16, 8, 20, 20, 20, 20, 100};
  int estimates = 0;
  for (; i < lines.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    const std::string& line = lines[i];
    if (line.empty()) {
      fault(n, "a blank line");
      continue;
    }
    if (line[0] == '#') continue;  // comments and parameters may follow
    if (std::any_of(line.begin(), line.end(), [](char c) { return c < 32 || c > 126; })) {
      fault(n, "a character outside printable ASCII");
    }
    std::vector<std::string> fields;
    for (std::size_t pos = 0;;) {
      const std::size_t end = line.find(delim[0], pos);
      fields.push_back(line.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
      if (end == std::string::npos) break;
      pos = end + 1;
    }
    if (fields.size() != 8) {
      fault(n, std::to_string(fields.size()) + " fields instead of 8");
      continue;
    }
    ++estimates;
    for (std::size_t f = 0; f < 8; ++f) {
      if (fields[f].empty()) fault(n, "field " + std::to_string(f + 1) + " is empty instead of na");
      if (fields[f].size() > limits[f]) fault(n, "field " + std::to_string(f + 1) + " is longer than its limit");
      if (!fields[f].empty() && (fields[f].front() == ' ' || fields[f].back() == ' ')) {
        fault(n, "field " + std::to_string(f + 1) + " has blanks at its ends");
      }
    }
    if (VisualUpper(fields[0]) == "NA") fault(n, "no star name");
    if (!std::regex_match(fields[1], jd)) {
      fault(n, "date is no Julian Day");
    } else {
      const double day = std::strtod(fields[1].c_str(), nullptr);
      if (day < range.firstJd || day > range.lastJd) fault(n, "Julian Day outside the range");
    }
    if (!std::regex_match(fields[2], mag)) fault(n, "magnitude has no point or is no number");
    if (fields[3] != "na" && !std::regex_match(fields[3], codes)) fault(n, "comment code not in the list");
  }
  if (estimates == 0) faults.push_back("no estimate");
  return faults;
}

}  // namespace brelkin::test
