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
#include "star_files.h"

namespace {

using namespace brelkin;

// The data directory, made once for all benchmarks.
const std::string& DataDirectory() {
  static const std::string folder = bench::MakeStarFiles("brelkin-bench-html");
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
