#include "reports/html_command.h"

#include <cstddef>
#include <string>

#include "core/stardirectory.h"
#include "core/texts.h"
#include "core/typed_entry.h"
#include "platform/cp437.h"
#include "platform/fs.h"
#include "reports/html_page.h"
#include "reports/progress.h"
#include "reports/report_files.h"
#include "reports/star_scan.h"
#include "ui/box.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

// A page frame is a few kilobytes of mark-up; anything near this bound is
// not one.
constexpr std::size_t TEMPLATE_MAX_BYTES = 16u << 20;

// Reads a template of the data directory; false when there is none, or when
// it is no plain file (a FIFO would keep the program waiting for ever).
bool ReadTemplate(const char* name, std::string& data) {
  return platform::ReadRegularFile(platform::ResolveCase(starDirectory.PathOf(name)),
                                   TEMPLATE_MAX_BYTES, data) == platform::ReadStatus::Read;
}

}  // namespace

void WriteHtmlPage() {
  TextBox box;
  InitCentredBox(box, 30, 7, "HTML-File erzeugen", false);
  OpenBox(box);
  // Esc in the first three fields keeps the value shown.
  BoxWrite(box, "Maximum vor Wochen: ");
  std::string before = "10";
  BoxEditField(box, before, 4);
  BoxWriteAt(box, 1, 2, "        bis Wochen: ");
  std::string after = "16";
  BoxEditField(box, after, 4);
  std::string weeksText = "4";
  int weeks = 0;
  for (;;) {
    BoxWriteAt(box, 1, 3, "Statistik über Wochen: "_cp);
    BoxEditField(box, weeksText, 2);
    weeks = TextToInt(weeksText);
    if (weeks >= 0 && weeks <= MAX_STAT_WEEKS) break;
    ShowMessageBox("Fehler!", {"Statistik über höchstens 11 Wochen!"_cp});
  }
  BoxWriteAt(box, 1, 4, "Grenzhelligkeit: ");
  std::string limitText = "10";
  BoxEditField(box, limitText, 2);
  if (editorState.fieldEditCancelled) {
    CloseBox(box);
    return;
  }

  ClearBox(box);
  BoxWriteAt(box, 5, 2, "Erzeuge HTML...");
  std::string head;
  if (!ReadTemplate(HTML_HEAD_FILE, head)) {
    CloseBox(box);
    ShowMessageBox("Fehler!", {"Vorlage head.html fehlt im Datenverzeichnis,"_cp,
                                "vs_lp.html und vs_lp.txt nicht erzeugt."_cp});
    return;
  }
  std::string tail;
  const bool hasTail = ReadTemplate(HTML_TAIL_FILE, tail);

  const HtmlPageValues values =
      MakeHtmlPageValues(TypedTextToReal(before), TypedTextToReal(after), weeks, TextToInt(limitText));
  HtmlPageBuilder page(values, head);
  SkippedStarFiles skipped;
  ProgressRefresh progress;
  ForEachStarFile(
      starDirectory,
      [&](const StarDirectoryEntry& entry, const StarRecord& star, const ObservationList& list) {
        if (page.AddStar(entry.name, star, list)) {
          BoxWriteAt(box, 10, 4, FixedWidth(star.name, 12));
          progress.Tick();
        }
      },
      skipped);
  page.Finish(tail, hasTail);
  CloseBox(box);
  WriteReportFilesOrTell(starDirectory, {{HTML_PAGE_FILE, page.html()}, {HTML_TEXT_FILE, page.text()}});
  ShowSkippedFiles(skipped);
}

}  // namespace brelkin
