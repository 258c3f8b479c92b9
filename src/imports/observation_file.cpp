#include "imports/observation_file.h"

#include "core/texts.h"
#include "platform/cp437.h"
#include "platform/fs.h"

namespace brelkin {

std::vector<std::string> ReadObservationFile(const std::string& path, const std::string& shownName,
                                             const std::string& missingText, std::string& data) {
  const std::string name = LeftPart(shownName, 60);
  switch (platform::ReadRegularFile(path, MAX_OBSERVATION_FILE_BYTES, data)) {
    case platform::ReadStatus::Read:
      return {};
    case platform::ReadStatus::Missing:
      return {missingText, name};
    case platform::ReadStatus::NotRegular:
      return {"Keine gewöhnliche Datei:"_cp, name};
    case platform::ReadStatus::TooLarge:
      return {"Datei größer als "_cp + LongText(static_cast<int32_t>(MAX_OBSERVATION_FILE_BYTES >> 20)) + " MB:",
              name};
    case platform::ReadStatus::Failed:
      break;
  }
  return {"Datei nicht lesbar:", name};
}

}  // namespace brelkin
