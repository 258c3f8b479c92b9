#include "reports/star_scan.h"

#include "core/loadresult.h"
#include "core/starfile.h"
#include "core/texts.h"
#include "platform/cp437.h"
#include "platform/fs.h"
#include "ui/message_box.h"

namespace brelkin {

bool ReadReportStar(const StarDirectory& dir, const StarDirectoryEntry& entry, StarRecord& record,
                    ObservationList* list, SkippedStarFiles& skipped) {
  const std::string path = StarFilePath(dir, entry);
  record = StarRecord{};
  const LoadResult result = list != nullptr ? LoadStarFile(path, record, *list) : LoadStarCatalogue(path, record);
  if (result.found) return true;
  // Gone since the scan, or not readable: the report goes on without it.
  if (skipped.count == 0) skipped.first = platform::BaseName(path);
  ++skipped.count;
  return false;
}

void ForEachStarFile(const StarDirectory& dir, const StarFileVisit& visit, SkippedStarFiles& skipped) {
  StarRecord record;
  ObservationList list;
  for (int position = StarDirectory::FIRST_STAR; position < dir.size(); ++position) {
    const StarDirectoryEntry* entry = dir.At(position);
    if (ReadReportStar(dir, *entry, record, &list, skipped)) visit(*entry, record, list);
  }
}

std::vector<std::string> SkippedFilesLines(const SkippedStarFiles& skipped) {
  if (skipped.count == 0) return {};
  const std::string files = skipped.count == 1 ? " Sterndatei" : " Sterndateien";
  return {LongText(skipped.count) + files + " nicht lesbar, übergangen:"_cp,
          (skipped.count == 1 ? "" : "als erste ") + skipped.first};
}

void ShowSkippedFiles(const SkippedStarFiles& skipped) {
  if (skipped.count > 0) ShowMessageBox("Warnung!", SkippedFilesLines(skipped));
}

}  // namespace brelkin
