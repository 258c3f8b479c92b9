#include "imports/vsnet_line.h"

#include <algorithm>

#include "core/datetime.h"
#include "core/textfile.h"
#include "core/texts.h"

namespace brelkin {
namespace {

constexpr std::size_t NPOS = std::string::npos;
// What an alias or the second nova form keeps of the rest of the line.
constexpr std::size_t KEPT_TAIL = 80;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

// `n` characters from index `at`, fewer or none beyond the end.
std::string Part(const std::string& s, std::size_t at, std::size_t n) {
  if (at >= s.size()) return {};
  return s.substr(at, n);
}

char CharAt(const std::string& s, std::size_t at) { return at < s.size() ? s[at] : '\0'; }

// Lines are texts of at most 255 characters: what an insertion pushes past
// the end is lost.
void Cap(std::string& s) {
  if (s.size() > static_cast<std::size_t>(MAX_LINE_LENGTH)) s.resize(MAX_LINE_LENGTH);
}

void InsertAt(std::string& s, std::size_t at, const std::string& text) {
  s.insert(std::min(at, s.size()), text);
  Cap(s);
}

// The year and month that complete a date given as the day of the month
// alone: the current month, or the one before when the day lies more than a
// day ahead of today (month "00" reads as December of the year before).
std::string Completion(long double day, const std::string& today) {
  const int todayDay = TextToInt(Part(today, 0, 2));
  const int month = TextToInt(Part(today, 3, 2));
  const std::string year = Part(today, 6, 4);
  if (day > todayDay + 1) return year + IntTextZero(static_cast<int16_t>(month - 1), 2);
  return year + Part(today, 3, 2);
}

// The year for a date given as month and day: this year, except that a
// December date read on 1 January belongs to the year before.
std::string YearFor(const std::string& month, const std::string& today) {
  if (Part(today, 0, 5) == "01.01" && month == "12") {
    return IntText(static_cast<int16_t>(TextToInt(Part(today, 6, 4)) - 1));
  }
  return Part(today, 6, 4);
}

// False when TextToReal of the line is 0 for want of a number at its start
// (most lines start with a star name): spares reading it.
bool StartsWithNumber(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == NPOS) return false;
  const char c = s[first];
  return IsDigit(c) || c == '+' || c == '-' || c == '.';
}

void SkipBlanks(const std::string& s, std::size_t& pos) {
  while (pos < s.size() && s[pos] == ' ') ++pos;
}

void SkipToBlank(const std::string& s, std::size_t& pos) {
  while (pos < s.size() && s[pos] != ' ') ++pos;
}

}  // namespace

VsnetNameForms NameFormsOf(const std::string& entryName) {
  const std::string constellation = Part(entryName, 0, 3);
  const std::string designation = Part(entryName, 3, 5);
  return {entryName + " ", constellation + " " + designation + " ", " " + designation + " " + constellation};
}

