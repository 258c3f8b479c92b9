// "Helligkeitskurve": the current star's estimates against the date over a
// window the user chooses, with the model curve. On the chart the user
// zooms and scrolls with keys, reads off date and brightness with the mouse,
// measures a time difference between two marked dates, zooms into them,
// switches what is shown, prints the screen or saves it as a GIF file.
// Dates are read and shown in UT while the command runs.
#pragma once

#include <cstdint>

#include "core/settings.h"

namespace brelkin {

// The mouse pointer's place on the chart, kept from one chart to the next.
struct LightCurveMouse {
  int16_t column = 320;
  int16_t row = 200;
};

inline LightCurveMouse lightCurveMouse;

// The command.
void ShowLightCurve();

// The date window from the two dialog lines on the text screen (start date,
// then length or end date); at least one day long.
void ReadLightCurveWindow(JulianDate& start, JulianDate& end);

// Draws the chart once and runs its key and mouse loop. True when the chart
// is to be drawn again with the changed window and range; false when the
// command ends. lo and hi (hundredths of a magnitude) only ever widen.
bool DrawLightCurve(JulianDate& start, JulianDate& end, int16_t& lo, int16_t& hi);

}  // namespace brelkin
