// The VSNET integration at full size: 2,000 star files of 200 estimates and
// a VSNET file of 100,000 lines in a temporary folder. Each run starts from
// the same star files; the time covers scanning the folder, reading the
// VSNET file, finding every line's star and writing every star touched.
// The name search alone is timed as well.
//
// The folder is removed afterwards unless BRELKIN_BENCH_KEEP is set (then
// its path is printed, for comparing with `cat folder/* > /dev/null`).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/stardirectory.h"
#include "core/starfile.h"
#include "core/textfile.h"
#include "imports/vsnet_import.h"
#include "imports/vsnet_index.h"
#include "imports/vsnet_line.h"
#include "platform/file_batch.h"
#include "platform/fs.h"
#include "sample_stars.h"

namespace {

using namespace brelkin;
namespace fs = std::filesystem;

constexpr int STARS = 2000;
constexpr int ESTIMATES_PER_STAR = 200;
constexpr int LINES = 100000;
constexpr const char* TODAY = "12.12.2026";

std::vector<bench::Star> Stars() { return bench::Stars(STARS); }

// One VSNET line for a star, in one of the layouts and date forms; a day in
// November or December 2026.
std::string Line(std::mt19937& rng, const bench::Star& star) {
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const int month = pick(2) == 0 ? 11 : 12;
  const int day = 1 + pick(month == 12 ? 12 : 30);
  const int fraction = 100 + pick(900);
  const int mag = 80 + pick(60);
  const char* fainter = pick(8) == 0 ? "<" : "";
  const char* c = star.constellation.c_str();
  const char* d = star.designation.c_str();
  char name[32];
  switch (pick(3)) {
    case 0:
      std::snprintf(name, sizeof name, "%s %s", d, c);
      break;
    case 1:
      std::snprintf(name, sizeof name, "%s %s", c, d);
      break;
    default:
      std::snprintf(name, sizeof name, "%s%s", c, d);
      break;
  }
  char line[96];
  switch (pick(5)) {
    case 0:
      std::snprintf(line, sizeof line, "2026%02d%02d.%03d %s %d.%d ABC", month, day, fraction, name, mag / 10, mag % 10);
      break;
    case 1:
      std::snprintf(line, sizeof line, "%s 26%02d%02d.%03d %s%d.%d ABC", name, month, day, fraction, fainter, mag / 10,
                    mag % 10);
      break;
    case 2:
      std::snprintf(line, sizeof line, "%s %02d%02d.%03d %d.%d", name, month, day, fraction, mag / 10, mag % 10);
      break;
    case 3:
      std::snprintf(line, sizeof line, "%s %d.%03d %d.%d XYZ", name, 2461340 + (month == 12 ? 30 : 0) + day, fraction,
                    mag / 10, mag % 10);
      break;
    default:
      std::snprintf(line, sizeof line, "%s 2026%02d%02d.%03d %d DEF", name, month, day, fraction, mag);
      break;
  }
  return line;
}

struct Fixture {
  fs::path root;
  fs::path pristine;  // the star files as generated
  fs::path work;      // the folder each run imports into
  std::string vsnetPath;
  std::string vsnetData;
  bool keep = false;

  Fixture() {
    keep = std::getenv("BRELKIN_BENCH_KEEP") != nullptr;
    root = fs::temp_directory_path() / "brelkin-bench-vsnet";
    fs::remove_all(root);
    pristine = root / "pristine";
    work = root / "daten";
    fs::create_directories(pristine);
    platform::FileReplaceBatch batch;
    std::mt19937 rng(2026);
    const std::vector<bench::Star> stars = Stars();
    for (const bench::Star& star : stars) {
      batch.Stage((pristine / (star.file() + ".STV")).string(), bench::SampleStarFile(star, ESTIMATES_PER_STAR, 3300, rng));
    }
    batch.Commit();
    std::string data;
    data.reserve(static_cast<std::size_t>(LINES) * 40);
    for (int i = 0; i < LINES; ++i) {
      if (rng() % 10 == 0) {
        data += "SS UNK 20261201.5 11.2 ABC\r\n";  // a star without a file
      } else {
        data += Line(rng, stars[rng() % stars.size()]) + "\r\n";
      }
    }
    vsnetPath = (root / "vsnet.dat").string();
    platform::WriteFileAtomic(vsnetPath, data);
    vsnetData = data;
  }
  ~Fixture() {
    if (keep) {
      std::fprintf(stderr, "star files: %s, VSNET file: %s\n", work.string().c_str(), vsnetPath.c_str());
    } else {
      std::error_code ignored;
      fs::remove_all(root, ignored);
    }
  }

  // The star files back as generated, and on the disk: the run then has
  // only its own writes to flush.
  void Reset() const { bench::RestoreStarFiles(pristine, work); }
};

Fixture& TheFixture() {
  static Fixture fixture;
  return fixture;
}

void BM_ImportVsnetFile(benchmark::State& state) {
  Fixture& f = TheFixture();
  settings = Settings{};
  int64_t written = 0;
  int64_t taken = 0;
  for (auto _ : state) {
    state.PauseTiming();
    f.Reset();
    state.ResumeTiming();
    StarDirectory dir;
    ScanStarDirectory(dir, f.work.string());
    std::string data;
    platform::ReadWholeFile(f.vsnetPath, data);
    const VsnetImportOutcome outcome = ImportVsnetData(data, dir, {}, 0.6L, TODAY, nullptr, {});
    written = outcome.starsWritten;
    taken = outcome.estimatesTaken;
    benchmark::DoNotOptimize(outcome);
  }
  state.counters["stars_written"] = static_cast<double>(written);
  state.counters["estimates"] = static_cast<double>(taken);
}
BENCHMARK(BM_ImportVsnetFile)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Normalising and finding the star of every line, without any file.
void BM_FindStars(benchmark::State& state) {
  Fixture& f = TheFixture();
  settings = Settings{};
  StarDirectory dir;
  f.Reset();
  ScanStarDirectory(dir, f.work.string());
  const VsnetStarIndex index(dir);
  int64_t found = 0;
  for (auto _ : state) {
    found = 0;
    TextReader reader(f.vsnetData);
    std::string line;
    Observation obs;
    while (reader.ReadLine(line)) {
      if (!NormaliseVsnetLine(line, {})) continue;
      found += index.Find(line, TODAY, obs).match == VsnetMatch::Estimate ? 1 : 0;
    }
  }
  state.counters["found"] = static_cast<double>(found);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * LINES);
}
BENCHMARK(BM_FindStars)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
