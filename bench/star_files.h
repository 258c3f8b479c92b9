// The data directory of the report benchmarks: 2,000 star files of 200
// estimates each (16 MB), a lifetime of observing, made once per program in
// the temporary directory under `name`.
#pragma once

#include <filesystem>
#include <string>

#include "core/datetime.h"
#include "core/starfile.h"
#include "platform/clock.h"
#include "platform/fs.h"

namespace brelkin::bench {

constexpr int STARS = 2000;
constexpr int ESTIMATES = 200;

inline std::string MakeStarFiles(const std::string& name) {
  static const char* const CONSTELLATIONS[] = {"AND", "AQL", "AUR", "BOO", "CAS", "CEP", "CYG",
                                               "DRA", "GEM", "HER", "LEO", "LYR", "ORI", "PEG",
                                               "PER", "SCO", "SGR", "TAU", "UMA", "VIR"};
  platform::FixClock("1997-08-03T20:30:00");
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const JulianDate today = DateTextToJD("03.08.1997");
  for (int s = 0; s < STARS; ++s) {
    StarRecord star;
    star.name = std::string("V") + std::to_string(s) + " " + CONSTELLATIONS[s % 20];
    star.orderCode = std::to_string(1000 + s) + "+40";
    star.chart = "AAVSO";
    star.starType = "M";
    star.period = 80 + (s * 7) % 400;
    star.maxDate = today - (s * 13) % 300;
    star.maxMag = static_cast<int16_t>(600 + (s * 11) % 300);
    star.minMag = static_cast<int16_t>(star.maxMag + 300 + (s * 17) % 500);
    star.htmlFlag = true;
    ObservationList list;
    for (int i = 0; i < ESTIMATES; ++i) {
      const int16_t mag = static_cast<int16_t>(star.maxMag + (i * 37) % 400 + (i % 11 == 0 ? FAINTER_OFFSET : 0));
      list.Append(Observation{today - 400 + i * 2.0L + 0.9L, mag, KIND_VISUAL, i % 5 ? "B" : ""});
    }
    const std::string file = std::string(CONSTELLATIONS[s % 20]) + std::to_string(s);
    platform::WriteFileAtomic((dir / (file + ".STV")).string(), FormatStarFile(star, list));
  }
  return dir.string();
}

}  // namespace brelkin::bench
