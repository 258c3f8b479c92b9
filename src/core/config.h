// The observer's configuration from BRELKIN.INF and the start-up checks:
// finding the file, reading it, checking its paths, making the data directory
// the working directory and setting the start values of the run. At the end of
// a run changed print insets are appended to the same file.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace brelkin {

inline constexpr const char* CONFIG_FILE_NAME = "BRELKIN.INF";
inline constexpr const char* CONFIG_SUBDIRECTORY = "BRELKIN";
inline constexpr const char* CONFIG_HOME_VARIABLE = "BRELKIN_HOME";
// The user's configuration lives in $XDG_CONFIG_HOME/brelkin, by default
// ~/.config/brelkin.
inline constexpr const char* XDG_CONFIG_VARIABLE = "XDG_CONFIG_HOME";
inline constexpr const char* XDG_CONFIG_SUBDIRECTORY = "brelkin";
// The demo data of an installed program, relative to the prefix that holds
// its bin directory.
inline constexpr const char* INSTALLED_DEMO_DIRECTORY = "share/brelkin/demo";

// One ALIAS line: the VSNET integration replaces `searchText` by `replaceText`.
struct AliasEntry {
  std::string replaceText;  // before "=", upper-cased, at most 30
  std::string searchText;   // after "=", upper-cased, at most 30, never empty
};

struct ObserverConfig {
  std::string observerName;    // OBS
  std::string street;          // STREET
  std::string zip;             // ZIP
  std::string city;            // CITY
  std::string country;         // COUNTRY
  std::string instrumentText;  // INSTR
  std::string aavsoCode;       // AAVSO, without trailing blanks
  std::string bavCode;         // BAV
  std::string afoevCode;       // AFOEV
  std::string gcvsPath;        // P_GCVS, absolute after ReadConfig; empty = no catalogue
  std::string starPath;        // P_STV, the data directory, absolute after ReadConfig
  std::string vsnetPath;       // P_VSNET, absolute after ReadConfig
  std::string printerTarget;   // PRINTER: a file path, or "|command"; empty = default
  int16_t printOffsetX = 2;    // DR_X: inset of the BAV form in columns
  int16_t printOffsetY = 2;    // DR_Y: inset of the BAV form in half lines
  bool printOffsetsChanged = false;
  std::vector<AliasEntry> aliases;  // newest line first
};

// One directory LocateConfig looked in, and what named it ("--home",
// "BRELKIN_HOME", "XDG_CONFIG_HOME", or empty for ~/.config/brelkin and
// the program's own directories).
struct ConfigSearch {
  std::string directory;
  std::string source;
};

// Where the configuration was found; kept apart from the file's own values.
struct ConfigLocation {
  std::string directory;  // absolute directory holding the file
  std::string file;       // absolute path of the file as it exists on disk
  std::vector<ConfigSearch> searched;  // in the order they were looked in
};

// What the command line decided beyond the settings: "m-" keeps the mouse
// off even when one is there.
struct StartOptions {
  bool mouseAllowed = true;
};

inline ObserverConfig observerConfig;
inline StartOptions startOptions;
inline ConfigLocation configLocation;

// Back to the state before ReadConfig (for tests).
void ResetObserverConfig();

// Finds the configuration directory: `home` (the --home option) or, when it is
// empty, the environment variable BRELKIN_HOME; then the user's configuration
// directory (UserConfigDirectory); then the program's directory; then its
// subdirectory BRELKIN. On success that directory is the working
// directory, `starPath` holds it and `configLocation` names the file.
bool LocateConfig(const std::string& home = {});

// Start-up: locates and reads the configuration, checks its paths, makes the
// data directory the working directory, scans it, sets the start values of
// the settings and applies `args` (the command line after the program name,
// without the platform options). Messages go to `console` as UTF-8 lines.
// Returns false when start-up cannot go on; the reason has been written.
bool ReadConfig(const std::vector<std::string>& args, const std::string& home,
                std::ostream& console);

// The user's configuration directory: $XDG_CONFIG_HOME/brelkin when that
// variable holds an absolute path, else $HOME/.config/brelkin; empty when
// neither variable says where.
std::string UserConfigDirectory();

// The demo data a new user can copy to start from: those installed beside the
// program, or those of the source tree the program was built in; empty when
// there are none.
std::string DemoDirectory();

// When no configuration was found: the lines (UTF-8) that name the
// directories searched, how to name another one and how to start from the
// demo data.
std::vector<std::string> ConfigSearchLines();

// Appends "DR_X n" and "DR_Y n" to the configuration file that was read, with
// the line ends the file already uses. Nothing happens when it is gone.
void AppendPrintOffsets();

void FreeAliases();

}  // namespace brelkin
