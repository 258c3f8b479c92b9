#include "core/starfile.h"

#include <charconv>
#include <cstring>

#include "platform/cp437.h"
#include "core/texts.h"
#include "platform/fs.h"

namespace brelkin {
namespace {

constexpr int HEADER_LINES = 16;
// Estimates whose date is no number named by their number in the warning.
constexpr std::size_t NAMED_BAD_DATES = 3;

// The lines of a star file, with what the reading found out about them.
class StarLines {
 public:
  StarLines(std::string_view data, LoadResult& result) : in_(data), result_(result) {}

  // Reads the next line into line(); false (and an empty line) past the end
  // of the file, which marks the file as short.
  bool Read() {
    if (in_.ReadLine(line_, buffer_)) return true;
    result_.shortFile = true;
    return false;
  }
  std::string_view line() const { return line_; }
  std::string text() const { return std::string(line_); }
  // The line stands in the file's data as it was read (nothing dropped).
  bool InPlace() const { return line_.data() != buffer_.data(); }
  bool HasMoreContent() const { return in_.HasMoreContent(); }

  // The line's real, with a value that is no number noted in `bad` and one
  // in another form than a save writes noted in `unwritten`.
  long double Real(bool& bad, bool& unwritten) const {
    bool asWritten = false;
    const long double value = FileTextToReal(line_, asWritten);
    if (asWritten) return value;  // the written form is always a number
    unwritten = true;
    bad = bad || (value == 0 && FileTextIsNoNumber(line_));
    return value;
  }
  long double Real(bool& bad) const {
    bool unwritten = false;
    return Real(bad, unwritten);
  }

 private:
  TextReader in_;
  LoadResult& result_;
  std::string_view line_;
  std::string buffer_;  // a line that needed characters dropped
};

// The line of `text` right behind `line`, with a CR LF between them.
bool FollowsAfterCrLf(std::string_view line, std::string_view next) {
  const char* end = line.data() + line.size();
  return next.data() == end + 2 && std::memcmp(end, "\r\n", 2) == 0;
}

bool IntLineAsWritten(std::string_view line, long value) {
  char buffer[24];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return line == std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer));
}

// A date line that a save writes again as it stands: the written form with
// a first digit that is not 0 and an exponent that the written form of the
// value it reads as has too.
bool DateLineAsSaved(std::string_view t) {
  if (t.size() != FILE_REAL_WIDTH || t[1] < '1' || t[1] > '9') return false;
  int exponent = 0;
  for (int i = 19; i < 23; ++i) exponent = exponent * 10 + (t[i] - '0');
  if (t[18] == '-') {
    return exponent >= 1 && exponent <= 5;
  }
  return exponent <= 32;
}

// One estimate's four lines, the next record being the estimate `number`. False
// when the file ends before its kind line: an estimate cut off by the end of
// the file is no estimate. The remark may be missing, as an empty last line
// is easily lost. With `asSaved` given, it becomes the estimate's text in
// the file when a save would write exactly that text again, else empty.
bool ReadObservation(StarLines& in, int32_t number, LoadResult& result, Observation& obs,
                     std::string_view* asSaved) {
  if (asSaved != nullptr) *asSaved = {};
  if (!in.Read()) return false;
  bool bad = false;
  bool unwritten = false;
  obs.jd = in.Real(bad, unwritten);
  if (unwritten) result.datesAsWritten = false;
  const std::string_view date = in.line();
  bool same = asSaved != nullptr && !unwritten && in.InPlace() && DateLineAsSaved(date);
  if (!in.Read()) return false;
  const std::string_view mag = in.line();
  obs.mag = TextToInt(mag);
  same = same && in.InPlace() && FollowsAfterCrLf(date, mag) && IntLineAsWritten(mag, obs.mag);
  if (!in.Read()) return false;
  const std::string_view kind = in.line();
  obs.kind = TextToInt(kind);
  same = same && in.InPlace() && FollowsAfterCrLf(mag, kind) && IntLineAsWritten(kind, obs.kind);
  const bool remarkRead = in.Read();
  const std::string_view remark = in.line();
  obs.remark.assign(remark.substr(0, REMARK_LENGTH));
  same = same && remarkRead && in.InPlace() && FollowsAfterCrLf(kind, remark) && remark.size() <= REMARK_LENGTH;
  if (same) *asSaved = std::string_view(date.data(), static_cast<std::size_t>(remark.data() + remark.size() - date.data()));
  if (bad) {
    BadNumbers& b = result.badNumbers;
    ++b.dates;
    if (b.firstRecords.size() < NAMED_BAD_DATES) b.firstRecords.push_back(number);
  }
  return true;
}

