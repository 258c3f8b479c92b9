#include "reports/maxima_list.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/datetime.h"
#include "core/texts.h"
#include "platform/cp437.h"
#include "reports/maxima_events.h"
#include "reports/report_pager.h"
#include "ui/box.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

// A date text this long is a date; a shorter "bis/Tage" text is a number of days.
constexpr std::size_t DATE_TEXT_LENGTH = 10;

std::string EditAt(TextBox& box, int column, int line, int length, std::string text = {}) {
  BoxWriteAt(box, column, line, "");
  BoxEditField(box, text, length);
  return text;
}

bool IsEmpty(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Whole hundredths, cut toward zero, kept inside the 16-bit range.
int16_t Hundredths(const std::string& text, int add) {
  const int32_t value = Trunc(TextToReal(text) * 100) + add;
  return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

// The dialog; false when the sort prompt was left with Escape.
bool AskMaximaFilter(MaximaFilter& filter) {
  TextBox box;
  InitCentredBox(box, 42, 16, "allgemeine Maxima", false);
  OpenBox(box);
  BoxWriteAt(box, 1, 1, "Periode von");
  BoxWriteAt(box, 9, 2, "bis");
  BoxWriteAt(box, 1, 3, "Amplitude von");
  BoxWriteAt(box, 11, 4, "bis");
  BoxWriteAt(box, 1, 5, "Maximalhelligkeit bis");
  BoxWriteAt(box, 1, 6, "Sternbild von");
  BoxWriteAt(box, 11, 7, "bis");
  BoxWriteAt(box, 1, 8, "Datum von");
  BoxWriteAt(box, 7, 9, "bis/Tage");

  const std::string periodFrom = EditAt(box, 14, 1, 15);
  if (!IsEmpty(periodFrom)) filter.periodFrom = TextToReal(periodFrom);
  const std::string periodTo = EditAt(box, 14, 2, 15);
  if (!IsEmpty(periodTo)) filter.periodTo = TextToReal(periodTo);
  const std::string amplitudeFrom = EditAt(box, 16, 3, 6);
  if (!IsEmpty(amplitudeFrom)) filter.amplitudeFrom = Hundredths(amplitudeFrom, 0);
  const std::string amplitudeTo = EditAt(box, 16, 4, 6);
  if (!IsEmpty(amplitudeTo)) filter.amplitudeTo = Hundredths(amplitudeTo, 1);
  const std::string brightness = EditAt(box, 23, 5, 6);
  if (!IsEmpty(brightness)) filter.maxBrightnessLimit = Hundredths(brightness, 1);
  const std::string from = EditAt(box, 16, 6, 3);
  if (!IsEmpty(from)) filter.constellationFrom = UpperGerman(from);
  const std::string to = EditAt(box, 16, 7, 3);
  // Three characters 255 let "C" take every name that begins with C.
  if (!IsEmpty(to)) filter.constellationTo = LeftPart(UpperGerman(to) + "\xff\xff\xff", 4);

  const std::string dateFrom = EditAt(box, 11, 8, 15, TodayText());
  filter.dateFrom = DateTextToJD(IsEmpty(dateFrom) ? TodayText() : dateFrom);
  const std::string dateTo = EditAt(box, 16, 9, 15);
  if (dateTo.size() >= DATE_TEXT_LENGTH) {
    filter.dateTo = DateTextToJD(dateTo);
  } else {
    long double days = TextToReal(dateTo);
    if (!(days >= 0.1L)) days = 1;
    filter.dateTo = filter.dateFrom + days;
    BoxWriteAt(box, 16, 9, Blanks(15));
    BoxWriteAt(box, 16, 9, FormatDate(filter.dateTo));
  }

  BoxWriteAt(box, 1, 11, "Sortierung nach Name (1), Datum (2) ? ");
  const char answer = ReadKeyFrom("12\r\x1b");
  CloseBox(box);
  if (answer == '\x1b') return false;
  filter.sortByDate = answer != '1';
  SetNormalColours();
  return true;
}

}  // namespace

void ShowMaximaList() {
  MaximaFilter filter;
  if (!AskMaximaFilter(filter)) return;
  const MaximaCollection list = CollectMaximaEvents(filter);
  if (list.bounded) {
    ShowMessageBox("Warnung!", {"Mehr als " + LongText(static_cast<int32_t>(MAX_MAXIMA_EVENTS)) + " Ereignisse:",
                                "die Liste endet nach den ersten " +
                                    LongText(static_cast<int32_t>(MAX_MAXIMA_EVENTS)) + "."});
  }
  PagerBegin();
  reportPager.pagerHeader = MAXIMA_HEADER;
  for (const std::string& line : MaximaHeadingLines(filter)) PagerLine(line);
  for (const MaximaEvent& event : list.events) PagerLine(MaximaEventLine(event));
  PagerEnd();
  ShowSkippedFiles(list.skipped);
}

}  // namespace brelkin
