#include "reports/vsnet_report.h"

#include <algorithm>
#include <string>

#include "core/config.h"
#include "core/datetime.h"
#include "core/stardirectory.h"
#include "core/textfile.h"
#include "core/texts.h"
#include "platform/cp437.h"
#include "reports/progress.h"
#include "reports/report_files.h"
#include "core/typed_entry.h"
#include "reports/star_scan.h"
#include "ui/box.h"
#include "ui/entry_error.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/message_box.h"
#include "ui/screen.h"

namespace brelkin {
namespace {

constexpr int DATE_FIELD_LENGTH = 11;
constexpr int DAYS_FIELD_LENGTH = 2;
constexpr int NAME_WIDTH = 12;
// The window's ends are whole minutes of local time; an estimate typed at
// such a minute differs from them by the rounding of the conversions only.
constexpr long double SAME_MOMENT = 1e-6L;  // days, a tenth of a second
// A progress mark after every tenth line written.
constexpr int32_t LINES_PER_MARK = 10;

// The estimate's moment in UT as YYYYMMDD and the day's fraction ".ddd",
// rounded from whole minutes.
std::string UtDateField(JulianDate jd) {
  const std::string t = JDToDateText(jd - TimeZoneOffset(settings.timeZone));
  long double hours = TextToReal(MidPart(t, 13, 2)) + TextToReal(MidPart(t, 16, 2)) / 60;
  // The last seconds of a day show as 24.00h; as a fraction that would read
  // .000 of the same day, a whole day early.
  if (hours >= 24) hours = 23 + 59.0L / 60;
  return MidPart(t, 7, 4) + MidPart(t, 4, 2) + MidPart(t, 1, 2) + MidPart(RealText(hours / 24, 1, 3), 2, 4);
}

std::string BrightnessField(int16_t mag) {
  if (mag < FAINTER_OFFSET) return RealText(mag / 100.0L, 3, 1);
  return "<" + RealText((mag - FAINTER_OFFSET) / 100.0L, 3, 1);
}

// Counts can pass the 16-bit range over a lifetime of estimates.
std::string CountText(int32_t n) {
  const std::string text = LongText(n);
  return text.size() < 4 ? Blanks(static_cast<int>(4 - text.size())) + text : text;
}

// The date the daily list offers: the entry date of the settings, else
// yesterday (the day number lowered by one: day 00 reads as the last day
// of the month before), as YYYY/MM/DD.
std::string OfferedDate() {
  std::string date = settings.entryDate;
  // "*" asks for the current time when an estimate is entered: here, today.
  if (date == "*") date = TodayText();
  if (date.empty()) {
    const std::string today = TodayText();
    date = IntTextZero(static_cast<int16_t>(TextToInt(today) - 1), 2) + MidPart(today, 3, 8);
  }
  return MidPart(date, 7, 4) + "/" + MidPart(date, 4, 2) + "/" + MidPart(date, 1, 2);
}

}  // namespace

bool IsReportable(const Observation& obs) {
  return KindCode(obs.kind) == KIND_VISUAL && !obs.remark.empty() && obs.remark[0] != '_';
}

std::string VsnetLine(const std::string& name, const Observation& obs, bool markUncertain) {
  std::string line = LeftPart(name + Blanks(NAME_WIDTH), NAME_WIDTH) + "  " + UtDateField(obs.jd) + "  " +
                     BrightnessField(obs.mag);
  if (markUncertain && obs.remark.find('I') != std::string::npos) line += ":";
  return line;
}

std::string VsnetDailyName(const std::string& name) {
  const std::string upper = UpperGerman(name);
  const std::size_t blank = upper.find(' ');
  if (blank == std::string::npos) return upper;
  return upper.substr(blank + 1, 3) + upper.substr(0, blank);
}

std::string VsnetTrailer() {
  std::string out;
  AppendTextLine(out, "");
  AppendTextLine(out, "");
  AppendTextLine(out, "Observations by " + observerConfig.observerName + " (" + observerConfig.aavsoCode + ".AAVSO)");
  AppendTextLine(out, "Instruments: " + observerConfig.instrumentText);
  return out;
}

std::string SingleStarReport(const std::string& name, const ObservationList& list) {
  std::string out;
  AppendTextLine(out, "");
  for (const Observation& obs : list) {
    if (IsReportable(obs)) AppendTextLine(out, VsnetLine(name, obs, false));
  }
  return out + VsnetTrailer();
}

DailyList BuildDailyList(JulianDate dayStart, JulianDate dayEnd, const std::function<void()>& mark) {
  DailyList result;
  AppendTextLine(result.data, "");
  ForEachStarFile(
      starDirectory,
      [&](const StarDirectoryEntry&, const StarRecord& record, const ObservationList& list) {
        if (record.orderCode.empty()) return;
        const std::string name = VsnetDailyName(record.name);
        for (const Observation& obs : list) {
          if (!IsReportable(obs) || obs.jd < dayStart - SAME_MOMENT || obs.jd > dayEnd + SAME_MOMENT) continue;
          AppendTextLine(result.data, VsnetLine(name, obs, true));
          ++(obs.mag < FAINTER_OFFSET ? result.positiveCount : result.negativeCount);
          if ((result.positiveCount + result.negativeCount) % LINES_PER_MARK == 0 && mark) mark();
        }
      },
      result.skipped);
  result.data += VsnetTrailer();
  return result;
}

void WriteSingleStarReport() {
  const StarDirectoryEntry* entry = starDirectory.current;
  if (entry == nullptr || starDirectory.IsNew(entry) || starDirectory.IsSun(entry)) {
    ShowMessageBox("Warnung!", {"Kein Stern geladen:", "erst einen Stern laden (Strg+L)."});
    return;
  }
  WriteReportFilesOrTell(starDirectory,
                         {{entry->name + ".lst", SingleStarReport(currentStar.record.name, currentStar.observations)}});
}

void WriteDailyList() {
  TextBox box;
  InitCentredBox(box, 40, 5, "Tagesliste (VSNET)", false);
  OpenBox(box);
  BoxWriteAt(box, 1, 2, "Tage: 1");
  std::string date = OfferedDate();
  // A date that is no calendar date would make a list of some other day,
  // sent off as that one: it is refused and asked again.
  for (;;) {
    BoxWriteAt(box, 1, 1, "Datum (ab 12 Uhr): ");
    BoxEditField(box, date, DATE_FIELD_LENGTH);
    if (editorState.fieldEditCancelled) {
      CloseBox(box);
      return;
    }
    if (IsCalendarDateText(date)) break;
    ShowEntryError("Kein gültiges Datum:"_cp, date, DateExpectedText(false));
  }
  std::string days = "1";
  BoxWriteAt(box, 7, 2, "");
  BoxEditField(box, days, DAYS_FIELD_LENGTH);
  if (editorState.fieldEditCancelled) {
    CloseBox(box);
    return;
  }
  // From 12 o'clock local time of the date, converted to UT.
  const JulianDate dayStart = DateTextToJD(date) + 0.5L;
  const JulianDate dayEnd = dayStart + TextToReal(days);

  BoxWriteAt(box, 1, 3, "Erstelle VSNET.LST");
  ProgressRefresh refresh;
  const DailyList list = BuildDailyList(dayStart, dayEnd, [&] {
    BoxWrite(box, ".");
    refresh.Tick();
  });
  const bool written = WriteReportFilesOrTell(starDirectory, {{DAILY_LIST_FILE, list.data}});
  if (written) {
    ClearBox(box);
    BoxWriteAt(box, 1, 1, "  Beobachtungszahl");
    BoxWriteAt(box, 1, 2, "positiv: " + CountText(list.positiveCount));
    BoxWriteAt(box, 1, 3, "negativ: " + CountText(list.negativeCount));
    WaitKey();
  }
  CloseBox(box);
  ShowSkippedFiles(list.skipped);
}

}  // namespace brelkin