// The catalogue lines and the count of estimates that follow them; false
// when the file ends inside them.
bool ReadCatalogueLines(StarLines& in, LoadResult& result, StarRecord& record) {
  int headerLines = 0;
  auto next = [&]() -> StarLines& {
    if (in.Read()) ++headerLines;
    return in;
  };
  BadNumbers& bad = result.badNumbers;

  record.name = LeftPart(next().text(), STAR_NAME_LENGTH);
  record.orderCode = LeftPart(next().text(), ORDER_CODE_LENGTH);
  record.chart = LeftPart(next().text(), CHART_LENGTH);
  record.starType = LeftPart(next().text(), STAR_TYPE_LENGTH);
  record.period = next().Real(bad.period);
  record.maxDate = next().Real(bad.maxDate);
  record.maxMag = TextToInt(next().line());
  record.minMag = TextToInt(next().line());
  record.phaseMax = TextToInt(next().line());
  record.phaseDecline = TextToInt(next().line());
  record.phaseMin = TextToInt(next().line());
  record.phaseRise = TextToInt(next().line());
  record.spectralCode = TextToInt(next().line());
  record.distanceLy = next().Real(bad.distance);
  record.htmlFlag = TextToInt(next().line()) == 1;
  result.announced = FileTextToWideInt(next().line());
  return headerLines == HEADER_LINES;
}

}  // namespace

LoadResult ParseStarCatalogue(std::string_view data, StarRecord& record) {
  LoadResult result;
  result.found = true;
  StarLines in(data, result);
  result.headerCut = !ReadCatalogueLines(in, result, record);
  return result;
}

LoadResult ParseStarFile(std::string_view data, StarRecord& record, ObservationList& list) {
  return ParseStarFile(data, record, list, nullptr);
}

LoadResult ParseStarFile(std::string_view data, StarRecord& record, ObservationList& list,
                         std::vector<std::string_view>* textsAsSaved) {
  LoadResult result;
  result.found = true;
  StarLines in(data, result);
  const bool wholeHeader = ReadCatalogueLines(in, result, record);

  list.Clear();
  if (!wholeHeader) {
    // Cut inside the header (another program's crash, a transfer broken
    // off): what the file held beyond is unknown, so it is not overwritten.
    result.headerCut = true;
    result.incomplete = true;
    return result;
  }

  Observation obs;
  std::string_view asSaved;
  std::string_view* const wantedText = textsAsSaved != nullptr ? &asSaved : nullptr;
  if (textsAsSaved != nullptr) textsAsSaved->clear();
  auto take = [&] {
    list.Append(std::move(obs));
    if (textsAsSaved != nullptr) textsAsSaved->push_back(asSaved);
  };
  bool countRight = result.announced >= 0 && result.announced <= MAX_OBSERVATIONS;
  if (countRight) {
    // Only the estimates the file holds are read: a file cut short must not
    // gain estimates dated 0 that a save would write in.
    list.Reserve(static_cast<std::size_t>(result.announced));
    while (list.count() < result.announced && in.HasMoreContent()) {
      if (!ReadObservation(in, list.count() + 1, result, obs, wantedText)) break;
      take();
    }
    result.recordsMissing = list.count() < result.announced;
    // Estimates after the announced ones (a count edited by hand): a save
    // would drop them, so they are taken as below.
    countRight = !in.HasMoreContent();
  }
  if (!countRight) {
    // A count that cannot be right (a wrapped or damaged number): take the
    // estimates that are there rather than trust it.
    result.countOutOfRange = true;
    while (in.HasMoreContent()) {
      if (list.full()) {
        result.truncated = true;
        break;
      }
      if (!ReadObservation(in, list.count() + 1, result, obs, wantedText)) break;
      take();
    }
    result.incomplete = result.truncated;
  }
  result.loaded = list.count();
  return result;
}

std::string FormatStarFile(const StarRecord& record, const ObservationList& list) {
  return FormatStarFile(record, list, {});
}

