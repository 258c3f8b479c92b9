#include "reports/monthly_list.h"

#include <cctype>
#include <functional>

#include "core/config.h"
#include "core/datetime.h"
#include "core/settings.h"
#include "core/stardirectory.h"
#include "core/texts.h"
#include "platform/cp437.h"
#include "reports/bav_form.h"
#include "reports/month_files.h"
#include "reports/progress.h"
#include "reports/report_files.h"
#include "reports/report_pager.h"
#include "reports/star_scan.h"
#include "ui/box.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

constexpr const char* ANSWER_KEYS = "jnJN\r";

// The answer in capitals: "J", "N", or Enter.
char AskKey(TextBox& box, int line, const std::string& question) {
  BoxWriteAt(box, 1, line, question);
  return static_cast<char>(std::toupper(static_cast<unsigned char>(ReadKeyFrom(ANSWER_KEYS))));
}

// Edits an inset at column 28 of the line; false on Esc.
bool EditInset(TextBox& box, int line, int16_t& inset) {
  std::string text = IntText(inset);
  BoxWriteAt(box, 28, line, "");
  BoxEditField(box, text, 4);
  if (editorState.fieldEditCancelled) return false;
  inset = TextToInt(text);
  return true;
}

// The insets of the form, tried on test pages until the user is content.
// False when the user cancelled.
bool AskInsets(TextBox& box, BavFormLayout& layout) {
  for (;;) {
    ClearBox(box);
    BoxWriteAt(box, 5, 1, "BAV-Liste");
    BoxWriteAt(box, 1, 2, "Einschub in Spalten      : " + IntText(layout.columnInset));
    BoxWriteAt(box, 1, 3, "Einschub in halben Zeilen: " + IntText(layout.halfLineInset));
    if (!EditInset(box, 2, layout.columnInset) || !EditInset(box, 3, layout.halfLineInset)) return false;
    if (AskKey(box, 4, "Testdruck (j/n) ? ") != 'J') return true;
    PagerBegin();
    PagerPrint(BavTestPage(observerConfig, layout));
    PagerSendJob();
  }
}

std::string ListBrightness(int16_t mag) {
  // A fainter-than estimate is shown from its stored value: three digits
  // before the point, of which the first is cut (<08.5, <12.3).
  if (mag < 9999) return RealTextAligned(mag / 100.0L, 3, 1);
  return "<" + RealTextAligned(mag / 100.0L, 2, 1);
}

}  // namespace

std::string MonthListHeading1(const StarRecord& star) {
  if (star.starType.empty()) return star.name + " [" + star.orderCode + "] [" + star.chart + "]";
  return star.name + " [" + star.orderCode + "] (" + LeftPart(star.starType, 20) + ") [" + star.chart + "]";
}

std::string MonthListHeading2(const StarRecord& star) {
  return "  Typ: " + RealText(star.maxMag / 100.0L, 5, 2) + " bis " + RealText(star.minMag / 100.0L, 5, 2) +
         " in " + RealText(star.period, 7, 3) + " Tagen.";
}

std::string MonthListLine(const Observation& obs) {
  return "  " + RealText(obs.jd, 7, 2) + "  " + ListBrightness(obs.mag) + "mag: " + obs.remark;
}

void PageMonthList(const MonthData& data, const std::function<void(const StarRecord&)>& onStar) {
  for (const MonthStar& star : data.stars) {
    if (onStar) onStar(star.record);
    // Two lines or fewer left on the page: the star begins on the next.
    int16_t& lines = reportPager.pagerLineCount;
    if (reportPager.toPrinter) {
      if (lines > PAGER_PRINTER_LINES - 3) lines = PAGER_PRINTER_LINES + 1;
    } else if (lines > PAGER_SCREEN_LINES - 3) {
      lines = PAGER_SCREEN_LINES + 6;
    }
    PagerLine(MonthListHeading1(star.record));
    PagerLine(MonthListHeading2(star.record));
    for (const Observation& obs : star.estimates) PagerLine(MonthListLine(obs));
  }
}

