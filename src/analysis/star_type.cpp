#include "analysis/star_type.h"

#include <cmath>

#include "core/datetime.h"
#include "core/light_curve_model.h"
#include "core/texts.h"
#include "platform/cp437.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

// A bound of 100 in the magnitude or amplitude columns: not tested.
constexpr long double NOT_GIVEN = 100;
constexpr long double LIGHT_YEARS_PER_PARSEC = 3.2616L;
constexpr int NAME_WIDTH = 25;

struct StarType {
  const char* name;
  long double periodFrom, periodTo;        // days
  long double absMagFrom, absMagTo;        // absolute magnitude at maximum
  long double amplitudeFrom, amplitudeTo;  // magnitudes
  const char* spectrumFrom;
  const char* spectrumTo;
};

const StarType kStarTypes[] = {
    {"Alpha CVn", 1.0L, 400, 0.0L, 0.6L, 0.0L, 0.2L, "A0", "F5"},
    {"Beta CMa", 0.12L, 0.25L, -5.0L, -2.5L, 0.0L, 0.2L, "B0", "B3"},
    {"Delta Cepheide", 1.8L, 100, -8.5L, 1.0L, 0.1L, 2.0L, "A0", "G5"},
    {"Delta Scuti", 0.03L, 0.25L, 0.0L, 3.0L, 0.1L, 1.0L, "A2", "F6"},
    {"Mira", 83, 1374, -4.5L, 1.0L, 2.0L, 11.0L, "K0", "M9"},
    {"RR Lyrae", 0.08L, 1.5L, 0.0L, 1.0L, 0.2L, 2.0L, "B8", "F2"},
    {"RV Tauri", 30, 150, -4.0L, -2.5L, 0.3L, 5.0L, "F0", "K9"},
    {"ZZ Ceti", 0.0L, 0.02L, 8.0L, 20.0L, 0.0L, 0.3L, "A0", "F9"},
    {":BY Dra", 1.5L, 120, 8.0L, 20.0L, 0.0L, 0.3L, "K0", "M9"},
    {":AM CVn", 0.0L, 0.1L, 8.0L, 20.0L, 100, 100, "A0", "F9"},
    {":AM Herculis", 0.04L, 0.13L, 100, 100, 100, 100, "A0", "M0"},
    {":W UMa", 0.0L, 0.4L, 4.0L, 6.0L, 0.6L, 0.9L, "A0", "K5"},
    {":UX UMa", 0.07L, 0.5L, 100, 100, 0.1L, 1.5L, "A0", "A9"},
    {":Beta Lyrae", 0.5L, 13, 100, 100, 0.2L, 0.9L, "O8", "F1"},
    {":Algol", 1.0L, 20, 100, 100, 0.1L, 3.5L, "B0", "A9"},
    {":Zeta Aur", 500, 1000, 100, 100, 0.2L, 0.8L, "B0", "M9"},
    {"R CrB", 50, 100000, -5.0L, -4.0L, 2.0L, 10.0L, "F0", "K9"},
    {"U Gem", 20, 600, 7.5L, 10.0L, 1.5L, 7.0L, "G0", "G9"},
    {"Z Cam", 13, 25, 7.5L, 10.0L, 3.0L, 5.0L, "G0", "G9"},
    {"SU UMa", 13, 34, 100, 100, 3.0L, 6.0L, "  ", "  "},
    {"SRA", 20, 2000, -10.0L, 0.0L, 0.0L, 1.0L, "M0", "M9"},
    {"SRB", 20, 2000, -10.0L, 0.0L, 0.0L, 2.0L, "K0", "M9"},
    {"SRC-My Cephei", 500, 10000, -10.0L, -1.0L, 0.3L, 1.8L, "G8", "M9"},
    {"SRD", 100, 2000, -10.0L, -2.0L, 0.0L, 2.0L, "F0", "K9"},
};

long double Pow10(long double x) { return std::exp(x * std::log(10.0L)); }
long double Log10(long double x) { return std::log(x) / std::log(10.0L); }

bool Within(long double x, long double from, long double to) { return x >= from && x <= to; }