std::string FormatStarFile(const StarRecord& record, const ObservationList& list,
                           std::span<const KeptRecord> kept) {
  std::string out;
  out.reserve(400 + static_cast<std::size_t>(list.count()) * 48);
  AppendTextLine(out, record.name);
  AppendTextLine(out, record.orderCode);
  AppendTextLine(out, record.chart);
  AppendTextLine(out, record.starType);
  AppendRealLine(out, record.period);
  AppendRealLine(out, record.maxDate);
  AppendIntLine(out, record.maxMag);
  AppendIntLine(out, record.minMag);
  AppendIntLine(out, record.phaseMax);
  AppendIntLine(out, record.phaseDecline);
  AppendIntLine(out, record.phaseMin);
  AppendIntLine(out, record.phaseRise);
  AppendIntLine(out, record.spectralCode);
  AppendRealLine(out, record.distanceLy);
  AppendIntLine(out, record.htmlFlag ? 1 : 0);
  AppendIntLine(out, list.count());
  // Kept records that stood one after another in the file are copied in one
  // piece.
  std::size_t next = 0;
  std::string_view run;
  auto copyRun = [&] {
    if (run.empty()) return;
    out.append(run);
    out.append("\r\n");
    run = {};
  };
  for (const Observation& obs : list) {
    if (next < kept.size() && kept[next].record == &obs) {
      const std::string_view text = kept[next++].text;
      if (!run.empty() && FollowsAfterCrLf(run, text)) {
        run = std::string_view(run.data(), run.size() + 2 + text.size());
      } else {
        copyRun();
        run = text;
      }
      continue;
    }
    copyRun();
    AppendRealLine(out, obs.jd);
    AppendIntLine(out, obs.mag);
    AppendIntLine(out, obs.kind);
    AppendTextLine(out, obs.remark);
  }
  copyRun();
  return out;
}

std::string StarFilePath(const StarDirectory& dir, const StarDirectoryEntry& entry) {
  const std::string& file = entry.fileName.empty() ? entry.name + ".STV" : entry.fileName;
  return platform::ResolveCase(dir.PathOf(file));
}

LoadResult LoadStarFile(const std::string& path, StarRecord& record, ObservationList& list) {
  std::string data;
  LoadResult result;
  if (!ReadStarDataFile(path, data, result)) return result;
  return ParseStarFile(data, record, list);
}

LoadResult LoadStarFile(const std::string& path, StarRecord& record, ObservationList& list,
                        StarFileText& text) {
  text.data.clear();
  text.recordsAsSaved.clear();
  LoadResult result;
  if (!ReadStarDataFile(path, text.data, result)) return result;
  return ParseStarFile(text.data, record, list, &text.recordsAsSaved);
}

LoadResult LoadStarCatalogue(const std::string& path, StarRecord& record) {
  std::string data;
  LoadResult result;
  if (!ReadStarDataFile(path, data, result)) return result;
  return ParseStarCatalogue(data, record);
}

LoadResult ReadStarFile() {
  const StarDirectory& dir = starDirectory;
  const StarDirectoryEntry* entry = dir.current;
  if (entry == nullptr || dir.IsNew(entry) || dir.IsSun(entry)) return LoadResult{};
  LoadResult result = LoadStarFile(StarFilePath(dir, *entry), currentStar.record, currentStar.observations);
  if (result.found || result.incomplete) currentStar.incompleteLoad = result.incomplete;
  return result;
}

SaveResult WriteStarFile() {
  StarDirectory& dir = starDirectory;
  SaveResult result;
  if (dir.current == nullptr || dir.IsNew(dir.current)) {
    if (newStarFileCommand != nullptr) newStarFileCommand();
    if (dir.current == nullptr || dir.IsNew(dir.current)) return result;
  }
  const bool sun = dir.IsSun(dir.current);
  const std::string path = sun ? SunFilePath(dir) : StarFilePath(dir, *dir.current);
  result.fileName = platform::BaseName(path);
  if (currentStar.incompleteLoad) {
    result.status = SaveStatus::Refused;
    return result;
  }
  const std::string data = sun ? FormatSunFile(currentStar.sun)
                               : FormatStarFile(currentStar.record, currentStar.observations);
  if (!platform::WriteFileAtomic(path, data)) {
    result.status = SaveStatus::Failed;
    return result;
  }
  currentStar.starChanged = false;
  result.status = SaveStatus::Saved;
  return result;
}

std::vector<std::string> SaveMessageLines(const SaveResult& result) {
  switch (result.status) {
    case SaveStatus::Failed:
      return {"Fehler beim Speichern: " + result.fileName};
    case SaveStatus::Refused:
      return {"Nicht gespeichert: " + result.fileName, "Die Datei wurde nicht vollständig"_cp,
              "geladen."};
    case SaveStatus::Saved:
    case SaveStatus::Cancelled:
      break;
  }
  return {};
}

}  // namespace brelkin
