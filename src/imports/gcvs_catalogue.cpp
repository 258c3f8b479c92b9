#include "imports/gcvs_catalogue.h"

#include <cstddef>
#include <streambuf>
#include <string_view>

#include "core/texts.h"
#include "core/brightness_entry.h"
#include "core/spectral_code.h"

namespace brelkin {
namespace {

// Column ranges of the catalogue line.
constexpr int KEY_FIRST = 8, KEY_LAST = 15;
constexpr int CONSTELLATION_FIRST = 13, CONSTELLATION_LAST = 15;
constexpr int RA_FIRST = 17, RA_LAST = 20;
constexpr int DEC_FIRST = 23, DEC_LAST = 25;
constexpr int TYPE_FIRST = 65, TYPE_LAST = 73;
constexpr int MAX_MAG_FIRST = 75, MAX_MAG_LAST = 81;
constexpr int MIN_MAG_FIRST = 83, MIN_MAG_LAST = 88;
constexpr int EPOCH_FIRST = 94, EPOCH_LAST = 107;
constexpr int PERIOD_FIRST = 117, PERIOD_LAST = 132;
constexpr int DURATION_FIRST = 136, DURATION_LAST = 138;
constexpr int SPECTRUM_FIRST = 141, SPECTRUM_LAST = 142;

constexpr int DESIGNATION_LENGTH = 5;
constexpr int FULL_CYCLE = 200;  // phases count in half-percent of the period
constexpr int SHORT_PHASE = 2;   // one percent: maximum and minimum of a pulsating star
constexpr int DEFAULT_DECLINE = 98;

struct NovaDecline {
  std::string_view typePrefix;
  int days;  // the decline by 3 magnitudes, stored as a negative period
};

// Types whose light does not repeat: without a period the catalogue's type
// gives a typical fading time.
constexpr NovaDecline NOVA_DECLINES[] = {
    {"SN", 10}, {"NA", 50}, {"NB", 100}, {"NC", 200}, {"ZAND", 1},
};

bool IsVariableNumber(int n) { return n >= 1 && n <= 999; }

}  // namespace

bool GcvsLineReader::Next(std::string& line) {
  line.clear();
  std::streambuf* buf = in_.rdbuf();
  if (buf == nullptr) return false;
  using Traits = std::streambuf::traits_type;
  int c = buf->sbumpc();
  if (Traits::eq_int_type(c, Traits::eof())) return false;
  // One character more than kept, so that the CR of a line of exactly the
  // kept length can be told from text.
  constexpr std::size_t KEEP = GCVS_LINE_LENGTH + 1;
  while (!Traits::eq_int_type(c, Traits::eof()) && c != '\n') {
    if (line.size() < KEEP) line += Traits::to_char_type(c);
    c = buf->sbumpc();
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > static_cast<std::size_t>(GCVS_LINE_LENGTH)) line.resize(GCVS_LINE_LENGTH);
  return true;
}

std::string GcvsColumns(const std::string& line, int from, int to) {
  std::string part(static_cast<std::size_t>(to - from + 1), ' ');
  for (int col = from; col <= to; ++col) {
    const std::size_t i = static_cast<std::size_t>(col - 1);
    if (i < line.size()) part[static_cast<std::size_t>(col - from)] = line[i];
  }
  return part;
}

std::string GcvsLineKey(const std::string& line) { return GcvsColumns(line, KEY_FIRST, KEY_LAST); }

std::string GcvsConstellation(const std::string& line) {
  return GcvsColumns(line, CONSTELLATION_FIRST, CONSTELLATION_LAST);
}

bool GcvsSearchPassed(const std::string& line, const std::string& key) {
  const std::size_t firstLetter = DESIGNATION_LENGTH;  // key character 6
  if (key.size() <= firstLetter) return true;
  const auto lineLetter = static_cast<unsigned char>(GcvsColumns(line, CONSTELLATION_FIRST, CONSTELLATION_FIRST)[0]);
  return lineLetter > static_cast<unsigned char>(key[firstLetter]);
}

std::string GcvsKeyFromName(const std::string& typedName) {
  const std::string t = UpperGerman(typedName);
  const std::size_t blank = t.find(' ');
  if (blank == std::string::npos) return std::string();  // no constellation: matches nothing
  std::string designation = t.substr(0, blank);
  const std::string constellation = t.substr(blank + 1, 3);
  if (!designation.empty() && designation[0] == 'V' && designation.size() <= DESIGNATION_LENGTH &&
      IsVariableNumber(TextToInt(designation.substr(1)))) {
    designation = "V" + Blanks(DESIGNATION_LENGTH - static_cast<int>(designation.size())) + designation.substr(1);
  }
  return designation + Blanks(DESIGNATION_LENGTH - static_cast<int>(designation.size())) + constellation;
}

std::string GcvsKeyFromFileName(const std::string& fileName) {
  std::string f = fileName;
  if (f.size() >= 4 && f.size() < GCVS_KEY_LENGTH && f[3] == 'V' && IsVariableNumber(TextToInt(f.substr(4)))) {
    f.insert(4, Blanks(GCVS_KEY_LENGTH - static_cast<int>(f.size())));
  }
  f = LeftPart(f + Blanks(GCVS_KEY_LENGTH), GCVS_KEY_LENGTH);
  return f.substr(3, DESIGNATION_LENGTH) + f.substr(0, 3);
}

void FillFromGcvsLine(const std::string& line, StarRecord& star) {
  star.starType = GcvsColumns(line, TYPE_FIRST, TYPE_LAST);
  star.orderCode = GcvsColumns(line, RA_FIRST, RA_LAST) + GcvsColumns(line, DEC_FIRST, DEC_LAST) + "*";

  star.period = TextToReal(GcvsColumns(line, PERIOD_FIRST, PERIOD_LAST));
  if (star.period == 0) {
    for (const NovaDecline& nova : NOVA_DECLINES) {
      if (star.starType.starts_with(nova.typePrefix)) {
        star.period = -nova.days;
        break;
      }
    }
  }

  star.maxDate = TextToReal(GcvsColumns(line, EPOCH_FIRST, EPOCH_LAST));
  if (star.maxDate == 0) star.maxDate = DEFAULT_MAX_DATE;

  // Rounded as the data entry rounds typed magnitudes: a nova's -0.50 at
  // maximum is -50, not -49.
  star.maxMag = RoundedHundredths(TextToReal(GcvsColumns(line, MAX_MAG_FIRST, MAX_MAG_LAST)));
  star.minMag = RoundedHundredths(TextToReal(GcvsColumns(line, MIN_MAG_FIRST, MIN_MAG_LAST)));
  star.spectralCode = SpectralCodeFromText(GcvsColumns(line, SPECTRUM_FIRST, SPECTRUM_LAST));

  // The duration is given in percent of the period; a missing (or
  // nonsensical negative) one is taken as the usual 49 percent.
  int duration = TextToInt(GcvsColumns(line, DURATION_FIRST, DURATION_LAST)) * 2;
  if (duration <= 0) duration = DEFAULT_DECLINE;
  const int rest = SHORT_PHASE + duration + SHORT_PHASE;
  const int rise = rest > FULL_CYCLE ? 0 : FULL_CYCLE - rest;
  if (star.starType.starts_with('E')) {
    // For an eclipsing star the catalogue's duration is that of the eclipse:
    // the star stays at maximum between eclipses.
    star.phaseMax = static_cast<int16_t>(rise);
    star.phaseDecline = SHORT_PHASE;
    star.phaseMin = static_cast<int16_t>(duration);
    star.phaseRise = SHORT_PHASE;
  } else {
    star.phaseMax = SHORT_PHASE;
    star.phaseDecline = static_cast<int16_t>(duration);
    star.phaseMin = SHORT_PHASE;
    star.phaseRise = static_cast<int16_t>(rise);
  }
}

}  // namespace brelkin
