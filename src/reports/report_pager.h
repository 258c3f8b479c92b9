// The report pager: the line output of the line-oriented reports, to the text
// screen in pages of 24 lines with a key between pages, or to the printer in
// pages of 59 lines with a form feed and a repeated header between them.
// Which one follows settings.printOutput when PagerBegin is called.
// A printer job is collected whole and sent in one piece by PagerEnd (or
// PagerSendJob), so a printer that fails never gets half a report; a failure
// is shown in a "Fehler!" box naming the printer's file or command.
// Calling order: PagerBegin, optionally set reportPager.pagerHeader, any
// number of PagerLine, PagerEnd.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brelkin {

inline constexpr int PAGER_SCREEN_LINES = 24;
inline constexpr int PAGER_PRINTER_LINES = 59;

struct ReportPager {
  int16_t pagerLineCount = 0;  // lines on the current page
  std::string pagerHeader;     // repeated at the top of later printer pages (80)
  bool toPrinter = false;      // decided by PagerBegin
  std::string printJob;        // the printer bytes not yet sent
};

// The one pager of the program; tests reset it with `reportPager = ReportPager{}`.
inline ReportPager reportPager;

void PagerBegin();
void PagerLine(const std::string& text);
// Raw bytes for the printer job (form layouts that step by half lines); they
// count no lines. Nothing happens on the screen.
void PagerPrint(std::string_view bytes);
// Ends the page (a form feed on the printer, a key on the screen) when more
// than one line was written, then sends the printer job.
void PagerEnd();
// Sends the printer job collected so far, whole, and empties it; a failure is
// shown in a "Fehler!" box. True when it went out (or there was nothing).
bool PagerSendJob();

}  // namespace brelkin
