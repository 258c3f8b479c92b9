// "Verlauf": the current star's estimates folded over one period and drawn
// against the phase, brightest at the top, with the model curve of the star.
#pragma once

namespace brelkin {

// The command: opens the graphics screen, draws, waits for a key, closes.
void ShowCourse();

// The drawing alone, on the open (or prepared) canvas: the title always, the
// chart only for a periodic star with estimates. False when there was no
// chart to draw.
bool DrawCourse();

}  // namespace brelkin
