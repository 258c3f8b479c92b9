// The GIF of a full 640 x 480 chart against ImageMagick writing the same
// bitmap: our coder (picture read back from the framebuffer, coded and
// written to a file) and `convert` from a PBM of the same ink to a GIF, in
// one run. `convert` pays for starting a process on every picture, so its
// copy from PBM to PBM is timed as well: the difference is what its GIF
// coding costs. The ImageMagick runs are skipped when it is not installed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "analysis/course_chart.h"
#include "analysis/graphics_setup.h"
#include "analysis/hardcopy.h"
#include "core/light_curve_model.h"
#include "core/settings.h"
#include "core/stardata.h"
#include "platform/graphics.h"

namespace {

using namespace brelkin;
namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path p = fs::temp_directory_path() / ("brelkin-bench-gif-" + std::to_string(std::rand()));
    fs::create_directories(p);
    return p;
  }();
  return folder;
}

// The course chart of a star with 600 estimates spread over a cycle: axes,
// dotted grid, labels, circles and the model curve over the whole screen.
platform::Framebuffer& Chart() {
  static bool drawn = false;
  platform::Framebuffer& canvas = platform::GraphicsScreen();
  if (drawn) return canvas;
  PrepareCanvas(canvas);
  currentStar = CurrentStar{};
  StarRecord& s = currentStar.record;
  s.name = "R Leo";
  s.maxMag = 580;
  s.minMag = 1020;
  s.period = 310;
  s.maxDate = 2450000;
  settings.rangeFrom = 2400000;
  settings.rangeTo = 2500000;
  for (int i = 0; i < 600; ++i) {
    Observation obs;
    obs.jd = 2450000 + i * 7.7L;
    obs.mag = static_cast<int16_t>(ModelBrightness(obs.jd) + (i * 37) % 60 - 30);
    obs.kind = KIND_VISUAL;
    currentStar.observations.Append(obs);
  }
  DrawCourse();
  drawn = true;
  return canvas;
}

bool HaveImageMagick() {
  static const bool have = std::system("convert -version 2>/dev/null | grep -q ImageMagick") == 0;
  return have;
}

void WritePbm(const platform::Framebuffer& canvas, const fs::path& path) {
  std::string data = "P4\n640 480\n";
  for (int y = 0; y < 480; ++y)
    for (int j = 0; j < 80; ++j) {
      unsigned byte = 0;
      for (int bit = 0; bit < 8; ++bit)
        if (canvas.GetPixel(8 * j + bit, y) != 0) byte |= 0x80u >> bit;
      data += static_cast<char>(byte);
    }
  std::ofstream(path, std::ios::binary).write(data.data(), static_cast<std::streamsize>(data.size()));
}

void BM_GifOfAChart(benchmark::State& state) {
  const platform::Framebuffer& canvas = Chart();
  const fs::path out = Folder() / "chart.gif";
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::string gif = GifPicture(canvas, 0, 0);
    std::ofstream(out, std::ios::binary).write(gif.data(), static_cast<std::streamsize>(gif.size()));
    bytes = gif.size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GifOfAChart)->Unit(benchmark::kMillisecond);

void RunConvert(benchmark::State& state, const char* target) {
  if (!HaveImageMagick()) {
    state.SkipWithError("ImageMagick's convert is not installed");
    return;
  }
  const fs::path in = Folder() / "chart.pbm";
  WritePbm(Chart(), in);
  const std::string command = "convert " + in.string() + " " + (Folder() / target).string();
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("convert failed");
      return;
    }
  }
  if (fs::exists(Folder() / target)) state.counters["bytes"] = static_cast<double>(fs::file_size(Folder() / target));
}

void BM_ImageMagickPbmToGif(benchmark::State& state) { RunConvert(state, "convert.gif"); }
BENCHMARK(BM_ImageMagickPbmToGif)->Unit(benchmark::kMillisecond);

void BM_ImageMagickPbmToPbm(benchmark::State& state) { RunConvert(state, "copy.pbm"); }
BENCHMARK(BM_ImageMagickPbmToPbm)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
  return 0;
}
