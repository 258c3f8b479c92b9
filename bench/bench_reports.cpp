// The maxima list and the daily list over a lifetime of data: 2,000 star
// files of 200 estimates each, read the way "Maxima-Liste" and "Tagesliste"
// do it (one walk over the star files), against `cat` of the same files.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "core/datetime.h"
#include "core/stardirectory.h"
#include "reports/maxima_events.h"
#include "reports/report_files.h"
#include "reports/vsnet_report.h"
#include "star_files.h"

namespace {

using namespace brelkin;

const std::string& DataDirectory() {
  static const std::string folder = bench::MakeStarFiles("brelkin-bench-reports");
  return folder;
}

void UseDataDirectory() {
  if (starDirectory.empty()) ScanStarDirectory(starDirectory, DataDirectory());
}

void BM_CatStarFiles(benchmark::State& state) {
  const std::string command = "cat '" + DataDirectory() + "'/*.STV > /dev/null";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("cat failed");
  }
}
BENCHMARK(BM_CatStarFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every star over a window of 30 days, sorted by date, and the list's lines.
void BM_MaximaList(benchmark::State& state) {
  UseDataDirectory();
  MaximaFilter filter;
  filter.dateFrom = DateTextToJD("03.08.1997");
  filter.dateTo = filter.dateFrom + 30;
  std::size_t events = 0;
  for (auto _ : state) {
    const MaximaCollection list = CollectMaximaEvents(filter);
    std::string text;
    for (const MaximaEvent& event : list.events) text += MaximaEventLine(event) + "\r\n";
    benchmark::DoNotOptimize(text);
    events = list.events.size();
  }
  state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_MaximaList)->Unit(benchmark::kMillisecond)->UseRealTime();

// A window of 30 days holding 15 estimates of every star, vsnet.lst written.
void BM_DailyList(benchmark::State& state) {
  UseDataDirectory();
  const JulianDate start = DateTextToJD("1997/07/04") + 0.5L;
  int32_t lines = 0;
  for (auto _ : state) {
    const DailyList list = BuildDailyList(start, start + 30, {});
    if (!WriteReportFiles(starDirectory, {{DAILY_LIST_FILE, list.data}}).empty()) state.SkipWithError("not written");
    lines = list.positiveCount + list.negativeCount;
  }
  state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_DailyList)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
