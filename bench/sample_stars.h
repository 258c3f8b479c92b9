// Sample stars for the benchmarks: the 88 constellations and the n-th
// variable star designation of each, as the catalogue orders them, and star
// files with random estimates.
#pragma once

#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/starfile.h"
#include "platform/file_batch.h"
#include "platform/fs.h"

namespace brelkin::bench {

inline const char* const kConstellations[] = {
    "AND", "ANT", "APS", "AQL", "AQR", "ARA", "ARI", "AUR", "BOO", "CAE", "CAM", "CAP", "CAR", "CAS", "CEN",
    "CEP", "CET", "CHA", "CIR", "CMA", "CMI", "CNC", "COL", "COM", "CRA", "CRB", "CRT", "CRU", "CRV", "CVN",
    "CYG", "DEL", "DOR", "DRA", "EQU", "ERI", "FOR", "GEM", "GRU", "HER", "HOR", "HYA", "HYI", "IND", "LAC",
    "LEO", "LEP", "LIB", "LMI", "LUP", "LYN", "LYR", "MEN", "MIC", "MON", "MUS", "NOR", "OCT", "OPH", "ORI",
    "PAV", "PEG", "PER", "PHE", "PIC", "PSA", "PSC", "PUP", "PYX", "RET", "SCL", "SCO", "SCT", "SER", "SEX",
    "SGE", "SGR", "TAU", "TEL", "TRA", "TRI", "TUC", "UMA", "UMI", "VEL", "VIR", "VOL", "VUL"};

// The n-th variable star designation: R..Z, then RR..ZZ, then AA..QZ.
inline std::string Designation(int n) {
  if (n < 9) return std::string(1, static_cast<char>('R' + n));
  n -= 9;
  for (char first = 'R'; first <= 'Z'; ++first) {
    const int count = 'Z' - first + 1;
    if (n < count) return std::string{first, static_cast<char>(first + n)};
    n -= count;
  }
  for (char first = 'A'; first <= 'Q'; ++first) {
    if (first == 'J') continue;
    const int count = 'Z' - first + 1;
    if (n < count) return std::string{first, static_cast<char>(first + n)};
    n -= count;
  }
  return "V" + std::to_string(1000 + n);
}

struct Star {
  std::string constellation;
  std::string designation;
  std::string file() const { return constellation + designation; }
};

// The first `count` stars: every constellation's R, then every one's S, ...
inline std::vector<Star> Stars(int count) {
  std::vector<Star> stars;
  const int constellations = static_cast<int>(std::size(kConstellations));
  for (int i = 0; i < count; ++i) stars.push_back({kConstellations[i % constellations], Designation(i / constellations)});
  return stars;
}

// A star file of `estimates` estimates of unknown or visual kind, their
// dates spread over about `days` days from JD 2455000.5.
inline std::string SampleStarFile(const Star& star, int estimates, long double days, std::mt19937& rng) {
  StarRecord record;
  record.name = star.designation + " " + star.constellation;
  record.starType = "M";
  record.period = 200 + static_cast<int>(rng() % 300);
  ObservationList list;
  long double jd = 2455000.5L;
  for (int i = 0; i < estimates; ++i) {
    jd += 2 * days / estimates * ((rng() % 1000) / 1000.0L) + 0.001L;
    list.Append({jd, static_cast<int16_t>(700 + rng() % 600), static_cast<int16_t>(rng() % 2), ""});
  }
  return FormatStarFile(record, list);
}

// Copies the star files of `pristine` over those of `work` and brings them
// to the disk, so that a run has only its own writes to flush.
inline void RestoreStarFiles(const std::filesystem::path& pristine, const std::filesystem::path& work) {
  std::filesystem::create_directories(work);
  platform::FileReplaceBatch batch;
  for (const auto& file : std::filesystem::directory_iterator(pristine)) {
    std::string data;
    platform::ReadWholeFile(file.path().string(), data);
    batch.Stage((work / file.path().filename()).string(), data);
  }
  batch.Commit();
}

}  // namespace brelkin::bench
