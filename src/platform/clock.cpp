#include "platform/clock.h"

#include <time.h>
#include <unistd.h>

#include <cstdlib>

namespace brelkin::platform {
namespace {

// A fixed instant replaces the machine's clock; BRELKIN_NOW is looked at
// once, on the first reading of a clock that nobody fixed.
struct ClockState {
  bool fixed = false;
  bool environmentRead = false;
  LocalTime instant;
};

ClockState& State() {
  static ClockState state;
  return state;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : days[m - 1];
}

// Reads `count` digits at `pos`; false when one is not a digit.
bool Digits(const std::string& s, std::size_t pos, std::size_t count, int& value) {
  value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

bool ParseInstant(const std::string& text, LocalTime& t) {
  // YYYY-MM-DDThh:mm:ss
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
      text[13] != ':' || text[16] != ':') {
    return false;
  }
  LocalTime r;
  if (!Digits(text, 0, 4, r.year) || !Digits(text, 5, 2, r.month) || !Digits(text, 8, 2, r.day) ||
      !Digits(text, 11, 2, r.hour) || !Digits(text, 14, 2, r.minute) || !Digits(text, 17, 2, r.second)) {
    return false;
  }
  if (r.year < 1 || r.month < 1 || r.month > 12 || r.day < 1 || r.day > DaysInMonth(r.year, r.month) ||
      r.hour > 23 || r.minute > 59 || r.second > 59) {
    return false;
  }
  t = r;
  return true;
}

LocalTime MachineTime() {
  LocalTime t;
  const time_t now = ::time(nullptr);
  struct tm local {};
  if (::localtime_r(&now, &local) == nullptr) return t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;  // a leap second shows as :59
  return t;
}

// Whether a fixed instant stands in for the machine's clock, BRELKIN_NOW
// looked at first: every reader of the clock sees the same answer.
bool ClockFixed() {
  ClockState& state = State();
  if (!state.fixed && !state.environmentRead) {
    state.environmentRead = true;
    if (const char* env = std::getenv("BRELKIN_NOW")) FixClock(env);
  }
  return state.fixed;
}

}  // namespace

LocalTime Now() { return ClockFixed() ? State().instant : MachineTime(); }

bool FixClock(const std::string& text) {
  LocalTime t;
  if (!ParseInstant(text, t)) return false;
  ClockState& state = State();
  state.fixed = true;
  state.instant = t;
  return true;
}

void UnfixClock() { State().fixed = false; }

void ResetClock() { State() = ClockState{}; }

void WaitOneSecond() {
  if (ClockFixed()) return;
  ::sleep(1);
}

}  // namespace brelkin::platform
