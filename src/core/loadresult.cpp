#include "core/loadresult.h"

#include "platform/cp437.h"
#include "core/files.h"
#include "core/texts.h"
#include "platform/fs.h"

namespace brelkin {
namespace {

constexpr std::size_t WARNING_WIDTH = 38;

// "Max-Datum, Datum von Beob. 3, 7" and so on, cut with "..." to the box.
std::vector<std::string> BadNumberLines(const BadNumbers& bad) {
  std::string names;
  auto add = [&names](const std::string& name) { names += (names.empty() ? "" : ", ") + name; };
  if (bad.period) add("Periode");
  if (bad.maxDate) add("Max-Datum");
  if (bad.distance) add("Entfernung");
  if (bad.dates > 0) {
    std::string records = bad.dates == 1 ? "Datum von Beob." : LongText(bad.dates) + " Daten, Beob.";
    for (std::size_t i = 0; i < bad.firstRecords.size(); ++i) {
      records += (i == 0 ? " " : ", ") + LongText(bad.firstRecords[i]);
    }
    if (static_cast<std::size_t>(bad.dates) > bad.firstRecords.size()) records += ", ...";
    add(records);
  }
  if (names.size() > WARNING_WIDTH) names = names.substr(0, WARNING_WIDTH - 3) + "...";
  return {"Keine Zahl, als 0 gelesen:", names};
}

}  // namespace

LoadResult UnreadFileResult(const std::string& path) {
  LoadResult result;
  result.unreadable = FileExists(path);
  result.incomplete = result.unreadable;
  return result;
}

bool ReadStarDataFile(const std::string& path, std::string& data, LoadResult& result) {
  switch (platform::ReadRegularFile(path, MAX_STAR_FILE_BYTES, data)) {
    case platform::ReadStatus::Read:
      return true;
    case platform::ReadStatus::TooLarge:
      result = LoadResult{};
      result.tooLarge = true;
      result.incomplete = true;
      return false;
    case platform::ReadStatus::Missing:
    case platform::ReadStatus::NotRegular:
    case platform::ReadStatus::Failed:
      break;
  }
  result = UnreadFileResult(path);
  return false;
}

std::vector<std::string> LoadWarningLines(const LoadResult& result) {
  std::vector<std::string> lines;
  if (result.unreadable) {
    lines.push_back("Die Datei ist nicht lesbar!");
  } else if (result.tooLarge) {
    lines.push_back("Die Datei ist größer als "_cp + LongText(static_cast<int32_t>(MAX_STAR_FILE_BYTES >> 20)) +
                    " MB");
    lines.push_back("und wurde nicht geladen!");
  } else if (result.headerCut) {
    lines.push_back("Die Datei endet vor dem Ende");
    lines.push_back("ihrer Kopfzeilen!");
  } else if (result.truncated) {
    lines.push_back("Die Datei enthält mehr als 32767"_cp);
    lines.push_back("Beobachtungen, nur 32767 geladen!");
  } else if (result.countOutOfRange) {
    lines.push_back("Ungültige Anzahl in der Datei;"_cp);
    lines.push_back(LongText(result.loaded) + " Beobachtungen gelesen.");
  } else if (result.recordsMissing) {
    lines.push_back("Die Datei nennt " + LongText(static_cast<int32_t>(result.announced)) + " Beobachtungen,");
    lines.push_back("enthält nur "_cp + LongText(result.loaded) + "; " + LongText(result.loaded) + " gelesen.");
  }
  if (result.badNumbers.Any()) {
    for (std::string& line : BadNumberLines(result.badNumbers)) lines.push_back(std::move(line));
  }
  if (result.incomplete) lines.push_back("Speichern ist gesperrt.");
  return lines;
}

}  // namespace brelkin
