// The list of the current star's estimates on the right half of the sheet:
// a header with the counts, then 20 lines of date, brightness, kind and the
// start of the remark from ObservationList::viewTop on. The list can scroll
// on keys, and one estimate can be picked in the command area for the change
// and delete commands.
#pragma once

#include <string>

#include "core/stardata.h"
#include "ui/mouse.h"

namespace brelkin {

constexpr int LIST_LINES = 20;

// Draws the list. With once false it scrolls on Up, Down, PgUp, PgDn, Home
// and End (and three lines a step of the mouse wheel) until Enter or Esc.
// The first line shown is kept in viewTop; a viewTop beyond the end or
// before the start is clamped first.
void ShowObservationList(bool once);

// A step of the wheel over the list on the sheet scrolls it by three lines:
// viewTop is moved (the caller redraws the sheet). False when the click was
// no wheel step over the list or the list did not move.
bool ScrollObservationList(const Click& click);

struct ObservationChoice {
  int position = 0;                 // 1-based; count + 1 when none was chosen
  Observation* record = nullptr;    // nullptr when none was chosen
};

// Lets the user step through the estimates in row 16 of the command area
// (Up, Down, PgUp, PgDn, Home, End; the list wraps through the "none" line
// that shows noneText) until Enter. Esc chooses none. A click on a line of
// the list selects that estimate (Enter still accepts it); the wheel scrolls
// the list.
ObservationChoice SelectObservation(const std::string& noneText);

// The pieces of a list line, exposed for the commands that show estimates.
std::string KindText(int16_t kind);              // "vis.", "foto", "?   ", "?/3 "
std::string ListBrightnessText(int16_t mag);     // "+12.3": tenths, hundredths cut off
std::string SelectionLineText(const Observation& obs);

}  // namespace brelkin
