// Running the brelkin program itself in its headless mode: a fresh copy of
// the demo data per test, a KEYS script, the screen dumps parsed back into
// screens, and the data directory's files read as the program left them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "core/temp_folder.h"

namespace brelkin::e2e {

namespace fs = std::filesystem;

inline constexpr int COLUMNS = 80;
inline constexpr int ROWS = 25;
inline constexpr const char* NOW = "2026-12-12T20:00:00";  // a Saturday in winter: MEZ

// Screen attributes as the program's colours make them.
inline constexpr uint8_t ATTR_MENU_BAR = 0x40;         // black on red
inline constexpr uint8_t ATTR_MENU_HIGHLIGHT = 0x04;   // red on black
inline constexpr uint8_t ATTR_NORMAL = 0x07;           // light grey on black
inline constexpr uint8_t ATTR_DIALOG_TEXT = 0x1E;      // yellow on blue
inline constexpr uint8_t ATTR_DIALOG_FRAME = 0x1F;     // white on blue

// One text screen of a dump. Rows and columns count from 1, as on the screen;
// the text is held as code page 437 bytes so that `_cp` literals compare.
struct Screen {
  std::array<std::string, ROWS> rows;  // 80 bytes each
  std::array<std::array<uint8_t, COLUMNS>, ROWS> attributes{};
  bool graphics = false;

  const std::string& Row(int row) const { return rows.at(static_cast<std::size_t>(row - 1)); }
  std::string At(int column, int row, int length) const {
    return Row(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length));
  }
  // The row without its trailing blanks.
  std::string Trimmed(int row) const {
    std::string r = Row(row);
    while (!r.empty() && r.back() == ' ') r.pop_back();
    return r;
  }
  uint8_t Attr(int column, int row) const {
    return attributes.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
  }
  bool Contains(const std::string& cp437) const {
    for (const std::string& r : rows) {
      if (r.find(cp437) != std::string::npos) return true;
    }
    return false;
  }
  // The first row holding the text, 0 when none does.
  int RowOf(const std::string& cp437) const {
    for (int i = 0; i < ROWS; ++i) {
      if (rows[static_cast<std::size_t>(i)].find(cp437) != std::string::npos) return i + 1;
    }
    return 0;
  }
  // The whole screen as UTF-8, for failure messages.
  std::string Show() const {
    std::string out = "\n";
    for (const std::string& r : rows) out += Cp437ToUtf8(r) + "|\n";
    return out;
  }
};

// What one run of the program left behind.
struct Outcome {
  int exitCode = -1;
  std::vector<Screen> dumps;
  std::string console;  // standard output
  std::string errors;   // standard error
  bool dumpFileExists = false;

  const Screen& Last() const {
    static const Screen empty{};
    return dumps.empty() ? empty : dumps.back();
  }
  const Screen& Dump(std::size_t i) const {
    static const Screen empty{};
    return i < dumps.size() ? dumps[i] : empty;
  }
};

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& path, const std::string& data) {
  std::ofstream out(path, std::ios::binary);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

inline int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Splits a dump file into screens. A malformed dump fails the test.
inline std::vector<Screen> ParseDumps(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);

  std::vector<Screen> screens;
  std::size_t i = 0;
  while (i < lines.size()) {
    Screen s;
    if (lines[i].rfind("graphics ", 0) == 0) {
      s.graphics = true;
      EXPECT_TRUE(i + 1 < lines.size() && lines[i + 1] == "----") << "graphics dump without its end";
      screens.push_back(s);
      i += 2;
      continue;
    }
    if (i + 2 * ROWS >= lines.size() || lines[i + 2 * ROWS] != "----") {
      ADD_FAILURE() << "malformed dump at line " << i + 1;
      break;
    }
    for (int r = 0; r < ROWS; ++r) {
      const std::string cells = Utf8ToCp437(lines[i + static_cast<std::size_t>(r)]);
      EXPECT_EQ(cells.size(), static_cast<std::size_t>(COLUMNS)) << "dump row " << r + 1;
      s.rows[static_cast<std::size_t>(r)] = cells;
      s.rows[static_cast<std::size_t>(r)].resize(COLUMNS, ' ');
      const std::string& hex = lines[i + ROWS + static_cast<std::size_t>(r)];
      EXPECT_EQ(hex.size(), static_cast<std::size_t>(2 * COLUMNS)) << "attribute row " << r + 1;
      for (int c = 0; c < COLUMNS && 2 * c + 1 < static_cast<int>(hex.size()); ++c) {
        const int hi = HexDigit(hex[static_cast<std::size_t>(2 * c)]);
        const int lo = HexDigit(hex[static_cast<std::size_t>(2 * c + 1)]);
        EXPECT_TRUE(hi >= 0 && lo >= 0) << "attribute row " << r + 1;
        s.attributes[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] =
            static_cast<uint8_t>((hi << 4) | (lo & 15));
      }
    }
    screens.push_back(s);
    i += 2 * ROWS + 1;
  }
  return screens;
}

