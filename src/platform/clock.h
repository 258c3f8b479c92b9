// The machine's local date and time, or a fixed instant for reproducible runs
// (--now=YYYY-MM-DDThh:mm:ss or BRELKIN_NOW).
#pragma once

#include <string>

namespace brelkin::platform {

struct LocalTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
};

LocalTime Now();

// Fixes the clock at `text` (YYYY-MM-DDThh:mm:ss); false when it does not parse.
bool FixClock(const std::string& text);
void UnfixClock();

// Forgets a fixed instant and reads BRELKIN_NOW again on the next Now()
// (for tests).
void ResetClock();

// A pause of one second (skipped while the clock is fixed, so tests run fast).
void WaitOneSecond();

}  // namespace brelkin::platform
