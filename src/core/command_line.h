// The start options of the command line (the first character picks the
// option, the second its value; case matters):
//   D*  new estimates default to the current time;
//   Dddmmyy (e.g. D030897)  new estimates default to that date; years 00..79
//                            are 2000..2079, 80..99 are 1980..1999
//   d   reports to the printer (d- not)        k   fainter-than estimates drawn (k- not)
//   fn fd fj  date form normal, decimal, Julian
//   zu zm zs  time zone UT, MEZ, MESZ
//   m-  no mouse
// Of two options of one kind the first one given wins; anything else is ignored.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/settings.h"

namespace brelkin {

inline constexpr std::size_t OPTION_TEXT_MAX = 29;

void ApplyCommandLine(const std::vector<std::string>& args, Settings& target,
                      bool& mouseAvailable);

}  // namespace brelkin
