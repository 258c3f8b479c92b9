// The configuration file's line rules and the start options over arbitrary
// bytes: no crash, no undefined behaviour, and the stated maxima hold.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.h"
#include "core/config_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace brelkin;
  using fuzz::Check;
  const std::string_view text = fuzz::InputText(data, size);

  ObserverConfig config;
  ParseConfigText(config, text);
  Check(config.observerName.size() <= CONFIG_TEXT_MAX);
  Check(config.street.size() <= CONFIG_TEXT_MAX);
  Check(config.zip.size() <= CONFIG_ZIP_MAX);
  Check(config.city.size() <= CONFIG_TEXT_MAX);
  Check(config.country.size() <= CONFIG_TEXT_MAX);
  Check(config.instrumentText.size() <= CONFIG_TEXT_MAX);
  Check(config.aavsoCode.size() <= CONFIG_CODE_MAX);
  Check(config.aavsoCode.empty() || config.aavsoCode.back() != ' ');
  Check(config.bavCode.size() <= CONFIG_CODE_MAX);
  Check(config.afoevCode.size() <= CONFIG_CODE_MAX);
  Check(config.gcvsPath.size() <= CONFIG_PATH_MAX);
  Check(config.starPath.size() <= CONFIG_PATH_MAX);
  Check(config.vsnetPath.size() <= CONFIG_PATH_MAX);
  Check(config.printerTarget.size() <= CONFIG_LINE_MAX);
  for (const AliasEntry& alias : config.aliases) {
    Check(alias.replaceText.size() <= ALIAS_TEXT_MAX);
    Check(!alias.searchText.empty() && alias.searchText.size() <= ALIAS_TEXT_MAX);
  }

  // The same bytes as a command line, one argument per line.
  std::vector<std::string> args;
  for (std::size_t start = 0; start <= text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    args.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  Settings s;
  bool mouse = true;
  ApplyCommandLine(args, s, mouse);
  Check(s.entryDate.size() <= 10);
  Check(s.dateDisplayMode >= 0 && s.dateDisplayMode <= 2);
  Check(s.timeZone <= 2);
  return 0;
}
