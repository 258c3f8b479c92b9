// Reading and writing a star file of 30,000 estimates: in memory (parse and
// format) and through the file system (read whole file / write atomically).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "core/starfile.h"
#include "platform/fs.h"

namespace {

using namespace brelkin;

constexpr int ESTIMATES = 30000;

void MakeStar(StarRecord& record, ObservationList& list) {
  record.name = "RS CYG";
  record.orderCode = "2011+38";
  record.starType = "SRC";
  record.chart = "AAVSO 2011+38";
  record.period = 417.39L;
  record.maxDate = 2450664.354L;
  record.maxMag = 650;
  record.minMag = 950;
  const char* remarks[] = {"", "gut", "Mond", "_intern", "Wolken am Rand"};
  long double jd = 2440000.0L;
  for (int i = 0; i < ESTIMATES; ++i) {
    jd += 0.0137L * (i % 41 + 1);
    const int16_t mag = static_cast<int16_t>(600 + (i * 37) % 500 + (i % 13 == 0 ? FAINTER_OFFSET : 0));
    list.Append(Observation{jd, mag, static_cast<int16_t>(i % 3 + (i % 7 == 0 ? MERGE_STEP : 0)), remarks[i % 5]});
  }
}

std::string SampleFile() {
  StarRecord record;
  ObservationList list;
  MakeStar(record, list);
  return FormatStarFile(record, list);
}

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

void BM_ParseStarFile(benchmark::State& state) {
  const std::string data = SampleFile();
  for (auto _ : state) {
    StarRecord record;
    ObservationList list;
    benchmark::DoNotOptimize(ParseStarFile(data, record, list));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_ParseStarFile)->Unit(benchmark::kMillisecond);

// Formats the sample star in every iteration and hands the text to `use`;
// the bytes processed are those of the formatted file.
template <typename Use>
void FormatEveryIteration(benchmark::State& state, Use use) {
  StarRecord record;
  ObservationList list;
  MakeStar(record, list);
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string data = FormatStarFile(record, list);
    size = data.size();
    use(data);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size));
}

void BM_FormatStarFile(benchmark::State& state) {
  FormatEveryIteration(state, [](const std::string& data) { benchmark::DoNotOptimize(data.data()); });
}
BENCHMARK(BM_FormatStarFile)->Unit(benchmark::kMillisecond);

// The load command's path: the whole file from disk, then parsed.
void BM_ReadStarFileFromDisk(benchmark::State& state) {
  const std::string path = TempPath("brelkin-bench-read.stv");
  const std::string data = SampleFile();
  platform::WriteFileAtomic(path, data);
  for (auto _ : state) {
    std::string contents;
    platform::ReadWholeFile(path, contents);
    StarRecord record;
    ObservationList list;
    benchmark::DoNotOptimize(ParseStarFile(contents, record, list));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
  std::filesystem::remove(path);
}
BENCHMARK(BM_ReadStarFileFromDisk)->Unit(benchmark::kMillisecond);

// "Speichern": formatted in memory, then written through a temporary file,
// flushed to the disk and renamed over the old file.
void BM_WriteStarFileToDisk(benchmark::State& state) {
  const std::string path = TempPath("brelkin-bench-write.stv");
  FormatEveryIteration(state, [&](const std::string& data) {
    if (!platform::WriteFileAtomic(path, data)) state.SkipWithError("write failed");
  });
  std::filesystem::remove(path);
}
BENCHMARK(BM_WriteStarFileToDisk)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
