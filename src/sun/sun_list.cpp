#include "sun/sun_list.h"

#include <string>

#include "core/datetime.h"
#include "core/stardata.h"
#include "core/texts.h"
#include "core/relative_numbers.h"
#include "core/typed_entry.h"
#include "platform/cp437.h"
#include "ui/entry_error.h"
#include "ui/keyboard.h"
#include "ui/plain_input.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

constexpr int FIRST_LIST_ROW = 4;
constexpr int INSTRUMENT_COLUMN = 56;
constexpr int DATE_TEXT_MIN_LENGTH = 10;

void DrawHeading() {
  ClearScreen();
  WriteAt(37, 2, "Sonne");
  WriteAt(2, 3, "Datum");
  WriteAt(19, 3, "Gruppen");
  WriteAt(29, 3, "Flecken");
  WriteAt(39, 3, "Relativzahl");
  WriteAt(55, 3, "Instrument");
}

// The designation of a record's instrument; empty when the record names a
// position the table does not hold (a damaged file).
std::string InstrumentName(int instrument) {
  const SunData& sun = currentStar.sun;
  if (instrument < 1 || instrument > sun.instrumentCount) return {};
  return sun.instruments[static_cast<std::size_t>(instrument)];
}

void DrawRecord(const SunspotRecord& r, int row) {
  const int line = row % SUN_ROWS_PER_PAGE + FIRST_LIST_ROW;
  WriteAt(1, line, FormatDate(r.jd));
  WriteAt(20, line, IntTextRight(r.groups, 4));
  WriteAt(30, line, IntTextRight(r.spots, 4));
  const int plain = 10 * r.groups + r.spots;
  WriteAt(40, line, "(" + IntTextRight(static_cast<int16_t>(plain), 3) + ")");
  WriteAt(46, line, IntTextRight(r.relativeNumber, 3));
  // A designation may hold 80 characters; the rest of the row has room for
  // 25, and a longer text would run on into the rows below.
  WriteAt(INSTRUMENT_COLUMN, line, LeftPart(InstrumentName(r.instrument), SCREEN_COLUMNS - INSTRUMENT_COLUMN + 1));
}

void WriteLine(const std::string& text) {
  Write(text);
  NewLine();
}

// Asks for the instrument of a new count: the position of an existing
// designation, or 0 for a new one. A choice outside the table counts as a new
// one; when the table is full there is no room for one, and the question is
// asked until an existing designation is chosen.
int AskInstrument() {
  const SunData& sun = currentStar.sun;
  if (sun.instrumentCount <= 0) return 0;
  const bool full = sun.instrumentCount >= MAX_INSTRUMENTS;
  for (int i = 1; i <= sun.instrumentCount; ++i) {
    WriteLine("   " + IntText(static_cast<int16_t>(i)) + ") " + sun.instruments[static_cast<std::size_t>(i)]);
  }
  if (!full) WriteLine("   0) Neueingabe");
  for (;;) {
    Write("Welches davon ? ");
    int k = TextToInt(ReadPlainLine());
    if (k < 0 || k > sun.instrumentCount) k = 0;
    if (k != 0 || !full) return k;
  }
}

// Adds a designation to the table and returns its position.
int AddInstrument() {
  SunData& sun = currentStar.sun;
  Write("Neueingabe: Bezeichnung ? ");
  ++sun.instrumentCount;
  sun.instruments[static_cast<std::size_t>(sun.instrumentCount)] = LeftPart(ReadPlainLine(), INSTRUMENT_LENGTH);
  return sun.instrumentCount;
}

// Asks for a count (groups or spots) until it is one within range.
int16_t AskCount(const std::string& question, NumberRange range) {
  for (;;) {
    Write(question);
    const std::string text = ReadPlainLine();
    int32_t count = 0;
    if (ReadTypedCount(text, range, count)) return static_cast<int16_t>(count);
    ShowEntryError("Keine gültige Anzahl:"_cp, text, WholeNumberExpectedText(range));
  }
}

// Asks for the date until it is one; a text of fewer than 10 characters
// gives the entry up (false).
bool AskDate(JulianDate& jd) {
  for (;;) {
    Write("Datum ? ");
    const std::string text = ReadPlainLine();
    if (static_cast<int>(text.size()) < DATE_TEXT_MIN_LENGTH) return false;
    if (IsCalendarDateText(text)) {
      jd = DateTextToJD(text);
      return true;
    }
    ShowEntryError("Kein gültiges Datum:"_cp, text, DateExpectedText(false));
  }
}

// Before the first record of the same date or later, so that a count of a
// day already counted goes in front of it.
void InsertInDateOrder(const SunspotRecord& record) {
  auto& records = currentStar.sun.records;
  auto it = records.begin();
  while (it != records.end() && it->jd < record.jd) ++it;
  records.insert(it, record);
}

}  // namespace

void ShowSunList(bool allPages) {
  const auto& records = currentStar.sun.records;
  const int count = static_cast<int>(records.size());
  DrawHeading();
  const int start = allPages ? 0 : count - count % SUN_ROWS_PER_PAGE;
  for (int row = start; row < count; ++row) {
    DrawRecord(records[static_cast<std::size_t>(row)], row);
    if ((row + 1) % SUN_ROWS_PER_PAGE == 0) {
      WaitKey();
      DrawHeading();
    }
  }
}

void NewSunObservation() {
  ClearScreen();
  WriteLine("neue Sonnenbeobachtung");
  SunspotRecord record;
  if (AskDate(record.jd)) {
    // Set at the date already: a designation added for a count that is then
    // given up stays in the table, and the file must take it.
    currentStar.starChanged = true;
    record.groups = AskCount("Zahl der Gruppen: ", SUNSPOT_GROUP_RANGE);
    record.spots = AskCount("Flecken: ", SUNSPOT_SPOT_RANGE);
    WriteLine("Beobachtungsinstrument");
    int k = AskInstrument();
    if (k == 0) k = AddInstrument();
    record.instrument = static_cast<int16_t>(k);

    NewLine();
    WriteLine("Eingabe:");
    WriteLine(" Datum:  " + FormatDate(record.jd));
    WriteLine(" Gruppen: " + IntText(record.groups));
    WriteLine(" Flecken: " + IntText(record.spots));
    WriteLine(" " + InstrumentName(k));
    Write("Eingabe richtig (j/n) ?");
    if (ReadKeyFrom("jn") == 'j') {
      InsertInDateOrder(record);
      RecomputeRelativeNumbers();
    }
  }
  ShowSunList(false);
}

}  // namespace brelkin
