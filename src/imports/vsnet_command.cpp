#include "imports/vsnet_command.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/config.h"
#include "platform/cp437.h"
#include "core/datetime.h"
#include "ui/save_prompt.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/starfile.h"
#include "core/sunfile.h"
#include "core/texts.h"
#include "core/typed_entry.h"
#include "imports/observation_file.h"
#include "imports/vsnet_import.h"
#include "platform/fs.h"
#include "ui/box.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

constexpr int BOX_WIDTH = 40;
constexpr int BOX_HEIGHT = 10;
constexpr int PATH_FIELD_LENGTH = 100;
constexpr int WINDOW_FIELD_LENGTH = 10;
constexpr const char* DEFAULT_WINDOW = "0.6";
// The estimates scroll in the upper lines of the box; the last one counts.
constexpr int ESTIMATE_LINES = BOX_HEIGHT - 3;
constexpr int STATUS_LINE = BOX_HEIGHT - 2;
// The screen is brought up to date this often while the import runs.
constexpr auto REFRESH_INTERVAL = std::chrono::milliseconds(100);
// Lines of a problem report beyond which files are only counted.
constexpr int MAX_REPORTED_FILES = 12;

// The box while the import runs. The estimate lines scroll out of sight far
// faster than a screen can show them, so only the last ones are drawn, each
// time the screen is brought up to date: what is seen is the same.
class ImportView {
 public:
  explicit ImportView(TextBox& box) : box_(box) {
    // A box record over the upper lines only, never opened: writing lines
    // into it scrolls those and leaves the status line alone.
    area_ = box;
    area_.savedCells.clear();
    area_.savedSize = 0;
    area_.height = ESTIMATE_LINES + 2;
    area_.line = 1;
    area_.column = 1;
  }

  void Estimate(const StarDirectoryEntry& entry, const Observation& obs) {
    pending_.push_back({entry.name, obs});
    if (pending_.size() > static_cast<std::size_t>(ESTIMATE_LINES)) pending_.pop_front();
    ShowWhenDue();
  }

  void Reading(int64_t lines, int64_t taken) {
    status_ = "Zeilen: " + LongText(static_cast<int32_t>(std::min<int64_t>(lines, INT32_MAX))) +
              "  übernommen: "_cp + LongText(static_cast<int32_t>(std::min<int64_t>(taken, INT32_MAX)));
    ShowWhenDue();
  }

  void Writing(int done, int total) {
    status_ = "Sterndateien: " + LongText(done) + " von " + LongText(total);
    if (done == 0 || done == total) {
      Show();
    } else {
      ShowWhenDue();
    }
  }

  // The last word of the run, in place of the progress, until a key is pressed.
  void Finish(const VsnetImportOutcome& outcome) {
    Show();
    status_ = "Fertig: " + LongText(static_cast<int32_t>(std::min<int64_t>(outcome.estimatesTaken, INT32_MAX))) +
              " Beob. in " + LongText(outcome.starsWritten) + " Dateien";
    Show();
    WaitKey();
  }

  void Show() {
    for (const Pending& line : pending_) {
      BoxWrite(area_, LeftPart(line.name + Blanks(7), 10) + FormatDate(line.obs.jd) + "  ");
      const bool fainter = line.obs.mag >= FAINTER_OFFSET;
      std::string magnitude(1, fainter ? '<' : ' ');
      magnitude += RealText(line.obs.mag / 100.0L - (fainter ? 100 : 0), 4, 2);
      BoxWriteLine(area_, magnitude);
    }
    pending_.clear();
    BoxWriteAt(box_, 1, STATUS_LINE, LeftPart(status_ + Blanks(BOX_WIDTH), BOX_WIDTH - 2));
    FlushScreen();
    lastShown_ = std::chrono::steady_clock::now();
  }

 private:
  struct Pending {
    std::string name;
    Observation obs;
  };

  void ShowWhenDue() {
    if (std::chrono::steady_clock::now() - lastShown_ >= REFRESH_INTERVAL) Show();
  }

  TextBox& box_;
  TextBox area_;
  std::deque<Pending> pending_;
  std::string status_;
  std::chrono::steady_clock::time_point lastShown_{};
};

void AddFileLines(std::vector<std::string>& lines, const std::vector<VsnetStarProblem>& files,
                  std::initializer_list<std::string> heading) {
  if (files.empty()) return;
  lines.insert(lines.end(), heading);
  int shown = 0;
  for (const VsnetStarProblem& file : files) {
    if (shown == MAX_REPORTED_FILES) {
      lines.push_back("  und " + LongText(static_cast<int32_t>(files.size()) - shown) + " weitere");
      break;
    }
    lines.push_back("  " + file.fileName + ": " + LongText(static_cast<int32_t>(file.estimates)) + " Beob.");
    ++shown;
  }
}

