// The scan of the data directory over arbitrary file names: each input line
// is one file created in a fresh folder (with an extension .STV in some case
// appended, unless the line starts with "!"), then the folder is scanned.
// No crash, no undefined behaviour; "<neu>" and "Sonne" come first; every
// *.STV file but the sun's is there once under its upper-cased name (cut at
// its first "." and to 12 characters) and nothing else is; the entries are
// grouped by first letter (A to Z, then the rest) and no entry is followed by
// one that belongs before it; a second scan gives the same order.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/stardirectory.h"
#include "fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using namespace brelkin;

constexpr std::size_t MAX_FILES = 64;
constexpr std::size_t MAX_NAME = 200;

// The folder the files of one input are made in; it is removed after each
// input, so that a run ended by its time limit leaves nothing behind.
const fs::path& Folder() {
  static const fs::path folder = [] {
    std::random_device seed;
    // A folder in memory where there is one: thousands of files a second.
    std::error_code error;
    const fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("brelkin-fuzz-scan-" + std::to_string(seed()) + std::to_string(seed()));
  }();
  return folder;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsStarFileName(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), Upper);
  return ext == ".STV";
}

std::string EntryName(const std::string& fileName) {
  std::string name = fileName.substr(0, fileName.find('.'));
  std::transform(name.begin(), name.end(), name.begin(), Upper);
  return name;
}

int Bucket(const std::string& name) {
  const char c = name.empty() ? '\0' : name[0];
  return (c >= 'A' && c <= 'Z') ? c - 'A' : 26;
}

std::vector<std::pair<std::string, std::string>> Entries(const StarDirectory& dir) {
  std::vector<std::pair<std::string, std::string>> entries;
  for (int p = StarDirectory::FIRST_STAR; p < dir.size(); ++p) {
    entries.emplace_back(dir.At(p)->name, dir.At(p)->fileName);
  }
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using fuzz::Check;
  const fs::path& folder = Folder();
  fs::remove_all(folder);
  fs::create_directories(folder);

  // The files of this input.
  const std::string_view text = fuzz::InputText(data, size);
  std::set<std::string> files;
  std::size_t start = 0;
  while (start <= text.size() && files.size() < MAX_FILES) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string name;
    for (char c : text.substr(start, end - start)) {
      if (c != '/' && c != '\0') name.push_back(c);
    }
    start = end + 1;
    if (!name.empty() && name[0] == '!') {
      name.erase(0, 1);
    } else {
      static const char* const EXTENSIONS[] = {".STV", ".stv", ".Stv"};
      name += EXTENSIONS[name.size() % 3];
    }
    if (name.size() > MAX_NAME) name.resize(MAX_NAME);
    if (name.empty() || name == "." || name == "..") continue;
    std::ofstream(folder / name, std::ios::binary) << "x";
    if (fs::is_regular_file(folder / name)) files.insert(name);
  }

  StarDirectory dir;
  ScanStarDirectory(dir, folder.string());
  Check(dir.size() >= StarDirectory::FIRST_STAR);
  Check(dir.At(0)->name == "<neu>" && dir.At(1)->name == "Sonne");
  Check(dir.current == dir.NewEntry());

  std::vector<std::pair<std::string, std::string>> expected;
  for (const std::string& file : files) {
    if (!IsStarFileName(file)) continue;
    const std::string name = EntryName(file);
    if (name.empty() || name == "SONNE") continue;
    expected.emplace_back(name.substr(0, ENTRY_NAME_LENGTH), file);
  }
  std::vector<std::pair<std::string, std::string>> found = Entries(dir);
  for (std::size_t i = 0; i + 1 < found.size(); ++i) {
    const std::string& a = found[i].first;
    const std::string& b = found[i + 1].first;
    Check(Bucket(a) <= Bucket(b));
    if (Bucket(a) == Bucket(b)) Check(!SortsAfter(a, b));
  }

  StarDirectory again;
  ScanStarDirectory(again, folder.string());
  Check(Entries(again) == found);

  std::sort(expected.begin(), expected.end());
  std::sort(found.begin(), found.end());
  Check(found == expected);
  fs::remove_all(folder);
  return 0;
}
