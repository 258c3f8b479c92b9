#include "core/config_file.h"

#include <string>

#include "core/textfile.h"
#include "core/texts.h"

namespace brelkin {
namespace {

std::string Cut(std::string_view s, std::size_t max) {
  return std::string(s.substr(0, max));
}

void AddAlias(ObserverConfig& config, std::string_view value) {
  const auto eq = value.find('=');
  if (eq == std::string_view::npos) return;
  AliasEntry entry{UpperGerman(Cut(value.substr(0, eq), ALIAS_TEXT_MAX)),
                   UpperGerman(Cut(value.substr(eq + 1), ALIAS_TEXT_MAX))};
  // An empty search text would match at the start of every VSNET line.
  if (entry.searchText.empty()) return;
  config.aliases.insert(config.aliases.begin(), std::move(entry));
}

}  // namespace

void ParseConfigLine(ObserverConfig& config, std::string_view line) {
  line = line.substr(0, CONFIG_LINE_MAX);
  if (const auto semicolon = line.find(';'); semicolon != std::string_view::npos) {
    line = line.substr(0, semicolon);
  }
  const auto start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) return;
  line.remove_prefix(start);

  // A line without a blank after its key carries no key/value pair.
  const auto blank = line.find(' ');
  if (blank == std::string_view::npos) return;
  const std::string key = UpperGerman(std::string(line.substr(0, blank)));
  const auto valueStart = line.find_first_not_of(' ', blank);
  const std::string_view value =
      valueStart == std::string_view::npos ? std::string_view() : line.substr(valueStart);

  if (key == "OBS") {
    config.observerName = Cut(value, CONFIG_TEXT_MAX);
  } else if (key == "STREET") {
    config.street = Cut(value, CONFIG_TEXT_MAX);
  } else if (key == "ZIP") {
    config.zip = Cut(value, CONFIG_ZIP_MAX);
  } else if (key == "CITY") {
    config.city = Cut(value, CONFIG_TEXT_MAX);
  } else if (key == "COUNTRY") {
    config.country = Cut(value, CONFIG_TEXT_MAX);
  } else if (key == "INSTR") {
    config.instrumentText = Cut(value, CONFIG_TEXT_MAX);
  } else if (key == "AAVSO") {
    // The AAVSO files put the code into fixed columns: no padding may follow it.
    config.aavsoCode = WithoutTrailingBlanks(Cut(value, CONFIG_CODE_MAX));
  } else if (key == "BAV") {
    config.bavCode = Cut(value, CONFIG_CODE_MAX);
  } else if (key == "AFOEV") {
    config.afoevCode = Cut(value, CONFIG_CODE_MAX);
  } else if (key == "P_GCVS") {
    config.gcvsPath = Cut(value, CONFIG_PATH_MAX);
  } else if (key == "P_STV") {
    config.starPath = Cut(value, CONFIG_PATH_MAX);
  } else if (key == "P_VSNET") {
    config.vsnetPath = Cut(value, CONFIG_PATH_MAX);
  } else if (key == "PRINTER") {
    config.printerTarget = WithoutTrailingBlanks(std::string(value));
  } else if (key == "DR_X") {
    config.printOffsetX = TextToInt(std::string(value));
  } else if (key == "DR_Y") {
    config.printOffsetY = TextToInt(std::string(value));
  } else if (key == "ALIAS") {
    AddAlias(config, value);
  }
}

void ParseConfigText(ObserverConfig& config, std::string_view text) {
  TextReader file(text);
  std::string_view line;
  while (file.NextRawLine(line)) ParseConfigLine(config, line);
}

}  // namespace brelkin