bool TypeMatches(const StarType& type, const StarRecord& star, long double amplitude, long double absMag) {
  if (!Within(star.period, type.periodFrom, type.periodTo)) return false;
  if (type.absMagFrom != NOT_GIVEN && absMag != NOT_GIVEN && !Within(absMag, type.absMagFrom, type.absMagTo))
    return false;
  if (type.amplitudeFrom != NOT_GIVEN && !Within(amplitude, type.amplitudeFrom, type.amplitudeTo)) return false;
  const int16_t from = TypeTableSpectralCode(type.spectrumFrom);
  const int16_t to = TypeTableSpectralCode(type.spectrumTo);
  return from == 0 || star.spectralCode == 0 || (from <= star.spectralCode && star.spectralCode <= to);
}

std::vector<std::string> PeriodicLines(const StarRecord& star, JulianDate now) {
  const long double amplitude = (star.minMag - star.maxMag) / 100.0L;
  const long double absMag = star.distanceLy > 0
                                 ? star.maxMag / 100.0L + 5 - 5 * Log10(star.distanceLy / LIGHT_YEARS_PER_PARSEC)
                                 : NOT_GIVEN;
  std::vector<std::string> lines;
  for (const StarType& type : kStarTypes) {
    if (!TypeMatches(type, star, amplitude, absMag)) continue;
    std::string line = LeftPart(type.name + Blanks(NAME_WIDTH), NAME_WIDTH);
    if (star.distanceLy == 0 && type.absMagFrom < NOT_GIVEN) {
      const long double meanAbsMag = (type.absMagFrom + type.absMagTo) / 2;
      const long double parsecs = Pow10((star.maxMag / 100.0L + 5 - meanAbsMag) * 0.2L);
      line += RealText(Int(parsecs * LIGHT_YEARS_PER_PARSEC + 0.5L), 6, 0) + " Lj";
    }
    lines.push_back(line);
  }
  lines.push_back("");
  const CourseData course = CourseOf(star);
  lines.push_back("nächstes Maximum am "_cp + FormatDate(NextMaximum(now, course)));
  lines.push_back("nächstes Minimum am "_cp + FormatDate(NextMinimum(now, course)));
  return lines;
}

std::string NovaLine(const StarRecord& star) {
  const long double t3 = -star.period;
  std::string line = "Nova- N" + NovaSpeedClass(t3);
  if (star.distanceLy == 0) {
    const long double absMag = 2.5L * Log10(t3) - 11.5L;
    const long double kiloparsecs = (Pow10((star.maxMag / 100.0L - absMag + 5) * 0.2L) + 0.5L) * 0.001L;
    line += RealText(kiloparsecs, 7, 1) + " kpc";
  }
  return line;
}

}  // namespace

int16_t TypeTableSpectralCode(const std::string& text) {
  static const std::string letters = "OBAFGKM";
  static const std::string digits = "0123456789";
  if (text.empty()) return 0;
  const std::size_t letter = letters.find(UpperGerman(text.substr(0, 1))[0]);
  if (letter == std::string::npos) return 0;
  const std::size_t digit = text.size() > 1 ? digits.find(text[1]) : std::string::npos;
  return static_cast<int16_t>(10 * letter + (digit == std::string::npos ? 0 : digit + 1));
}

std::string NovaSpeedClass(long double t3) {
  if (t3 > 500) return "c";
  if (t3 > 100) return "b";
  return "a";
}

std::vector<std::string> StarTypeLines(const StarRecord& star, JulianDate now) {
  if (star.period > 0) return PeriodicLines(star, now);
  if (star.period < 0) return {NovaLine(star)};
  return {};
}

void EstimateStarType() {
  WriteAt(9, 15, "Typenabschätzung"_cp);
  MoveCursor(1, 17);
  // Today at the current hour and minute.
  std::string time = LeftPart(NowText(), 5);
  if (time.size() > 2 && time[2] == ':') time[2] = '.';
  const JulianDate now = DateTextToJD(TodayText() + "," + time);
  for (const std::string& line : StarTypeLines(currentStar.record, now)) {
    Write(line);
    NewLine();
  }
}

}  // namespace brelkin
