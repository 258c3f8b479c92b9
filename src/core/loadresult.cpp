#include "core/loadresult.h"

#include "platform/cp437.h"
#include "core/files.h"
#include "core/texts.h"

namespace brelkin {

LoadResult UnreadFileResult(const std::string& path) {
  LoadResult result;
  result.unreadable = FileExists(path);
  result.incomplete = result.unreadable;
  return result;
}

std::vector<std::string> LoadWarningLines(const LoadResult& result) {
  std::vector<std::string> lines;
  if (result.unreadable) {
    lines.push_back("Die Datei ist nicht lesbar!");
  } else if (result.truncated) {
    lines.push_back("Die Datei enthält mehr als 32767"_cp);
    lines.push_back("Beobachtungen, nur 32767 geladen!");
  } else if (result.countOutOfRange) {
    lines.push_back("Ungültige Anzahl in der Datei;"_cp);
    lines.push_back(LongText(result.loaded) + " Beobachtungen gelesen.");
  }
  if (result.incomplete) lines.push_back("Speichern ist gesperrt.");
  return lines;
}

}  // namespace brelkin
