// Date texts as users type them and outside files hold them: every reader and
// every display of the result, in every zone and display mode.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "core/settings.h"
#include "core/texts.h"
#include "core/typed_entry.h"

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

    // The checking form of typed dates: what it takes is a date of the
    // years 1 to 9999, and a calendar date with a time (or none) shows again
    // as the day, month and year typed.
    brelkin::JulianDate typed = 0;
    if (brelkin::TypedDateToJD(text, typed)) {
      if (!(typed > 1721420 && typed < 5373490)) __builtin_trap();
      const std::string shown = brelkin::JDToDateText(typed);
      const std::string s = brelkin::WithoutTrailingBlanks(text);
      if (s.size() >= 10 && s[2] == '.' && (s.size() == 10 || s[10] == ',' || s[10] == '~')) {
        std::string date = s.substr(0, 10);
        for (char& c : date) {
          if (c == ' ') c = '0';
        }
        if (shown.substr(0, 10) != date) __builtin_trap();
      }
    }
    brelkin::IsCalendarDateText(text);
  }
  brelkin::settings = brelkin::Settings{};
  return 0;
}