// A file's lines, each of which must end with CR LF.
inline std::vector<std::string> CrLfLines(const std::string& data) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < data.size()) {
    const std::size_t lf = data.find('\n', start);
    if (lf == std::string::npos) {
      ADD_FAILURE() << "last line without its end: \"" << data.substr(start) << "\"";
      lines.push_back(data.substr(start));
      break;
    }
    EXPECT_TRUE(lf > start && data[lf - 1] == '\r') << "line " << lines.size() + 1 << " ends without CR";
    const std::size_t end = (lf > start && data[lf - 1] == '\r') ? lf - 1 : lf;
    lines.push_back(data.substr(start, end - start));
    start = lf + 1;
  }
  return lines;
}

// Quotes a text for /bin/sh.
inline std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// A fresh copy of the demo home (BRELKIN.INF and daten/) in its own folder,
// removed afterwards.
class Sandbox {
 public:
  Sandbox() : folder_("e2e-" + TestTag()), root_(folder_.path()) {
    fs::copy(BRELKIN_DEMO, Home(), fs::copy_options::recursive);
  }
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  fs::path Root() const { return root_; }
  fs::path Home() const { return root_ / "home"; }
  fs::path Data() const { return Home() / "daten"; }
  // XDG_CONFIG_HOME of the runs: brelkin looks in its subdirectory brelkin.
  fs::path UserConfigHome() const { return root_ / "xdg"; }

  std::string DataFile(const std::string& name) const { return ReadFile(Data() / name); }
  std::vector<std::string> DataLines(const std::string& name) const { return CrLfLines(DataFile(name)); }
  void WriteData(const std::string& name, const std::string& data) const { WriteFile(Data() / name, data); }
  void WriteConfig(const std::string& text) const { WriteFile(Home() / "BRELKIN.INF", text); }

  // Runs the program on `keys`. `args` are further command-line arguments;
  // `shellPrefix` runs before the program in the same shell (limits, traps).
  Outcome Start(const std::string& keys, const std::vector<std::string>& args = {},
            const std::string& shellPrefix = "") const {
    ++runs_;
    const std::string n = std::to_string(runs_);
    const fs::path keysFile = root_ / ("keys" + n);
    const fs::path dumpFile = root_ / ("dump" + n);
    const fs::path outFile = root_ / ("stdout" + n);
    const fs::path errFile = root_ / ("stderr" + n);
    const fs::path rcFile = root_ / ("rc" + n);
    WriteFile(keysFile, keys);

    // A --now among the arguments replaces the usual clock.
    bool clockGiven = false;
    for (const std::string& a : args) clockGiven = clockGiven || a.rfind("--now=", 0) == 0;
    // The user's own configuration directory is the sandbox's, never the
    // real ~/.config/brelkin of whoever runs the tests.
    std::string command = "cd " + ShellQuote(root_.string()) + " && (export XDG_CONFIG_HOME=" +
                          ShellQuote(UserConfigHome().string()) + "; " + shellPrefix + " exec timeout 30 " +
                          ShellQuote(BRELKIN_BINARY) + " " + ShellQuote("--headless=" + keysFile.string()) +
                          " " + ShellQuote("--dump=" + dumpFile.string()) + " " +
                          ShellQuote("--home=" + Home().string());
    if (!clockGiven) command += " " + ShellQuote(std::string("--now=") + NOW);
    for (const std::string& a : args) command += " " + ShellQuote(a);
    command += ") </dev/null >" + ShellQuote(outFile.string()) + " 2>" + ShellQuote(errFile.string()) +
               "; echo $? >" + ShellQuote(rcFile.string());
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << "the shell around the program failed";

    Outcome run;
    run.exitCode = std::atoi(ReadFile(rcFile).c_str());
    run.console = ReadFile(outFile);
    run.errors = ReadFile(errFile);
    run.dumpFileExists = fs::exists(dumpFile);
    if (run.dumpFileExists) run.dumps = ParseDumps(ReadFile(dumpFile));
    return run;
  }

 private:
  // The running test's name, as far as it may stand in a folder name.
  static std::string TestTag() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string tag = info != nullptr ? std::string(info->name()) : std::string("e2e");
    for (char& c : tag) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return tag;
  }

  testing::TempFolder folder_;
  fs::path root_;
  mutable int runs_ = 0;
};

// The usual checks on a run that ended normally.
#define EXPECT_CLEAN_RUN(run)                                   \
  do {                                                          \
    EXPECT_EQ((run).exitCode, 0) << (run).errors;               \
    EXPECT_EQ((run).errors, "");                                \
  } while (0)

// A star file's estimate as its four lines.
struct FileObservation {
  std::string jd;
  std::string mag;
  std::string kind;
  std::string remark;
  bool operator==(const FileObservation&) const = default;
};

inline constexpr std::size_t STAR_HEADER_LINES = 16;

// The estimates of a star file's lines (after the 16 header lines).
inline std::vector<FileObservation> FileObservations(const std::vector<std::string>& lines) {
  std::vector<FileObservation> out;
  for (std::size_t i = STAR_HEADER_LINES; i + 3 < lines.size(); i += 4)
    out.push_back({lines[i], lines[i + 1], lines[i + 2], lines[i + 3]});
  return out;
}

inline std::ostream& operator<<(std::ostream& os, const FileObservation& o) {
  return os << "{" << o.jd << ", " << o.mag << ", " << o.kind << ", \"" << Cp437ToUtf8(o.remark) << "\"}";
}

}  // namespace brelkin::e2e
