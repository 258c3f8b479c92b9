// Where the data grow: each measured piece of work against its anchor, both
// run as child processes from inside the data folder with bare file names,
// as the program runs. Reported: the median CPU time (user + system) and
// wall time of each, their ratios, and for the VSNET import its peak memory
// against the input file and the star files it touches.
//
//   bench_growth [runs] [row...]   (default 5 runs each, after one warm-up;
//                                   rows: vsnet scan catalogue loadsave, all
//                                   when none is named)
//
// Rows: VSNET import of 100,000 lines into 2,000 stars of 200 estimates
// against `cat` of the input and the star files; 20,000 lines into one star
// of 10,000 estimates against the program's own load and save of that star;
// the directory scan of 2,000, 8,000 and 32,000 star files against `ls -l`;
// the catalogue lookup of the last star of a 60,000-line catalogue, in the
// old layout and in that of GCVS 5.1, against `grep -F`; load, add one estimate and save of a star of 30,000 estimates
// against `dd conv=fsync` of its file. The data live under
// $TMPDIR/brelkin-bench-growth and are removed at the end.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/config.h"
#include "core/settings.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/starfile.h"
#include "imports/gcvs_lookup.h"
#include "imports/vsnet_import.h"
#include "platform/file_batch.h"
#include "platform/fs.h"
#include "sample_stars.h"

extern char** environ;

