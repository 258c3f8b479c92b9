// The "Fehler!" box of an entry that refuses what was typed: what is wrong,
// the text as typed and what the entry takes. The entry then asks again.
#pragma once

#include <string>

#include "core/typed_entry.h"

namespace brelkin {

// problem: "Kein gültiges Datum:" and the like; expected: the form or range
// the entry takes.
void ShowEntryError(const std::string& problem, const std::string& typed, const std::string& expected);

// What the entries take, for the last line of the box.
// Calendar dates only, or with the Julian Day the estimate entries take too.
std::string DateExpectedText(bool julianDay);
std::string NumberExpectedText(NumberRange range);  // "erwartet: eine Zahl von -10 bis 30"
std::string WholeNumberExpectedText(NumberRange range);

}  // namespace brelkin