// What could not be done, in one box that waits for a key.
void ShowProblems(const VsnetImportOutcome& outcome, int64_t droppedInMemory, const std::string& currentName) {
  std::vector<std::string> lines;
  AddFileLines(lines, outcome.notWritten, {"Nicht gespeichert, unverändert:"_cp});
  AddFileLines(lines, outcome.notLoaded, {"Nicht vollständig geladen, daher"_cp, "nicht ergänzt:"_cp});
  AddFileLines(lines, outcome.full, {"Kein Platz für weitere Beobachtungen,"_cp, "nicht übernommen:"_cp});
  if (!outcome.noNumbers.empty()) {
    // Named so that a date read as 0 is not written back without a word.
    lines.push_back("Keine Zahl, als 0 gespeichert:");
    std::string names = " ";
    for (const VsnetStarProblem& file : outcome.noNumbers) names += " " + file.fileName;
    lines.push_back(LeftPart(names, 60));
  }
  if (droppedInMemory > 0) {
    lines.push_back("Kein Platz im Speicher für "_cp + currentName + ":");
    lines.push_back("  " + LongText(static_cast<int32_t>(droppedInMemory)) + " Beob. nicht übernommen"_cp);
  }
  if (outcome.notFlushed) {
    lines.push_back("Geschrieben, aber das Dateisystem hat");
    lines.push_back("das Sichern auf die Platte abgelehnt.");
  }
  if (lines.empty()) return;
  ShowMessageBox(outcome.notWritten.empty() && !outcome.notFlushed ? "Warnung!" : "Fehler!", lines);
}

}  // namespace

void ImportVsnetFile() {
  // A save that was asked for and did not happen keeps the user here: the
  // changes must not be lost to the reload at the end.
  if (currentStar.starChanged && !AskSaveChanges()) return;
  // Changes the user chose not to save now stay in memory; the star takes
  // its new estimates there as well as in its file.
  const bool keepChanges = currentStar.starChanged;
  StarDirectoryEntry* const remembered = starDirectory.current;

  TextBox box;
  InitCentredBox(box, BOX_WIDTH, BOX_HEIGHT, VSNET_BOX_TITLE, false);
  OpenBox(box);
  BoxWrite(box, "VSNET-File: ");
  std::string name = observerConfig.vsnetPath;
  // A configured path longer than the field would be cut and then not found.
  BoxEditField(box, name, std::max(PATH_FIELD_LENGTH, static_cast<int>(name.size())));
  BoxWriteAt(box, 1, 2, "Mittelwertbildung über Tage: "_cp);
  std::string windowText = DEFAULT_WINDOW;
  BoxEditField(box, windowText, WINDOW_FIELD_LENGTH);
  const long double window = TypedTextToReal(windowText);
  std::string data;
  if (editorState.fieldEditCancelled) {
    CloseBox(box);
    return;
  }
  const std::vector<std::string> problem =
      ReadObservationFile(platform::ResolveCase(name), name, "Datei nicht gefunden:", data);
  if (!problem.empty()) {
    CloseBox(box);
    ShowMessageBox("Fehler!", problem);
    return;
  }

  ClearBox(box);
  const bool cursorWasVisible = CursorVisible();
  CursorOff();
  ImportView view(box);
  VsnetImportHooks hooks;
  hooks.estimate = [&view](const StarDirectoryEntry& entry, const Observation& obs) { view.Estimate(entry, obs); };
  hooks.reading = [&view](int64_t lines, int64_t taken) { view.Reading(lines, taken); };
  hooks.writing = [&view](int done, int total) { view.Writing(done, total); };
  const VsnetImportOutcome outcome = ImportVsnetData(data, starDirectory, observerConfig.aliases, window, TodayText(),
                                                     keepChanges ? remembered : nullptr, hooks);
  data = std::string();
  view.Finish(outcome);
  if (cursorWasVisible) CursorOn();
  CloseBox(box);

  starDirectory.current = remembered;
  int64_t droppedInMemory = 0;
  if (keepChanges) {
    for (const Observation& obs : outcome.heldEstimates) {
      if (InsertObservation(obs, window) == 0) ++droppedInMemory;
    }
  } else {
    ClearStar();
    if (starDirectory.IsSun(remembered)) {
      ReadSunFile();
    } else if (!starDirectory.IsNew(remembered)) {
      ReadStarFile();
    }
  }
  ShowProblems(outcome, droppedInMemory, remembered != nullptr ? remembered->name : std::string());
}

}  // namespace brelkin
