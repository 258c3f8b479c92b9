#include "core/sunfile.h"

#include <algorithm>

#include "core/texts.h"
#include "core/textfile.h"
#include "platform/fs.h"
#include "core/relative_numbers.h"

namespace brelkin {

namespace {

constexpr std::size_t NAMED_BAD_DATES = 3;

}  // namespace

LoadResult ParseSunFile(std::string_view data, SunData& sun) {
  LoadResult result;
  result.found = true;
  sun = SunData{};

  TextReader in(data);
  std::string line;
  auto read = [&]() {
    if (in.ReadLine(line)) return true;
    result.shortFile = true;
    return false;
  };
  auto next = [&]() -> const std::string& {
    read();
    return line;
  };

  if (!read()) {
    // Not even the count: a file cut before its first line is not replaced.
    result.headerCut = true;
    result.incomplete = true;
    return result;
  }
  result.announced = FileTextToWideInt(line);
  if (result.announced < 0) {
    // The designations follow the records; without a count there is no
    // telling where they start.
    result.countOutOfRange = true;
    result.incomplete = in.HasMoreContent();
    return result;
  }
  const int64_t kept = std::min<int64_t>(result.announced, MAX_OBSERVATIONS);
  if (kept < result.announced) {
    result.countOutOfRange = true;
    result.truncated = true;
    result.incomplete = true;
  }
  sun.records.reserve(static_cast<std::size_t>(kept));
  // Only whole records are counts: a file cut short must not gain records
  // dated 0 that a save would write in.
  while (static_cast<int64_t>(sun.records.size()) < kept && in.HasMoreContent()) {
    SunspotRecord r;
    bool bad = false;
    if (!read()) break;
    bad = FileTextIsNoNumber(line);
    r.jd = FileTextToReal(line);
    if (!read()) break;
    r.groups = TextToInt(line);
    if (!read()) break;
    r.spots = TextToInt(line);
    if (!read()) break;
    r.instrument = TextToInt(line);
    sun.records.push_back(r);
    if (bad) {
      BadNumbers& b = result.badNumbers;
      ++b.dates;
      if (b.firstRecords.size() < NAMED_BAD_DATES) b.firstRecords.push_back(sun.recordCount());
    }
  }
  result.recordsMissing = !result.truncated && static_cast<int64_t>(sun.records.size()) < kept;
  for (int64_t i = kept * 4; i < result.announced * 4 && !in.AtEnd(); ++i) next();
  result.loaded = sun.recordCount();

  const int64_t designations = FileTextToWideInt(next());
  if (designations < 0) {
    result.countOutOfRange = true;
    result.incomplete = result.incomplete || in.HasMoreContent();
    return result;
  }
  const int64_t inTable = std::min<int64_t>(designations, MAX_INSTRUMENTS);
  for (int64_t i = 1; i <= inTable; ++i) {
    sun.instruments[static_cast<std::size_t>(i)] = LeftPart(next(), INSTRUMENT_LENGTH);
  }
  sun.instrumentCount = static_cast<int16_t>(inTable);
  for (int64_t i = inTable; i < designations && in.ReadLine(line); ++i) {
    sun.surplusInstruments.push_back(LeftPart(line, INSTRUMENT_LENGTH));
  }
  // Lines after the designations: the counts do not fit the file (one edited
  // by hand), records were read as designations, and writing it back would
  // lose the rest.
  if (in.HasMoreContent()) {
    result.countOutOfRange = true;
    result.incomplete = true;
  }
  return result;
}

std::string FormatSunFile(const SunData& sun) {
  std::string out;
  out.reserve(64 + sun.records.size() * 40);
  AppendIntLine(out, sun.recordCount());
  for (const SunspotRecord& r : sun.records) {
    AppendRealLine(out, r.jd);
    AppendIntLine(out, r.groups);
    AppendIntLine(out, r.spots);
    AppendIntLine(out, r.instrument);
  }
  const int count = std::clamp<int>(sun.instrumentCount, 0, MAX_INSTRUMENTS);
  AppendIntLine(out, count + static_cast<long>(sun.surplusInstruments.size()));
  for (int i = 1; i <= count; ++i) AppendTextLine(out, sun.instruments[static_cast<std::size_t>(i)]);
  for (const std::string& name : sun.surplusInstruments) AppendTextLine(out, name);
  return out;
}

std::string SunFilePath(const StarDirectory& dir) { return platform::ResolveCase(dir.PathOf("SONNE.STV")); }

LoadResult ReadSunFile() {
  const std::string path = SunFilePath(starDirectory);
  std::string data;
  LoadResult result;
  if (!ReadStarDataFile(path, data, result)) {
    if (result.incomplete) currentStar.incompleteLoad = true;
    return result;
  }
  result = ParseSunFile(data, currentStar.sun);
  currentStar.incompleteLoad = result.incomplete;
  RecomputeRelativeNumbers();
  return result;
}

}  // namespace brelkin
