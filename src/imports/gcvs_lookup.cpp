#include "imports/gcvs_lookup.h"

#include <fstream>

#include "core/config.h"
#include "platform/cp437.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/texts.h"
#include "imports/gcvs_catalogue.h"
#include "platform/fs.h"
#include "ui/plain_input.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

constexpr int PROMPT_ROW = 19;
constexpr int PROGRESS_ROW = 21;
constexpr int PROGRESS_COLUMN = 7;
constexpr int NAME_INPUT_LENGTH = 180;

}  // namespace

GcvsSearchResult GcvsSearch(std::istream& catalogue, const std::string& key,
                            const std::function<void(const std::string&)>& progress) {
  GcvsSearchResult result;
  GcvsLineReader reader(catalogue);
  std::string last = Blanks(3);
  std::string_view line;  // not copied: only the line found is kept
  while (reader.Next(line)) {
    ++result.linesRead;
    if (!GcvsLineInConstellation(line, last)) {
      last = GcvsConstellation(line);
      if (progress) progress(last);
    }
    if (GcvsLineHasKey(line, key)) {
      result.found = true;
      result.line.assign(line);
      break;
    }
    // The catalogue is ordered by the constellation's first letter: once past
    // the wanted letter the star cannot follow any more.
    if (GcvsSearchPassed(line, key)) break;
  }
  return result;
}

void GcvsLookup(const std::string& key, bool showProgress) {
  if (key.size() != static_cast<std::size_t>(GCVS_KEY_LENGTH)) return;  // matches no line
  if (observerConfig.gcvsPath.empty()) return;
  // A device or FIFO would be waited on or read without end.
  if (!platform::IsRegularFile(observerConfig.gcvsPath)) return;
  std::ifstream catalogue(observerConfig.gcvsPath, std::ios::binary);
  if (!catalogue) return;

  std::function<void(const std::string&)> progress;
  if (showProgress) {
    progress = [](const std::string& constellation) {
      WriteAt(PROGRESS_COLUMN, PROGRESS_ROW, constellation);
      // The screen is otherwise only brought up to date when a key is awaited.
      FlushScreen();
    };
  }
  const GcvsSearchResult result = GcvsSearch(catalogue, key, progress);
  if (!result.found) return;
  FillFromGcvsLine(result.line, currentStar.record);
  currentStar.starChanged = true;
}

void GcvsCommand() {
  if (observerConfig.gcvsPath.empty()) return;
  // The sun has no catalogue data, and its sheet is the sunspot list.
  if (starDirectory.IsSun(starDirectory.current)) return;

  WriteAt(5, 17, "GCVS-Daten übernehmen"_cp);
  WriteAt(1, PROMPT_ROW, "Sternname (z.B. R And): ");
  const std::string typed = ReadPlainLine(NAME_INPUT_LENGTH);
  // An empty line is the way out of the prompt; it must not wipe the name.
  if (typed.find_first_not_of(' ') == std::string::npos) return;

  const std::string name = LeftPart(typed, STAR_NAME_LENGTH);
  if (currentStar.record.name != name) {
    currentStar.record.name = name;
    currentStar.starChanged = true;
  }
  WriteAt(1, PROGRESS_ROW, "Suche");
  GcvsLookup(GcvsKeyFromName(typed), true);
}

}  // namespace brelkin