void MonthlyList() {
  TextBox box;
  InitCentredBox(box, 40, 6, "BAV-Monatsliste", false);
  OpenBox(box);
  BoxWrite(box, "Monat: ");
  const std::string today = TodayText();
  std::string monthText = MidPart(today, 7, 4) + "/" + MidPart(today, 4, 2);
  int year = 0;
  int month = 0;
  for (;;) {
    BoxWriteAt(box, 8, 1, "");
    BoxEditField(box, monthText, 8);
    if (editorState.fieldEditCancelled) {
      CloseBox(box);
      return;
    }
    if (ParseMonth(monthText, year, month)) break;
    ShowMessageBox("Fehler!", {"Den Monat als JJJJ/MM eingeben,",
                               "zum Beispiel " + MidPart(today, 7, 4) + "/" + MidPart(today, 4, 2) + "."});
  }
  const bool bavMode = AskKey(box, 2, "BAV-Liste drucken? ") == 'J';
  const bool savedPrintOutput = settings.printOutput;
  bool makeFiles = false;
  bool sortByOrder = true;
  if (bavMode) {
    settings.printOutput = true;
    makeFiles = AskKey(box, 3, "AAVSO- und AFOEV-File erstellen ? ") == 'J';
  } else {
    sortByOrder = AskKey(box, 3, "Alphabetische Ausgabe? ") == 'N';
  }

  BavFormLayout layout;
  layout.year = IntTextZero(static_cast<int16_t>(year), 4);
  layout.month = IntTextZero(static_cast<int16_t>(month), 2);
  layout.columnInset = observerConfig.printOffsetX;
  layout.halfLineInset = observerConfig.printOffsetY;
  if (bavMode && !AskInsets(box, layout)) {
    CloseBox(box);
    settings.printOutput = savedPrintOutput;
    return;
  }

  const MonthWindow window = MonthOf(year, month, bavMode);
  ClearBox(box);
  BoxWriteAt(box, 3, 2, sortByOrder ? "sortiere die Sterne..." : "lese die Sterne...");
  FlushScreen();
  MonthCollector collector(window, sortByOrder);
  SkippedStarFiles skipped;
  ForEachStarFile(
      starDirectory,
      [&collector](const StarDirectoryEntry&, const StarRecord& record, const ObservationList& list) {
        collector.Add(record, list);
      },
      skipped);
  const MonthData data = collector.Take();

  const bool printing = settings.printOutput;
  if (printing) {
    ClearBox(box);
    BoxWriteAt(box, 3, 2, "Drucke: ");
  } else {
    CloseBox(box);
  }
  ProgressRefresh progress;
  const auto showStar = [&](const StarRecord& star) {
    if (!printing) return;
    BoxWriteAt(box, 11, 2, FixedWidth(star.name, 18));
    progress.Tick();
  };
  PagerBegin();
  if (bavMode) {
    PagerPrint(BavForm(observerConfig, layout, data, showStar));
  } else {
    PageMonthList(data, showStar);
  }
  PagerEnd();
  if (printing) CloseBox(box);
  settings.printOutput = savedPrintOutput;

  if (makeFiles) {
    const MonthFiles files = MakeMonthFiles(observerConfig, layout.month, layout.year, data);
    const std::string aavso = AavsoFileBase(observerConfig.aavsoCode, window.monthStart);
    WriteReportFilesOrTell(starDirectory,
                           {{AFOEV_FILE, files.afoev}, {aavso + ".raw", files.raw}, {aavso + ".sum", files.sum},
                            {aavso + ".txt", files.visual}});
  }
  if (layout.columnInset != observerConfig.printOffsetX || layout.halfLineInset != observerConfig.printOffsetY) {
    observerConfig.printOffsetX = layout.columnInset;
    observerConfig.printOffsetY = layout.halfLineInset;
    observerConfig.printOffsetsChanged = true;
  }
  ShowSkippedFiles(skipped);
}

}  // namespace brelkin
