// The web page of coming maxima over a lifetime of data: 2,000 star files of
// 200 estimates each, every star marked for the page, read and evaluated the
// way "HTML erzeugen" does it (one walk over the star files, the page and its
// text written whole), against `cat` of the same files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/datetime.h"
#include "core/starfile.h"
#include "core/stardirectory.h"
#include "platform/clock.h"
#include "platform/fs.h"
#include "reports/html_page.h"
#include "reports/report_files.h"
#include "reports/star_scan.h"

namespace {

using namespace brelkin;

constexpr int STARS = 2000;
constexpr int ESTIMATES = 200;

const char* const CONSTELLATIONS[] = {"AND", "AQL", "AUR", "BOO", "CAS", "CEP", "CYG", "DRA", "GEM", "HER",
                                      "LEO", "LYR", "ORI", "PEG", "PER", "SCO", "SGR", "TAU", "UMA", "VIR"};

// The data directory, made once for all benchmarks.
const std::string& DataDirectory() {
  static const std::string folder = [] {
    platform::FixClock("1997-08-03T20:30:00");
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "brelkin-bench-html";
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
      const std::string name = std::string(CONSTELLATIONS[s % 20]) + std::to_string(s);
      platform::WriteFileAtomic((dir / (name + ".STV")).string(), FormatStarFile(star, list));
    }
    return dir.string();
  }();
  return folder;
}

void BM_CatStarFiles(benchmark::State& state) {
  const std::string command = "cat '" + DataDirectory() + "'/*.STV > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
  }
}
BENCHMARK(BM_CatStarFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HtmlPage(benchmark::State& state) {
  StarDirectory dir;
  ScanStarDirectory(dir, DataDirectory());
  const HtmlPageValues values = MakeHtmlPageValues(10, 16, 4, 0);
  std::size_t rows = 0;
  for (auto _ : state) {
    HtmlPageBuilder page(values, "<HTML><BODY>\r\n");
    SkippedStarFiles skipped;
    rows = 0;
    ForEachStarFile(
        dir,
        [&](const StarDirectoryEntry& entry, const StarRecord& star, const ObservationList& list) {
          rows += page.AddStar(entry.name, star, list) ? 1 : 0;
        },
        skipped);
    page.Finish("", false);
    if (!WriteReportFiles(dir, {{"vs_lp.html", page.html()}, {"vs_lp.txt", page.text()}}).empty()) {
      state.SkipWithError("page not written");
    }
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_HtmlPage)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
