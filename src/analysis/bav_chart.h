// The light-curve card of the association (menu "Meldungen",
// "Helligkeitskurve"): a frame of 149 x 105 mm drawn to scale at 3.94 pixels
// a millimetre, so that the printout at 100 dots per inch has the card's
// true size, with the star's name, the observer, the chart, the scales, a
// millimetre grid and the estimates of a window around a chosen date. It can
// be printed, with a second page listing the estimates, or saved as GIF.
#pragma once

#include <string>

#include "core/settings.h"

namespace brelkin {

constexpr long double CARD_PIXELS_PER_MM = 3.94L;

// Millimetres per day and per magnitude offered for a star of this type, a
// window of `days` days and a range of `magnitudes` whole magnitudes.
struct CardScales {
  long double mmPerDay = 0;
  long double mmPerMag = 0;
};
CardScales DefaultCardScales(const std::string& starType, long double days, int magnitudes);

// What the dialog settles: the window [left, right], the range lo..hi
// (hundredths, rounded to half magnitudes), the estimates seen in it and
// the scales.
struct CardLayout {
  JulianDate left = 0, right = 0;
  int lo = 0, hi = 0;
  int count = 0;
  CardScales scales;
};

// The command.
void ShowBavChart();

// The centre date of the card from the dialog's first line: a date, or "m"
// for the last maximum before today ("m2" two periods earlier), moved on by
// half the maximum phase; today for a star without period.
JulianDate CardCentre(const std::string& entry);

// The window's estimates counted and the range rounded (with no estimate,
// the star's maximum and minimum).
void FitCardRange(CardLayout& card);
// The card on the open (or prepared) canvas.
void DrawBavCard(const CardLayout& card);
// The frame alone and the list of the estimates inside it (the second page
// of the printout).
void DrawCardList(const CardLayout& card);

}  // namespace brelkin
