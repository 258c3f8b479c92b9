#include "core/starfile.h"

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
    if (in_.ReadLine(line_)) return true;
    result_.shortFile = true;
    return false;
  }
  const std::string& line() const { return line_; }
  bool HasMoreContent() const { return in_.HasMoreContent(); }

  // The line's real, with a value that is no number noted in `bad`.
  long double Real(bool& bad) const {
    bad = bad || FileTextIsNoNumber(line_);
    return FileTextToReal(line_);
  }

 private:
  TextReader in_;
  LoadResult& result_;
  std::string line_;
};

// One estimate's four lines, the next record being the estimate `number`. False
// when the file ends before its kind line: an estimate cut off by the end of
// the file is no estimate. The remark may be missing, as an empty last line
// is easily lost.
bool ReadObservation(StarLines& in, int32_t number, LoadResult& result, Observation& obs) {
  if (!in.Read()) return false;
  bool bad = false;
  obs.jd = in.Real(bad);
  if (!in.Read()) return false;
  obs.mag = TextToInt(in.line());
  if (!in.Read()) return false;
  obs.kind = TextToInt(in.line());
  in.Read();
  obs.remark = LeftPart(in.line(), REMARK_LENGTH);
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

  record.name = LeftPart(next().line(), STAR_NAME_LENGTH);
  record.orderCode = LeftPart(next().line(), ORDER_CODE_LENGTH);
  record.chart = LeftPart(next().line(), CHART_LENGTH);
  record.starType = LeftPart(next().line(), STAR_TYPE_LENGTH);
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
  bool countRight = result.announced >= 0 && result.announced <= MAX_OBSERVATIONS;
  if (countRight) {
    // Only the estimates the file holds are read: a file cut short must not
    // gain estimates dated 0 that a save would write in.
    list.Reserve(static_cast<std::size_t>(result.announced));
    while (list.count() < result.announced && in.HasMoreContent()) {
      if (!ReadObservation(in, list.count() + 1, result, obs)) break;
      list.Append(std::move(obs));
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
      if (!ReadObservation(in, list.count() + 1, result, obs)) break;
      list.Append(std::move(obs));
    }
    result.incomplete = result.truncated;
  }
  result.loaded = list.count();
  return result;
}

std::string FormatStarFile(const StarRecord& record, const ObservationList& list) {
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
  for (const Observation& obs : list) {
    AppendRealLine(out, obs.jd);
    AppendIntLine(out, obs.mag);
    AppendIntLine(out, obs.kind);
    AppendTextLine(out, obs.remark);
  }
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
