// The line rules of the configuration file, on text in memory: ";" starts a
// comment, leading blanks are skipped, the key (any case) runs up to the first
// blank, the value is the rest of the line after the blanks that follow it.
// Unknown keys are ignored; the last line of a key wins, ALIAS lines add up.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/config.h"

namespace brelkin {

inline constexpr std::size_t CONFIG_LINE_MAX = 255;
inline constexpr std::size_t CONFIG_TEXT_MAX = 30;   // names, address, instrument
inline constexpr std::size_t CONFIG_ZIP_MAX = 10;
inline constexpr std::size_t CONFIG_CODE_MAX = 5;    // association codes
inline constexpr std::size_t CONFIG_PATH_MAX = 128;
inline constexpr std::size_t ALIAS_TEXT_MAX = 30;
// A configuration is a few hundred bytes; one beyond this is no configuration.
inline constexpr std::size_t CONFIG_FILE_MAX_BYTES = std::size_t{1} << 20;

// Applies one line (without its line end) to `config`.
void ParseConfigLine(ObserverConfig& config, std::string_view line);

// Applies every line of a whole file's text; lines end with CR, LF or CR LF
// (core/textfile.h) and are cut to 255 characters, as a line read of the
// file gives them.
void ParseConfigText(ObserverConfig& config, std::string_view text);

}  // namespace brelkin
