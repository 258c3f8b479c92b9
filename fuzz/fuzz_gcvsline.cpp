// Catalogue lines of either layout: the line reader over any bytes, the search keys, the
// search loop and the rules that fill a star from a line.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "core/stardata.h"
#include "imports/gcvs_catalogue.h"
#include "imports/gcvs_layout.h"
#include "imports/gcvs_lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brelkin;
  const std::string text(reinterpret_cast<const char*>(data), size);

  std::istringstream in(text);
  GcvsLineReader reader(in);
  std::string line;
  while (reader.Next(line)) {
    if (line.size() > static_cast<std::size_t>(GCVS_LINE_LENGTH)) __builtin_trap();
    if (line.find('\n') != std::string::npos) __builtin_trap();
    // A GCVS 5.1 designation filling all six columns gives a longer key, and
    // a type filling all ten columns is kept whole.
    const std::size_t wider = IsGcvs5Line(line) ? 1 : 0;
    const std::size_t keyLength = GcvsLineKey(line).size();
    if (keyLength < static_cast<std::size_t>(GCVS_KEY_LENGTH) || keyLength > GCVS_KEY_LENGTH + wider) __builtin_trap();
    StarRecord star;
    star.name = "unchanged";
    FillFromGcvsLine(line, star);
    if (star.name != "unchanged" || star.starType.size() < 9 || star.starType.size() > 9 + wider ||
        star.orderCode.size() != 8) {
      __builtin_trap();
    }
    if (star.phaseMax < 0 || star.phaseDecline < 0 || star.phaseMin < 0 || star.phaseRise < 0) __builtin_trap();
    const int sum = star.phaseMax + star.phaseDecline + star.phaseMin + star.phaseRise;
    if (sum != 200 && star.phaseMax != 0 && star.phaseRise != 0) __builtin_trap();
    if (star.spectralCode < 0 || star.spectralCode > 70) __builtin_trap();
    if (star.maxDate == 0) __builtin_trap();
    GcvsSearchPassed(line, GcvsLineKey(line));
  }

  // Keys from typed names and file names of any bytes.
  const std::string typed = text.substr(0, 200);
  GcvsKeyFromName(typed);
  const std::string fileKey = GcvsKeyFromFileName(text.substr(0, 12));
  if (fileKey.size() != static_cast<std::size_t>(GCVS_KEY_LENGTH)) __builtin_trap();

  // The whole input as a catalogue, searched for the key its start gives.
  std::istringstream catalogue(text);
  const GcvsSearchResult r = GcvsSearch(catalogue, text.substr(0, GCVS_KEY_LENGTH), nullptr);
  if (r.found && GcvsLineKey(r.line) != text.substr(0, GCVS_KEY_LENGTH)) __builtin_trap();
  return 0;
}