bool NormaliseVsnetLine(std::string& line, const std::vector<AliasEntry>& aliases) {
  Cap(line);
  const std::size_t percent = line.find('%');
  if (percent != NPOS && percent < 4) return false;

  // A position prefix HHMM+DD and the blank after it.
  if (CharAt(line, 4) == '+' || CharAt(line, 4) == '-') {
    int digits = 0;
    for (std::size_t i = 0; i < 7 && i < line.size(); ++i) digits += IsDigit(line[i]) ? 1 : 0;
    if (digits == 6) line.erase(0, 8);
  }

  for (char& c : line) {
    if (c == ',') {
      c = '.';
    } else if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  // The blank in front lets a name at the start of the line be found in the
  // spelling " RS CYG" as well.
  InsertAt(line, 0, " ");

  for (const AliasEntry& alias : aliases) {
    if (alias.searchText.empty()) continue;
    const std::size_t at = line.find(alias.searchText);
    if (at == NPOS) continue;
    line = line.substr(0, at) + alias.replaceText + Part(line, at + alias.searchText.size(), KEPT_TAIL);
    Cap(line);
  }

  // NOVA 1975 -> N75.
  const std::size_t nova = line.find("NOVA");
  if (nova != NPOS) {
    line.erase(nova + 1, 3);
    if (CharAt(line, nova + 1) == ' ') line.erase(nova + 1, 1);
    const int year = TextToInt(Part(line, nova + 1, 5));
    if (year > 1900 && year < 2100) line.erase(nova + 1, 2);
  }

  // N CYG 75 -> CYGN75.
  const std::size_t n = line.find("N ");
  if (n != NPOS && IsCapital(CharAt(line, n + 2)) && IsCapital(CharAt(line, n + 3)) &&
      IsCapital(CharAt(line, n + 4)) && CharAt(line, n + 5) == ' ' && IsDigit(CharAt(line, n + 6)) &&
      IsDigit(CharAt(line, n + 7))) {
    line = line.substr(0, n) + line.substr(n + 2, 3) + "N" + Part(line, n + 6, KEPT_TAIL);
    Cap(line);
  }
  return true;
}

VsnetMatch MatchVsnetLine(const std::string& normalised, const std::string& entryName, const std::string& today,
                          Observation& obs) {
  return MatchVsnetLine(normalised, NameFormsOf(entryName), today, obs);
}

VsnetMatch MatchVsnetLine(const std::string& normalised, const VsnetNameForms& forms, const std::string& today,
                          Observation& obs) {
  std::size_t k = normalised.find(forms.joined);
  int blanks = 1;
  if (k == NPOS) {
    k = normalised.find(forms.constellationFirst);
    blanks = 2;
  }
  if (k == NPOS) {
    k = normalised.find(forms.designationFirst);
    blanks = 3;
  }
  if (k == NPOS) return VsnetMatch::None;

  std::string line = normalised;
  // Past the name: over its blanks, then over any further ones.
  std::size_t pos = k;
  for (int i = 0; i < blanks; ++i) {
    SkipToBlank(line, pos);
    if (pos < line.size()) ++pos;
  }
  SkipBlanks(line, pos);

  const std::size_t column = k + 1;  // of the name, counting the added blank as column 1
  const std::size_t firstPoint = line.find('.');
  long double v = StartsWithNumber(line) ? TextToReal(line) : 0;
  std::size_t date;  // index where the date YYYYMMDD.ddd (or J + Julian Day) starts
  if (column > 11 && v > 19900101 && v < 21000101) {
    date = 1;  // full date in front of the name
  } else if (column > 5 && v > 0 && v < 32 && (firstPoint == NPOS || firstPoint < 5)) {
    // Day of the month in front of the name.
    date = 1;
    std::size_t inserted = 0;
    if (CharAt(line, 2) == '.') {
      InsertAt(line, 1, "0");
      ++inserted;
    }
    InsertAt(line, 1, Completion(v, today));
    pos += inserted + 6;
  } else {
    // The date follows the name.
    date = pos;
    v = TextToReal(Part(line, date, 20));
    const std::size_t point = line.find('.', date);
    if (point == NPOS) return VsnetMatch::None;
    switch (point - date) {
      case 1:
      case 2:
        if (!(v > 0 && v < 32)) return VsnetMatch::None;
        if (point - date == 1) InsertAt(line, date, "0");
        InsertAt(line, date, Completion(v, today));
        break;
      case 4:
        InsertAt(line, date, YearFor(Part(line, date, 2), today));
        break;
      case 6:
        InsertAt(line, date, v > 900101 ? "19" : "20");
        break;
      case 7:
        if (!(v >= 2000000 && v <= 2999999)) return VsnetMatch::None;
        line[date] = 'J';
        break;
      case 8:
        if (!(v >= 19900101 && v <= 21000101)) return VsnetMatch::None;
        break;
      default:
        return VsnetMatch::None;
    }
    pos = date;
    SkipToBlank(line, pos);
    SkipBlanks(line, pos);
  }

  // The magnitude: "<" or "[" for fainter than, then a digit 1 to 9.
  if (pos >= line.size()) return VsnetMatch::None;
  if (line[pos] == '[') line[pos] = '<';
  if (line[pos] == '<') ++pos;
  if (pos >= line.size() || line[pos] < '1' || line[pos] > '9') return VsnetMatch::None;

  Observation result;
  if (line[date] == 'J') {
    result.jd = TextToReal(Part(line, date + 1, 12)) + 2000000;
  } else {
    // Day 0 of the month plus the day with its fraction, in local time. A day
    // written with an exponent ("12.8E891") is no day of a month: without this
    // the line would be taken with a Julian Day of 10^891.
    const long double day = TextToReal(Part(line, date + 6, 10));
    if (!(day >= 0 && day < 32)) return VsnetMatch::None;
    result.jd = DateTextToJD("00." + Part(line, date + 4, 2) + "." + Part(line, date, 4)) + day;
  }
  int32_t mag = Trunc(TextToReal(Part(line, pos, 10)) * 100 + 0.5L);
  // Written without its point in tenths (123 for 12.3).
  if (mag > 2000) mag /= 10;
  // Anything from 100 magnitudes on would read as a fainter-than estimate
  // (or not fit at all); an exponent can bring a value below 0.01.
  if (mag < 1 || mag >= FAINTER_OFFSET) return VsnetMatch::BadMagnitude;
  if (line[pos - 1] == '<') mag += FAINTER_OFFSET;
  result.mag = static_cast<int16_t>(mag);
  result.kind = KIND_UNKNOWN;
  obs = std::move(result);
  return VsnetMatch::Estimate;
}

}  // namespace brelkin
