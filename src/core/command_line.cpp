#include "core/command_line.h"

#include <string_view>

#include "core/typed_entry.h"

namespace brelkin {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "D" followed by six digits ddmmyy that make a calendar date; anything else
// is not a date option.
bool EntryDateOption(std::string_view arg, std::string& date) {
  if (arg.size() < 7) return false;
  for (std::size_t i = 1; i <= 6; ++i) {
    if (!IsDigit(arg[i])) return false;
  }
  const int year = FullYear((arg[5] - '0') * 10 + (arg[6] - '0'));
  const std::string text = std::string(arg.substr(1, 2)) + "." + std::string(arg.substr(3, 2)) + "." +
                           std::to_string(year);
  if (!IsCalendarDateText(text)) return false;
  date = text;
  return true;
}

void ApplyOption(std::string_view arg, Settings& target, bool& mouseAvailable) {
  if (arg.empty()) return;
  const char option = arg[0];
  // A bare option has no value character: it reads as "not -".
  const char c = arg.size() > 1 ? arg[1] : '\0';
  switch (option) {
    case 'D':
      if (c == '*') {
        target.entryDate = "*";
      } else if (std::string date; EntryDateOption(arg, date)) {
        target.entryDate = date;
      }
      break;
    case 'd':
      target.printOutput = c != '-';
      break;
    case 'k':
      target.showFainter = c != '-';
      break;
    case 'f':
      if (c == 'n') target.dateDisplayMode = 0;
      if (c == 'd') target.dateDisplayMode = 1;
      if (c == 'j') target.dateDisplayMode = 2;
      break;
    case 'z':
      if (c == 'u') target.timeZone = 0;
      if (c == 'm') target.timeZone = 1;
      if (c == 's') target.timeZone = 2;
      break;
    case 'm':
      if (mouseAvailable) mouseAvailable = c != '-';
      break;
    default:
      break;
  }
}

}  // namespace

void ApplyCommandLine(const std::vector<std::string>& args, Settings& target,
                      bool& mouseAvailable) {
  // Last to first, so that the first option of a kind is applied last and wins.
  for (auto it = args.rbegin(); it != args.rend(); ++it) {
    ApplyOption(std::string_view(*it).substr(0, OPTION_TEXT_MAX), target, mouseAvailable);
  }
}

}  // namespace brelkin
