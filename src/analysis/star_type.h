// "Stern-Typ": which kinds of variable star the current star's catalogue
// data fit, from a table of 24 types (period, absolute magnitude at maximum,
// amplitude and spectral class), each with a distance estimate when the
// star's distance is unknown, then the dates of its next maximum and
// minimum; for a nova its speed class and a distance from its fading time.
// Written below the data sheet, where it stays until the sheet is redrawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings.h"
#include "core/stardata.h"

namespace brelkin {

// A class text of the type table as a spectral code: the letter's place in
// "OBAFGKM" gives its tens, the digit's place in "0123456789" (1 to 10) is
// added, a letter alone adds nothing ("A" is 20, as B9); 0 for no letter.
int16_t TypeTableSpectralCode(const std::string& text);

// The nova's speed class by its fading time t3 in days: "a", "b" or "c".
std::string NovaSpeedClass(long double t3);

// The lines written below the heading, for the star at the moment `now`.
std::vector<std::string> StarTypeLines(const StarRecord& star, JulianDate now);

void EstimateStarType();

}  // namespace brelkin
