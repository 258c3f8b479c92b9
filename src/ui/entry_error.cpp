#include "ui/entry_error.h"

#include "core/texts.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

// The box is at most as wide as the screen; a long entry is shown by its start.
constexpr int TYPED_SHOWN = 60;

}  // namespace

void ShowEntryError(const std::string& problem, const std::string& typed, const std::string& expected) {
  // The entry goes on where it stood: on the plain screen the next question
  // follows at the cursor, which the box moves.
  int column = 1;
  int row = 1;
  GetCursor(column, row);
  ShowMessageBox("Fehler!", {problem, "\"" + LeftPart(typed, TYPED_SHOWN) + "\"", expected});
  MoveCursor(column, row);
}

std::string NumberExpectedText(NumberRange range) {
  return "erwartet: eine Zahl von " + LongText(static_cast<int32_t>(range.low)) + " bis " +
         LongText(static_cast<int32_t>(range.high));
}

std::string WholeNumberExpectedText(NumberRange range) {
  return "erwartet: eine ganze Zahl von " + LongText(static_cast<int32_t>(range.low)) + " bis " +
         LongText(static_cast<int32_t>(range.high));
}

std::string DateExpectedText(bool julianDay) {
  return julianDay ? "erwartet: TT.MM.JJJJ,hh.mm oder JJJJ/MM/TT.ttt oder JD"
                   : "erwartet: TT.MM.JJJJ,hh.mm oder JJJJ/MM/TT.ttt";
}

}  // namespace brelkin
