#include "imports/new_star_file.h"

#include <memory>
#include <optional>

#include "platform/cp437.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "core/texts.h"
#include "core/typed_entry.h"
#include "imports/afoev_file.h"
#include "imports/gcvs_catalogue.h"
#include "imports/gcvs_lookup.h"
#include "imports/observation_file.h"
#include "platform/fs.h"
#include "ui/box.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"

namespace brelkin {
namespace {

constexpr int NUMBER_FIELD_LENGTH = 6;
constexpr int AFOEV_NAME_LENGTH = 100;
constexpr char SUN_FILE_NAME[] = "SONNE";

bool IsLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
bool IsNameCharacter(char c) { return IsLetterOrDigit(c) || c == '+' || c == '-' || c == '_'; }

bool AnswerIsYes(const std::string& question, TextBox& box, int line) {
  BoxWriteAt(box, 1, line, question);
  return ReadKeyFrom("jn\r") == 'j';
}

// A number field of the AFOEV dialog, offered with its default.
std::string AskNumber(TextBox& box, int line, const std::string& label, const std::string& start) {
  BoxWriteAt(box, 2, line, label);
  std::string text = start;
  BoxEditField(box, text, NUMBER_FIELD_LENGTH);
  return text;
}

// The AFOEV file named by the user, relative to the data directory; nothing
// when it cannot be read, and the box has said why.
std::optional<std::string> ReadAfoevFile(const std::string& name) {
  const std::string path = name.front() == '/' ? name : starDirectory.PathOf(name);
  std::string data;
  const std::vector<std::string> problem =
      ReadObservationFile(platform::ResolveCase(path), name, "AFOEV-File nicht gefunden:", data);
  if (!problem.empty()) {
    ShowMessageBox("Fehler!", problem);
    return std::nullopt;
  }
  return data;
}

void GiveUp(TextBox& box) {
  CloseBox(box);
  starDirectory.current = starDirectory.NewEntry();
}

// The new entry while the command may still be given up: current, but not
// yet in the directory. However the command is left before the entry is
// linked in, "<neu>" is current again and nothing points to the discarded one.
class PendingEntry {
 public:
  explicit PendingEntry(const std::string& name) : entry_(std::make_unique<StarDirectoryEntry>()) {
    entry_->name = LeftPart(name, ENTRY_NAME_LENGTH);
    starDirectory.current = entry_.get();
  }
  ~PendingEntry() {
    if (entry_ && starDirectory.current == entry_.get()) starDirectory.current = starDirectory.NewEntry();
  }
  PendingEntry(const PendingEntry&) = delete;
  PendingEntry& operator=(const PendingEntry&) = delete;

  void LinkIn() { starDirectory.current = starDirectory.Link(std::move(entry_)); }

 private:
  std::unique_ptr<StarDirectoryEntry> entry_;
};

}  // namespace

std::string NewFileEntryName(const std::string& typed) { return UpperGerman(typed.substr(0, typed.find('.'))); }

std::vector<std::string> NewFileNameProblem(const std::string& entryName) {
  bool valid = !entryName.empty() && entryName.size() <= static_cast<std::size_t>(NEW_FILE_NAME_LENGTH) &&
               IsLetterOrDigit(entryName.front());
  for (char c : entryName) valid = valid && IsNameCharacter(c);
  if (!valid) {
    return {"Ungültiger Dateiname: \""_cp + entryName + "\"",
            "Erlaubt sind bis zu 8 Buchstaben,",
            "Ziffern und die Zeichen + - _"};
  }
  if (entryName == SUN_FILE_NAME) return {"Der Name SONNE gehört der Sonnen-Datei."_cp};

  for (int p = StarDirectory::FIRST_STAR; p < starDirectory.size(); ++p) {
    if (starDirectory.At(p)->name == entryName) {
      return {"Den Stern " + entryName + " gibt es schon.", "Bitte mit \"Laden\" wählen."_cp};
    }
  }
  const std::vector<platform::DirEntry> files = platform::ListDirectory(starDirectory.folder, entryName + ".STV");
  if (!files.empty()) {
    return {"Die Datei " + files.front().name + " gibt es schon.", "Bitte mit \"Laden\" wählen."_cp};
  }
  return {};
}

std::string StarNameFromFileName(const std::string& entryName) {
  const std::string designation = entryName.size() > 3 ? entryName.substr(3, 6) : std::string();
  return designation + " " + entryName.substr(0, 3);
}

void NewStarFile() {
  TextBox box;
  InitCentredBox(box, 40, 10, "Neue Datei", false);
  OpenBox(box);

  // The name is asked for until it is one a star file can have, or the user
  // gives up with an empty field or Esc.
  std::string typed;
  std::string f;
  for (;;) {
    BoxWriteAt(box, 1, 1, "Name ? ");
    BoxEditField(box, typed, NEW_FILE_NAME_LENGTH);
    if (editorState.fieldEditCancelled || typed.empty()) {
      GiveUp(box);
      return;
    }
    f = NewFileEntryName(typed);
    const std::vector<std::string> problem = NewFileNameProblem(f);
    if (problem.empty()) break;
    ShowMessageBox("Fehler!", problem);
  }

  // Current from here on, linked in only once the command cannot be given up.
  PendingEntry entry(f);
  currentStar.record.name = StarNameFromFileName(f);

  BoxWriteAt(box, 8, 1, f + Blanks(8));
  if (AnswerIsYes("GCVS-Daten integrieren (j/n) ?", box, 2)) GcvsLookup(GcvsKeyFromFileName(f), false);

  std::optional<std::string> afoevData;
  AfoevReadOptions options;
  if (AnswerIsYes("AFOEV-Daten integrieren (j/n) ?", box, 3)) {
    options.skipLines = TextToLong(AskNumber(box, 4, "Startzeile: ", "0"));
    options.lineLimit = TextToLong(AskNumber(box, 5, "Endzeile  : ", "100000"));
    options.window = TypedTextToReal(AskNumber(box, 6, "Tagesmittel: ", "0"));
    BoxWriteAt(box, 2, 7, "AFOEV-File: ");
    std::string a;
    BoxEditField(box, a, AFOEV_NAME_LENGTH);
    if (!a.empty()) afoevData = ReadAfoevFile(a);
    if (!afoevData) {
      GiveUp(box);
      return;
    }
  }

  entry.LinkIn();
  currentStar.starChanged = true;  // the new star has no file yet

  AfoevReadResult read;
  if (afoevData) {
    ClearBox(box);
    BoxWriteAt(box, 2, 5, "Lese AFOEV-File...");
    FlushScreen();
    currentStar.record.name = starDirectory.current->name;
    read = ReadAfoevData(*afoevData, options, currentStar.observations);
  }
  CloseBox(box);
  if (read.memoryFull) {
    ShowMessageBox("Warnung!", {"Wegen Speichermangels wurden nur",
                                LongText(currentStar.observations.count()) + " Beobachtungen gelesen."});
  }
}

}  // namespace brelkin
