// The estimate commands of the "Beobachtung" menu. They ask their questions
// in the command area of the sheet (rows 15-19), change the current star's
// list and leave the command area blank when they end.
#pragma once

namespace brelkin {

// "neue Beobachtung": date (yesterday, today with the time, or the date of
// the settings is offered; a time alone is taken for the offered date),
// brightness ("<" for fainter-than), remark and kind; Esc at any question or
// an empty date discards the estimate. The list is redrawn around it.
void NewObservation();

// "Beobachtung ändern": pick an estimate, edit its brightness and remark.
void ChangeObservation();

// "Beobachtung löschen": pick an estimate and remove it, without asking.
void DeleteObservation();

}  // namespace brelkin
