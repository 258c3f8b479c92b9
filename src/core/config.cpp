#include "core/config.h"

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <utility>

#include "core/command_line.h"
#include "core/config_file.h"
#include "platform/cp437.h"
#include "core/datetime.h"
#include "core/files.h"
#include "core/settings.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/texts.h"
#include "platform/clock.h"
#include "platform/fs.h"

namespace brelkin {
namespace {

// The working directory changes to the data directory after the paths are
// checked, so every relative path is tied to the configuration's directory.
std::string AbsolutePath(const std::string& path, const std::string& base) {
  if (path.empty() || path.front() == '/') return path;
  return platform::JoinPath(base, path);
}

// A path as one word of a shell command line, quoted only when it must be.
std::string ShellWord(const std::string& path) {
  const bool plain = !path.empty() && path.find_first_not_of(
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789/._-+,") == std::string::npos;
  if (plain) return path;
  std::string quoted = "'";
  for (char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string CutAtFirstBlank(const std::string& s) { return s.substr(0, s.find(' ')); }

// Console lines are code page 437 texts; the terminal shows UTF-8.
void Say(std::ostream& console, const std::string& cp437) {
  console << Cp437ToUtf8(cp437) << '\n' << std::flush;
}

// True when `dir` holds the configuration file; `location` then names it.
bool HoldsConfig(const std::string& dir, ConfigLocation& location) {
  if (dir.empty() || !DirectoryExists(dir)) return false;
  const std::string absolute = AbsolutePath(dir, platform::WorkingDirectory());
  const std::string file = platform::JoinPath(absolute, CONFIG_FILE_NAME);
  if (!FileExists(file)) return false;
  location.directory = absolute;
  location.file = platform::ResolveCase(file);
  return true;
}

bool UseConfigDirectory(ConfigLocation location) {
  location.searched = std::move(configLocation.searched);
  configLocation = std::move(location);
  ChangeDirectory(configLocation.directory);
  observerConfig.starPath = configLocation.directory;
  return true;
}

// A path that names a file in any case, and a regular one: a device or FIFO
// given as a data file would hang the program or fill its memory.
bool IsReadableFile(const std::string& path) {
  return FileExists(path) && platform::IsRegularFile(platform::ResolveCase(path));
}

// The checks of the catalogue and VSNET paths; true when a warning was given.
bool CheckOutsideFiles(std::ostream& console) {
  bool warned = false;
  ObserverConfig& c = observerConfig;
  if (!c.gcvsPath.empty()) {
    c.gcvsPath = AbsolutePath(CutAtFirstBlank(c.gcvsPath), configLocation.directory);
    if (IsReadableFile(c.gcvsPath)) {
      c.gcvsPath = platform::ResolveCase(c.gcvsPath);
    } else {
      c.gcvsPath.clear();
      Say(console, "Warnung: Pfad für GCVS nicht gefunden (P_GCVS)"_cp);
      warned = true;
    }
  }
  if (!c.vsnetPath.empty()) {
    // The path is kept even when missing: the VSNET dialog offers it for editing.
    c.vsnetPath = AbsolutePath(CutAtFirstBlank(c.vsnetPath), configLocation.directory);
    if (IsReadableFile(c.vsnetPath)) {
      c.vsnetPath = platform::ResolveCase(c.vsnetPath);
    } else {
      Say(console, "Warnung: Datei für VSNET nicht gefunden (P_VSNET)"_cp);
      warned = true;
    }
  }
  if (!c.printerTarget.empty() && c.printerTarget.front() != '|') {
    c.printerTarget = AbsolutePath(c.printerTarget, configLocation.directory);
  }
  return warned;
}

bool EnterDataDirectory(std::ostream& console) {
  std::string& path = observerConfig.starPath;
  path = AbsolutePath(WithoutTrailingBlanks(path), configLocation.directory);
  // A directory that exists but cannot be entered is as good as missing.
  if (path.empty() || !DirectoryExists(path) || !platform::SetWorkingDirectory(path)) {
    Say(console, "Pfad nicht gefunden (P_STV)"_cp);
    return false;
  }
  return true;
}

// April to October are summer time: the month's second digit is 0 or 4..9.
uint8_t SeasonalTimeZone() {
  const std::string today = TodayText();
  const char digit = today.size() > 4 ? today[4] : '1';
  return (digit == '0' || (digit >= '4' && digit <= '9')) ? 2 : 1;
}

// The star directory of the data directory and an empty "<neu>" star.
void ResetStarData() {
  starDirectory.Clear();
  ScanStarDirectory();  // makes "<neu>" current
  ClearStar();
  currentStar.starChanged = false;
}

void SetStartValues() {
  ResetStarData();
  settings.showFainter = true;
  settings.showModelCurve = true;
  settings.dateDisplayMode = 0;
  // The date window is computed in the time zone in force before the
  // seasonal zone is chosen.
  ResetDateWindow();
  settings.kindsShown = 255;
  settings.timeZone = SeasonalTimeZone();
  settings.printOutput = false;
  settings.entryDate.clear();
}

}  // namespace

void ResetObserverConfig() {
  observerConfig = ObserverConfig{};
  configLocation = ConfigLocation{};
  startOptions = StartOptions{};
}

bool LocateConfig(const std::string& home) {
  configLocation.searched.clear();
  ConfigLocation location;
  const auto tryDirectory = [&location](const std::string& dir, const std::string& source) {
    if (dir.empty()) return false;
    configLocation.searched.push_back({AbsolutePath(dir, platform::WorkingDirectory()), source});
    return HoldsConfig(dir, location);
  };
  std::string homeDir = home;
  std::string homeSource = "--home";
  if (homeDir.empty()) {
    if (const char* env = std::getenv(CONFIG_HOME_VARIABLE)) homeDir = env;
    homeSource = CONFIG_HOME_VARIABLE;
  }
  if (tryDirectory(homeDir, homeSource)) return UseConfigDirectory(location);

  const std::string userDir = UserConfigDirectory();
  const char* xdg = std::getenv(XDG_CONFIG_VARIABLE);
  const bool fromXdg = xdg != nullptr && xdg[0] == '/';
  if (tryDirectory(userDir, fromXdg ? XDG_CONFIG_VARIABLE : "")) return UseConfigDirectory(location);

  const std::string programDir = ProgramDirectory();
  if (tryDirectory(programDir, "")) return UseConfigDirectory(location);
  if (!programDir.empty() && tryDirectory(platform::JoinPath(programDir, CONFIG_SUBDIRECTORY), "")) {
    return UseConfigDirectory(location);
  }
  return false;
}

std::string UserConfigDirectory() {
  // A relative XDG_CONFIG_HOME is ignored, as the base directory rules ask:
  // it would depend on where the program happens to be started.
  const char* xdg = std::getenv(XDG_CONFIG_VARIABLE);
  if (xdg != nullptr && xdg[0] == '/') return platform::JoinPath(xdg, XDG_CONFIG_SUBDIRECTORY);
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return {};
  return platform::JoinPath(platform::JoinPath(home, ".config"), XDG_CONFIG_SUBDIRECTORY);
}

std::string DemoDirectory() {
  const std::string programDir = ProgramDirectory();
  if (programDir.empty() || programDir.front() != '/') return {};
  const std::string prefix = platform::DirectoryPart(programDir);
  // Installed: bin/brelkin beside share/brelkin/demo. Built: a build folder
  // inside the source tree, beside its demo/.
  for (const char* relative : {INSTALLED_DEMO_DIRECTORY, "demo"}) {
    const std::string dir = platform::JoinPath(prefix, relative);
    if (FileExists(platform::JoinPath(dir, CONFIG_FILE_NAME))) return dir;
  }
  return {};
}

std::vector<std::string> ConfigSearchLines() {
  std::vector<std::string> lines;
  lines.push_back(std::string("Gesucht wurde ") + CONFIG_FILE_NAME + " in:");
  // Directory names are the file system's own bytes: shown as they are.
  for (const ConfigSearch& s : configLocation.searched) {
    lines.push_back("  " + s.directory + (s.source.empty() ? "" : " (" + s.source + ")"));
  }
  lines.push_back(std::string("Ein anderes Verzeichnis nennt --home=VERZEICHNIS oder ") + CONFIG_HOME_VARIABLE + ".");
  const std::string demo = DemoDirectory();
  const std::string userDir = UserConfigDirectory();
  if (!demo.empty()) {
    lines.push_back("Mit den Beispieldaten anfangen:");
    if (!userDir.empty()) {
      lines.push_back("  mkdir -p " + ShellWord(platform::DirectoryPart(userDir)) + " && cp -r " + ShellWord(demo) +
                      " " + ShellWord(userDir));
      lines.push_back("oder eine Kopie von " + demo + " mit --home=VERZEICHNIS nennen.");
    } else {
      lines.push_back("  eine Kopie von " + demo + " mit --home=VERZEICHNIS nennen.");
    }
  }
  return lines;
}

bool ReadConfig(const std::vector<std::string>& args, const std::string& home,
                std::ostream& console) {
  if (!LocateConfig(home)) {
    Say(console, "Pfad .\\BRELKIN oder BRELKIN.INF nicht gefunden"_cp);
    return false;
  }

  observerConfig = ObserverConfig{};
  std::string text;
  switch (platform::ReadRegularFile(configLocation.file, CONFIG_FILE_MAX_BYTES, text)) {
    case platform::ReadStatus::Read:
      ParseConfigText(observerConfig, text);
      break;
    case platform::ReadStatus::NotRegular:
      Say(console, "BRELKIN.INF ist keine gewöhnliche Datei"_cp);
      return false;
    case platform::ReadStatus::TooLarge:
      Say(console, "BRELKIN.INF ist größer als 1 MB"_cp);
      return false;
    case platform::ReadStatus::Missing:
    case platform::ReadStatus::Failed:
      break;  // read as empty: the missing data directory is reported below
  }

  const bool warned = CheckOutsideFiles(console);
  if (!EnterDataDirectory(console)) return false;
  // A run killed while it replaced files: the renames of a batch it began
  // are completed, then the temporary files it left are removed.
  platform::CompleteInterruptedRenames(".");
  platform::RemoveLeftoverTempFiles(".");

  SetStartValues();
  startOptions.mouseAllowed = true;
  ApplyCommandLine(args, settings, startOptions.mouseAllowed);

  if (warned) platform::WaitOneSecond();
  return true;
}

void AppendPrintOffsets() {
  const std::string& file = configLocation.file;
  if (file.empty()) return;
  std::string text;
  if (platform::ReadRegularFile(file, CONFIG_FILE_MAX_BYTES, text) != platform::ReadStatus::Read) return;

  // The file's own line end: that of its first line.
  const char* eol = "\n";
  const auto firstEnd = text.find_first_of("\r\n");
  if (firstEnd != std::string::npos && text[firstEnd] == '\r') {
    eol = firstEnd + 1 < text.size() && text[firstEnd + 1] == '\n' ? "\r\n" : "\r";
  }

  std::string lines;
  // A last line without its line end would otherwise take the first new key.
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') lines += eol;
  lines += "DR_X " + IntText(observerConfig.printOffsetX) + eol;
  lines += "DR_Y " + IntText(observerConfig.printOffsetY) + eol;

  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << lines;
}

void FreeAliases() { observerConfig.aliases.clear(); }

}  // namespace brelkin
