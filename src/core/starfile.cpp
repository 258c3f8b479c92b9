#include "core/starfile.h"

#include "platform/cp437.h"
#include "core/texts.h"
#include "platform/fs.h"

namespace brelkin {
namespace {

// Reads the next line into `line`; a line past the end of the file reads as
// empty and marks the file as short.
const std::string& NextLine(TextReader& in, std::string& line, LoadResult& result) {
  if (!in.ReadLine(line)) result.shortFile = true;
  return line;
}

// One estimate's four lines. False when all four were empty.
bool ReadObservation(TextReader& in, std::string& line, LoadResult& result, Observation& obs) {
  bool any = false;
  obs.jd = FileTextToReal(NextLine(in, line, result));
  any |= !line.empty();
  obs.mag = TextToInt(NextLine(in, line, result));
  any |= !line.empty();
  obs.kind = TextToInt(NextLine(in, line, result));
  any |= !line.empty();
  obs.remark = LeftPart(NextLine(in, line, result), REMARK_LENGTH);
  any |= !line.empty();
  return any;
}


}  // namespace

LoadResult ParseStarFile(std::string_view data, StarRecord& record, ObservationList& list) {
  LoadResult result;
  result.found = true;
  TextReader in(data);
  std::string line;
  auto next = [&]() -> const std::string& { return NextLine(in, line, result); };

  record.name = LeftPart(next(), STAR_NAME_LENGTH);
  record.orderCode = LeftPart(next(), ORDER_CODE_LENGTH);
  record.chart = LeftPart(next(), CHART_LENGTH);
  record.starType = LeftPart(next(), STAR_TYPE_LENGTH);
  record.period = FileTextToReal(next());
  record.maxDate = FileTextToReal(next());
  record.maxMag = TextToInt(next());
  record.minMag = TextToInt(next());
  record.phaseMax = TextToInt(next());
  record.phaseDecline = TextToInt(next());
  record.phaseMin = TextToInt(next());
  record.phaseRise = TextToInt(next());
  record.spectralCode = TextToInt(next());
  record.distanceLy = FileTextToReal(next());
  record.htmlFlag = TextToInt(next()) == 1;
  result.announced = FileTextToWideInt(next());

  list.Clear();
  Observation obs;
  bool countRight = result.announced >= 0 && result.announced <= MAX_OBSERVATIONS;
  if (countRight) {
    // A file shorter than announced still yields `count` estimates: the
    // missing ones read as empty lines (date 0, brightness 0).
    list.Reserve(static_cast<std::size_t>(result.announced));
    for (int64_t i = 0; i < result.announced; ++i) {
      ReadObservation(in, line, result, obs);
      list.Append(std::move(obs));
    }
    // Estimates after the announced ones (a count edited by hand): a save
    // would drop them, so they are taken as below.
    countRight = !in.HasMoreContent();
  }
  if (!countRight) {
    // A count that cannot be right (a wrapped or damaged number): take the
    // estimates that are there rather than trust it.
    result.countOutOfRange = true;
    while (!in.AtEnd()) {
      if (list.full()) {
        result.truncated = in.HasMoreContent();
        break;
      }
      const bool any = ReadObservation(in, line, result, obs);
      if (!any && in.AtEnd()) break;  // blank lines at the end of the file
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
  if (!platform::ReadWholeFile(path, data)) return UnreadFileResult(path);
  return ParseStarFile(data, record, list);
}

LoadResult ReadStarFile() {
  const StarDirectory& dir = starDirectory;
  const StarDirectoryEntry* entry = dir.current;
  if (entry == nullptr || dir.IsNew(entry) || dir.IsSun(entry)) return LoadResult{};
  LoadResult result = LoadStarFile(StarFilePath(dir, *entry), currentStar.record, currentStar.observations);
  if (result.found || result.unreadable) currentStar.incompleteLoad = result.incomplete;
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