namespace {

using namespace brelkin;
namespace fs = std::filesystem;

constexpr const char* TODAY = "12.12.2026";

using bench::Designation;
using bench::kConstellations;
using bench::Star;
using bench::Stars;
constexpr int CONSTELLATIONS = static_cast<int>(std::size(kConstellations));

// Dates over about 30 days an estimate: 200 estimates span 16 years.
std::string StarText(const Star& star, int estimates, std::mt19937& rng) {
  return bench::SampleStarFile(star, estimates, 30.0L * 200, rng);
}

// One VSNET line for a star in one of the layouts; day in Nov/Dec 2026, or
// any day of the star's own range when `spread`.
std::string VsnetLine(std::mt19937& rng, const Star& star, bool spread) {
  auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  const int mag = 80 + pick(60);
  char line[96];
  if (spread) {
    std::snprintf(line, sizeof line, "%s %s %d.%03d %d.%d", star.designation.c_str(), star.constellation.c_str(),
                  2455000 + pick(6100), pick(1000), mag / 10, mag % 10);
    return line;
  }
  const int month = pick(2) == 0 ? 11 : 12;
  const int day = 1 + pick(month == 12 ? 12 : 30);
  const char* c = star.constellation.c_str();
  const char* d = star.designation.c_str();
  switch (pick(4)) {
    case 0:
      std::snprintf(line, sizeof line, "2026%02d%02d.%03d %s %s %d.%d ABC", month, day, pick(1000), d, c, mag / 10,
                    mag % 10);
      break;
    case 1:
      std::snprintf(line, sizeof line, "%s %s 26%02d%02d.%03d %s%d.%d ABC", d, c, month, day, pick(1000),
                    pick(8) == 0 ? "<" : "", mag / 10, mag % 10);
      break;
    case 2:
      std::snprintf(line, sizeof line, "%s%s %02d%02d.%03d %d.%d", c, d, month, day, pick(1000), mag / 10, mag % 10);
      break;
    default:
      std::snprintf(line, sizeof line, "%s %s %d.%03d %d.%d XYZ", c, d, 2461340 + (month == 12 ? 30 : 0) + day,
                    pick(1000), mag / 10, mag % 10);
      break;
  }
  return line;
}

void WriteFile(const fs::path& path, const std::string& data) {
  if (!platform::WriteFileAtomic(path.string(), data)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

// --- the program's side, run in a child process inside the data folder ---

int ChildImport() {
  StarDirectory dir;
  ScanStarDirectory(dir, "");
  std::string data;
  if (!platform::ReadWholeFile("vsnet.dat", data)) return 2;
  const VsnetImportOutcome outcome = ImportVsnetData(data, dir, {}, 0.6L, TODAY, nullptr, {});
  return outcome.starsWritten > 0 && outcome.notWritten.empty() ? 0 : 3;
}

// The import's file work alone, as a second anchor: the same scan and reads,
// and every star file written back unchanged through the same staged,
// flushed replacement. What the import costs beyond this is its own.
int ChildRewrite() {
  StarDirectory dir;
  ScanStarDirectory(dir, "");
  std::string data;
  if (!platform::ReadWholeFile("vsnet.dat", data)) return 2;
  platform::FileReplaceBatch batch;
  for (int position = StarDirectory::FIRST_STAR; position < dir.size(); ++position) {
    const std::string path = StarFilePath(dir, *dir.At(position));
    std::string text;
    if (!platform::ReadWholeFile(path, text) || !batch.Stage(path, text)) return 2;
  }
  const std::vector<bool> replaced = batch.Commit();
  return std::count(replaced.begin(), replaced.end(), false) == 0 ? 0 : 3;
}

int ChildScan() {
  StarDirectory dir;
  ScanStarDirectory(dir, "");
  return dir.size() > 2 ? 0 : 3;
}

int ChildLookup(const char* key) {
  observerConfig.gcvsPath = "gcvs.dat";
  GcvsLookup(key, false);
  return currentStar.starChanged ? 0 : 3;
}

// Load, optionally add one estimate, save, as "Laden" and "Speichern" do.
int ChildLoadSave(const char* file, bool add) {
  StarRecord record;
  ObservationList list;
  if (LoadStarFile(file, record, list).incomplete) return 2;
  if (add) list.Insert({2461386.5L, 850, KIND_VISUAL, "neu"}, 0);
  return platform::WriteFileAtomic(file, FormatStarFile(record, list)) ? 0 : 3;
}

int Child(int argc, char** argv) {
  const std::string what = argv[2];
  if (chdir(argv[3]) != 0) return 2;
  settings = Settings{};
  if (what == "import") return ChildImport();
  if (what == "scan") return ChildScan();
  if (what == "rewrite") return ChildRewrite();
  if (what == "lookup" && argc > 4) return ChildLookup(argv[4]);
  if (what == "loadsave" && argc > 4) return ChildLoadSave(argv[4], false);
  if (what == "loadadd" && argc > 4) return ChildLoadSave(argv[4], true);
  return 2;
}

// --- measuring ---

struct Run {
  double cpu = 0, wall = 0, maxRssMb = 0;
};

std::string self;

Run Spawn(const fs::path& where, const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, where.c_str());
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed (status %d)\n", argv[0], status);
    std::exit(1);
  }
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
  return {seconds(usage.ru_utime) + seconds(usage.ru_stime), std::chrono::duration<double>(end - start).count(),
          static_cast<double>(usage.ru_maxrss) / 1024};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

int runs = 5;

struct Measured {
  Run program, anchor;  // medians
};

// Runs program and anchor alternately, `reset` before each program run
// (not timed), one warm-up each first.
Measured Compare(const fs::path& where, const std::vector<std::string>& program,
                 const std::vector<std::string>& anchor, const std::function<void()>& reset = {}) {
  std::vector<double> pc, pw, pm, ac, aw;
  for (int i = 0; i <= runs; ++i) {
    if (reset) reset();
    const Run p = Spawn(where, program);
    const Run a = Spawn(where, anchor);
    if (i == 0) continue;
    pc.push_back(p.cpu), pw.push_back(p.wall), pm.push_back(p.maxRssMb);
    ac.push_back(a.cpu), aw.push_back(a.wall);
  }
  return {{Median(pc), Median(pw), Median(pm)}, {Median(ac), Median(aw), 0}};
}

void Report(const char* work, const char* anchor, const Measured& m, const char* aim) {
  std::printf("%-44s | %8.1f ms %8.1f ms | %-18s %8.1f ms %8.1f ms | CPU %5.2f x  wall %5.2f x | %s\n", work,
              m.program.cpu * 1000, m.program.wall * 1000, anchor, m.anchor.cpu * 1000, m.anchor.wall * 1000,
              m.program.cpu / std::max(m.anchor.cpu, 1e-6), m.program.wall / std::max(m.anchor.wall, 1e-6), aim);
  std::fflush(stdout);
}

std::vector<std::string> FilesIn(const fs::path& dir, const char* extension) {
  std::vector<std::string> names;
  for (const auto& f : fs::directory_iterator(dir)) {
    if (f.path().extension() == extension) names.push_back(f.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

using bench::RestoreStarFiles;

void VsnetRows(const fs::path& root) {
  std::mt19937 rng(2026);
  // 2,000 stars of 200 estimates, 100,000 lines.
  {
    const fs::path pristine = root / "vsnet-pristine", work = root / "vsnet";
    fs::create_directories(pristine);
    fs::create_directories(work);
    const std::vector<Star> stars = Stars(2000);
    std::uintmax_t starBytes = 0;
    for (const Star& s : stars) {
      const std::string text = StarText(s, 200, rng);
      starBytes += text.size();
      WriteFile(pristine / (s.file() + ".STV"), text);
    }
    std::string data;
    for (int i = 0; i < 100000; ++i) {
      data += rng() % 10 == 0 ? std::string("SS UNK 20261201.5 11.2 ABC") : VsnetLine(rng, stars[rng() % stars.size()], false);
      data += "\r\n";
    }
    WriteFile(work / "vsnet.dat", data);
    RestoreStarFiles(pristine, work);
    std::vector<std::string> cat = {"cat", "vsnet.dat"};
    for (const std::string& f : FilesIn(work, ".STV")) cat.push_back(f);
    const Measured m = Compare(work, {self, "--child", "import", work.string()}, cat, [&] { RestoreStarFiles(pristine, work); });
    Report("VSNET import, 100,000 lines into 2,000 stars", "cat", m, "CPU within 4 x, wall within 8 x");
    const Measured floor = Compare(work, {self, "--child", "import", work.string()},
                                   {self, "--child", "rewrite", work.string()}, [&] { RestoreStarFiles(pristine, work); });
    Report("the same import", "file work alone", floor, "");
    const double inputMb = static_cast<double>(data.size() + starBytes) / (1024 * 1024);
    std::printf("  peak memory of the import: %.1f MB; input file + star files: %.1f MB (%.2f x)\n", m.program.maxRssMb,
                inputMb, m.program.maxRssMb / inputMb);
  }
  // One star of 10,000 estimates, 20,000 lines spread over its whole range.
  {
    const fs::path pristine = root / "one-pristine", work = root / "one";
    fs::create_directories(pristine);
    fs::create_directories(work);
    const Star star{"CYG", "RS"};
    WriteFile(pristine / "CYGRS.STV", StarText(star, 10000, rng));
    std::string data;
    for (int i = 0; i < 20000; ++i) data += VsnetLine(rng, star, i % 2 == 0) + "\r\n";
    WriteFile(work / "vsnet.dat", data);
    RestoreStarFiles(pristine, work);
    const Measured m = Compare(work, {self, "--child", "import", work.string()},
                               {self, "--child", "loadsave", work.string(), "CYGRS.STV"},
                               [&] { RestoreStarFiles(pristine, work); });
    Report("20,000 lines into one star of 10,000", "load + save", m, "within 10 x");
  }
}

void ScanRows(const fs::path& root) {
  std::mt19937 rng(7);
  for (const int count : {2000, 8000, 32000}) {
    const fs::path dir = root / ("scan-" + std::to_string(count));
    fs::create_directories(dir);
    std::vector<Star> stars = Stars(count);
    std::shuffle(stars.begin(), stars.end(), rng);  // files made in no particular order
    const std::string text = StarText(stars[0], 20, rng);
    for (const Star& s : stars) {
      std::FILE* f = std::fopen((dir / (s.file() + ".STV")).c_str(), "wb");
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
    const Measured m = Compare(dir, {self, "--child", "scan", dir.string()}, {"ls", "-l"});
    const std::string label = "start-up scan, " + std::to_string(count) + " star files";
    Report(label.c_str(), "ls -l", m, count == 32000 ? "within 2 x" : "");
  }
}

// Where a catalogue line holds its fields (0-based) and what they hold.
struct CatalogueField {
  std::size_t at;
  std::string_view text;
};
constexpr CatalogueField OLD_FIELDS[] = {
    {16, "203817+3848"}, {64, "M        "},      {74, "  7.10 "},          {82, " 13.60"},
    {93, "2450000.5     "}, {116, "   417.39       "}, {140, "M5"},
};
constexpr CatalogueField GCVS5_FIELDS[] = {
    {20, "203815.36 +384843.7"}, {41, "M         "}, {53, " 7.1  "}, {64, "13.6  "}, {88, "V"},
    {91, "50000.5    "},         {111, "  417.39       "}, {131, "45"}, {137, "M5e-M8e          "},
};

// The catalogue line of a star (constellation in capitals), the same data in
// the old layout or in that of GCVS 5.1 ("|"-separated, 236 characters, the
// designation as "RS    Cyg"). `written` is the designation as the line
// has it, for `grep -F`.
std::string CatalogueLine(int index, const std::string& designation, const std::string& constellation, bool gcvs5,
                          std::string& written) {
  char number[8];
  std::snprintf(number, sizeof number, "%06d", index + 10001);
  std::string line(gcvs5 ? 236 : 150, ' ');
  line.replace(0, 6, number);
  if (gcvs5) {
    // Written with capital and small letters; the lookup compares capitals.
    std::string mixedCase = constellation;
    for (std::size_t i = 1; i < mixedCase.size(); ++i) mixedCase[i] = static_cast<char>(mixedCase[i] - 'A' + 'a');
    written = designation + std::string(6 - designation.size(), ' ') + mixedCase;
    for (const int bar : {8, 20, 41, 52, 62, 75, 88, 91, 104, 110, 131, 137, 155, 167, 179, 193, 202, 204, 214, 225, 236}) {
      line[static_cast<std::size_t>(bar - 1)] = '|';
    }
    line.replace(8, written.size(), written);
    for (const CatalogueField& f : GCVS5_FIELDS) line.replace(f.at, f.text.size(), f.text);
    return line;
  }
  written = designation + std::string(5 - designation.size(), ' ') + constellation;
  line.replace(7, written.size(), written);
  for (const CatalogueField& f : OLD_FIELDS) line.replace(f.at, f.text.size(), f.text);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

// The lookup of the last of 60,000 stars, against grep -F of its designation.
void CatalogueRow(const fs::path& root, bool gcvs5) {
  const fs::path dir = root / (gcvs5 ? "gcvs5" : "gcvs");
  fs::create_directories(dir);
  std::string data;
  std::string lastKey, lastWritten;
  const int perConstellation = 60000 / CONSTELLATIONS + 1;
  int lines = 0;
  for (int c = 0; c < CONSTELLATIONS && lines < 60000; ++c) {
    for (int n = 0; n < perConstellation && lines < 60000; ++n, ++lines) {
      std::string designation = Designation(n);
      if (designation.size() > 5) designation = "V" + std::to_string(n % 9000 + 1000);
      lastKey = designation + std::string(5 - designation.size(), ' ') + kConstellations[c];
      data += CatalogueLine(lines, designation, kConstellations[c], gcvs5, lastWritten) + "\r\n";
    }
  }
  WriteFile(dir / "gcvs.dat", data);
  const Measured m =
      Compare(dir, {self, "--child", "lookup", dir.string(), lastKey}, {"grep", "-F", lastWritten, "gcvs.dat"});
  Report(gcvs5 ? "catalogue lookup, GCVS 5.1 layout" : "catalogue lookup, last of 60,000 lines", "grep -F", m,
         "within 2 x");
}

void LoadSaveRow(const fs::path& root) {
  const fs::path dir = root / "loadsave";
  fs::create_directories(dir);
  std::mt19937 rng(30000);
  WriteFile(dir / "CYGRS.STV", StarText({"CYG", "RS"}, 30000, rng));
  const Measured m = Compare(dir, {self, "--child", "loadadd", dir.string(), "CYGRS.STV"},
                             {"dd", "if=CYGRS.STV", "of=COPY.TMP", "conv=fsync", "status=none"},
                             [&] {  // the same size each time
                               std::mt19937 again(30000);
                               WriteFile(dir / "CYGRS.STV", StarText({"CYG", "RS"}, 30000, again));
                             });
  Report("load, add one, save: 30,000 estimates", "dd conv=fsync", m, "keep within 3 x");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 3 && std::strcmp(argv[1], "--child") == 0) return Child(argc, argv);
  self = fs::canonical("/proc/self/exe").string();
  if (argc > 1) runs = std::max(1, std::atoi(argv[1]));
  // Named rows only, so that one piece of work can be measured on its own.
  auto wanted = [argc, argv](const char* row) {
    if (argc <= 2) return true;
    for (int i = 2; i < argc; ++i) {
      if (std::strcmp(argv[i], row) == 0) return true;
    }
    return false;
  };
  const fs::path root = fs::temp_directory_path() / "brelkin-bench-growth";
  fs::remove_all(root);
  fs::create_directories(root);
  std::printf("median of %d runs; CPU = user + system of the child process\n", runs);
  std::printf("%-44s | %-22s | %-39s | %-28s |\n", "work", "CPU, wall", "anchor: CPU, wall", "ratio");
  if (wanted("vsnet")) VsnetRows(root);
  if (wanted("scan")) ScanRows(root);
  if (wanted("catalogue")) {
    CatalogueRow(root, false);
    CatalogueRow(root, true);
  }
  if (wanted("loadsave")) LoadSaveRow(root);
  if (std::getenv("BRELKIN_BENCH_KEEP") == nullptr) fs::remove_all(root);
  return 0;
}
