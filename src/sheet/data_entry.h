// The data entry: one field of the current star's catalogue data is edited
// in the command area of the sheet with the line editor, then stored, the
// star marked as changed and the sheet redrawn.
//
// Fields: 0 name, 1 "Ordnung" (then the chart), 2 type, 3 brightness at
// maximum and minimum ("8.5#11.2"), 4 period (a nova's fading time), 5 the
// phases in percent ("10#40#5"; the rise completes the period), 6 date of
// maximum (a trailing "m" marks a date of minimum), 7 spectral class,
// 8 distance in light years ("10p" in parsecs).
#pragma once

namespace brelkin {

constexpr int STAR_FIELD_COUNT = 9;

// Runs the entry of one field (0..8); other numbers do nothing.
void EditStarField(int field);

}  // namespace brelkin
