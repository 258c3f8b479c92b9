// Date texts as users type them and outside files hold them: every reader and
// every display of the result, in every zone and display mode.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "core/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (int zone = 0; zone <= brelkin::TIME_ZONE_COUNT; ++zone) {  // one past the table too
    brelkin::settings.timeZone = static_cast<uint8_t>(zone);
    const brelkin::JulianDate fromDate = brelkin::DateTextToJD(text);
    const brelkin::JulianDate fromEntry = brelkin::EntryTextToJD(text);
    for (int16_t mode = 0; mode < 3; ++mode) {
      brelkin::settings.dateDisplayMode = mode;
      const std::string a = brelkin::FormatDate(fromDate);
      const std::string b = brelkin::FormatDate(fromEntry);
      if (a.size() > 255 || b.size() > 255) __builtin_trap();
    }
    // What is shown must read again without harm.
    brelkin::DateTextToJD(brelkin::JDToDateText(fromEntry));
  }
  brelkin::settings = brelkin::Settings{};
  return 0;
}
