#include "reports/report_pager.h"

#include <vector>

#include "core/settings.h"
#include "core/texts.h"
#include "platform/printer.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

constexpr char FORM_FEED = '\f';
constexpr const char* LINE_END = "\r\n";

// The message box is at most 80 columns wide: a long file or command name
// continues on the next lines instead of being cut.
std::vector<std::string> WrappedLines(const std::string& text) {
  constexpr std::size_t WIDTH = 76;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size(); at += WIDTH) lines.push_back(text.substr(at, WIDTH));
  return lines;
}

}  // namespace

void PagerBegin() {
  reportPager.pagerLineCount = 0;
  reportPager.pagerHeader.clear();
  reportPager.toPrinter = settings.printOutput;
  reportPager.printJob.clear();
  if (!reportPager.toPrinter) ClearScreen();
}

void PagerLine(const std::string& text) {
  const std::string line = LeftPart(text, 255);
  if (reportPager.toPrinter) {
    std::string& job = reportPager.printJob;
    if (reportPager.pagerLineCount >= PAGER_PRINTER_LINES) {
      job += FORM_FEED;
      if (!reportPager.pagerHeader.empty()) {
        job += "   " + LeftPart(reportPager.pagerHeader, 80) + LINE_END;
        reportPager.pagerLineCount = 1;
      } else {
        reportPager.pagerLineCount = 0;
      }
    }
    job += "    " + line + LINE_END;
  } else {
    if (reportPager.pagerLineCount >= PAGER_SCREEN_LINES) {
      WaitKey();
      ClearScreen();
      reportPager.pagerLineCount = 0;
    }
    Write(line);
    NewLine();
  }
  ++reportPager.pagerLineCount;
}

void PagerPrint(std::string_view bytes) {
  if (reportPager.toPrinter) reportPager.printJob.append(bytes);
}

void PagerEnd() {
  if (reportPager.pagerLineCount > 1) {
    if (reportPager.toPrinter)
      reportPager.printJob += FORM_FEED;
    else
      WaitKey();
  }
  PagerSendJob();
}

bool PagerSendJob() {
  if (reportPager.printJob.empty()) return true;
  std::string error;
  const bool sent = platform::SendToPrinter(reportPager.printJob, error);
  reportPager.printJob.clear();
  if (!sent) ShowMessageBox("Fehler!", WrappedLines(error));
  return sent;
}

}  // namespace brelkin
