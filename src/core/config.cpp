#include "core/config.h"

#include <cstdlib>
#include <fstream>
#include <ostream>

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

bool UseConfigDirectory(const ConfigLocation& location) {
  configLocation = location;
  ChangeDirectory(location.directory);
  observerConfig.starPath = location.directory;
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

  const std::string programDir = ProgramDirectory();
  if (tryDirectory(programDir, "")) return UseConfigDirectory(location);
  if (!programDir.empty() && tryDirectory(platform::JoinPath(programDir, CONFIG_SUBDIRECTORY), "")) {
    return UseConfigDirectory(location);
  }
  return false;
}

std::vector<std::string> ConfigSearchLines() {
  std::vector<std::string> lines;
  lines.push_back(std::string("Gesucht wurde ") + CONFIG_FILE_NAME + " in:");
  // Directory names are the file system's own bytes: shown as they are.
  for (const ConfigSearch& s : configLocation.searched) {
    lines.push_back("  " + s.directory + (s.source.empty() ? "" : " (" + s.source + ")"));
  }
  lines.push_back(std::string("Ein anderes Verzeichnis nennt --home=VERZEICHNIS oder ") + CONFIG_HOME_VARIABLE + ".");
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
  // A run killed while it replaced files left their temporary files here.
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
  std::string eol = "\n";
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
