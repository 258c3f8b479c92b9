// The sun's daily sunspot counts on the text screen: the list of counts in
// pages of 20 with the plain and the reduced relative number, and the entry
// of a new count (date, groups, spots, instrument) with its confirmation.
#pragma once

namespace brelkin {

constexpr int SUN_ROWS_PER_PAGE = 20;

// Draws the list on a cleared screen. With allPages every page is shown and a
// key is awaited after each full page of 20; otherwise only the page the next
// count would go on (empty under its heading when the count of records is a
// multiple of 20).
void ShowSunList(bool allPages);

// The command "neue Beobachtung" while the sun is current: asks for the
// count on the plain screen, inserts it in date order when confirmed and
// shows the list's last page.
void NewSunObservation();

}  // namespace brelkin
