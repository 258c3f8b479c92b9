// The user's display and input settings for this run: defaults come from the
// configuration, the command line and the settings dialog change them.
#pragma once

#include <cstdint>
#include <string>

namespace brelkin {

using JulianDate = long double;

struct Settings {
  int16_t kindsShown = 255;     // bit 0 unknown, bit 1 visual, bit 2 photographic
  bool showFainter = true;      // fainter-than estimates are drawn
  bool showModelCurve = true;   // the model light curve is drawn
  JulianDate rangeFrom = 0;     // date window, reset on every load
  JulianDate rangeTo = 0;
  std::string entryDate;        // "" = yesterday, "*" = now, else a date text (10)
  uint8_t timeZone = 1;         // index into the time-zone table; MEZ until configured
  int16_t dateDisplayMode = 0;  // 0 Normal, 1 Dezimal, 2 Julianisch
  bool printOutput = false;     // reports go to the printer
};

// The one instance of the program; tests reset it with `settings = Settings{}`.
inline Settings settings;

}  // namespace brelkin
