// VSNET data lines: the normaliser and the search for the line's star in a
// small fixed directory of names that are parts of one another and share
// their spellings. The indexed search must find exactly the star (and the
// estimate) that trying every star in directory order finds; normalised
// lines stay within 255 characters; a taken estimate has a brightness that
// the star files can hold. The first byte picks today's date.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/config.h"
#include "core/settings.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/textfile.h"
#include "imports/vsnet_index.h"
#include "imports/vsnet_line.h"

namespace {

using namespace brelkin;

const StarDirectory& Directory() {
  static const StarDirectory* dir = [] {
    auto* d = new StarDirectory;
    for (const char* name : {"<neu>", "Sonne", "AQLR", "CETOMI", "CYGR", "CYGRS", "CYGRSX", "CYG12345A", "CYG12345B",
                             "CYGN75", "CYG1500", "PEG", "S", "GRS", "ORIU", "U"}) {
      d->Append(std::make_unique<StarDirectoryEntry>(StarDirectoryEntry{name, ""}));
    }
    return d;
  }();
  return *dir;
}

const VsnetStarIndex& Index() {
  static const VsnetStarIndex index(Directory());
  return index;
}

VsnetStarIndex::Found Linear(const std::string& line, const std::string& today, Observation& obs) {
  const StarDirectory& dir = Directory();
  for (int position = StarDirectory::FIRST_STAR; position < dir.size(); ++position) {
    const VsnetMatch match = MatchVsnetLine(line, dir.At(position)->name, today, obs);
    if (match != VsnetMatch::None) return {position, match};
  }
  return {};
}

bool Holdable(const Observation& obs) {
  const int plain = obs.mag >= FAINTER_OFFSET ? obs.mag - FAINTER_OFFSET : obs.mag;
  return plain >= 1 && plain < FAINTER_OFFSET && std::isfinite(static_cast<double>(obs.jd)) &&
         obs.kind == KIND_UNKNOWN && obs.remark.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const char* const kToday[] = {"12.12.2026", "01.01.2026", "02.01.2026", "15.03.2026",
                                       "10.01.1997", "31.12.1999", "29.02.2000", "01.12.2099"};
  const std::string today = kToday[data[0] % std::size(kToday)];
  settings.timeZone = static_cast<uint8_t>(data[0] >> 5);
  static const std::vector<AliasEntry> aliases = {
      {"CYG1500", "V1500 CYG"}, {"RS CYG", "RS CYGNI"}, {"CYGRS", "XX"}, {"", "ZZ"}};

  TextReader reader(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::string line;
  while (reader.ReadLine(line)) {
    if (!NormaliseVsnetLine(line, aliases)) continue;
    if (line.size() > 255) __builtin_trap();
    Observation fast;
    Observation slow;
    const VsnetStarIndex::Found a = Index().Find(line, today, fast);
    const VsnetStarIndex::Found b = Linear(line, today, slow);
    if (a.position != b.position || a.match != b.match) __builtin_trap();
    if (a.match == VsnetMatch::Estimate && (!(fast == slow) || !Holdable(fast))) __builtin_trap();
  }
  settings = Settings{};
  return 0;
}
