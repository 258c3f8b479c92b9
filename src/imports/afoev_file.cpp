#include "imports/afoev_file.h"

#include <string>

#include "core/textfile.h"
#include "core/texts.h"

namespace brelkin {
namespace {

// Columns (1-based) of the fields looked at; the rest of a line is not read.
constexpr std::size_t DATE_FIRST = 4, DATE_LAST = 11;
constexpr std::size_t FLAG_COLUMN = 13;
constexpr std::size_t MAG_FIRST = 14, MAG_LAST = 16;

// Columns from..to, blank beyond the end of a short line.
std::string Columns(std::string_view line, std::size_t from, std::size_t to) {
  std::string part(to - from + 1, ' ');
  for (std::size_t col = from; col <= to && col <= line.size(); ++col) part[col - from] = line[col - 1];
  return part;
}

int32_t FreeBytes(const ObservationList& list) {
  return HEAP_BUDGET - OBSERVATION_BYTES * int32_t{list.count()};
}

int16_t Wrapped(int32_t value) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value))); }

}  // namespace

std::optional<AfoevEstimate> ParseAfoevLine(std::string_view line) {
  if (Columns(line, FLAG_COLUMN, FLAG_COLUMN) != " ") return std::nullopt;
  AfoevEstimate estimate;
  estimate.tenths = TextToInt(Columns(line, MAG_FIRST, MAG_LAST));
  if (estimate.tenths == 0) return std::nullopt;
  estimate.date = TextToReal(Columns(line, DATE_FIRST, DATE_LAST));
  // A line without a date (a heading, a damaged line) would otherwise become
  // an estimate of the year 1858.
  if (!(estimate.date > 0)) return std::nullopt;
  return estimate;
}

AfoevReadResult ReadAfoevData(std::string_view data, const AfoevReadOptions& options, ObservationList& list) {
  AfoevReadResult result;
  list.Clear();
  TextReader file(data);
  std::string_view line;
  for (int32_t skip = options.skipLines; !file.AtEnd() && skip > 0; --skip) file.NextRawLine(line);

  const long double window = options.window > 0 ? options.window : 0;
  int32_t n = 0;
  int32_t sum = 0;
  long double dayStart = 0;
  // The group's estimate is the last one appended; it takes the interval's
  // start and the mean when the group is closed.
  auto closeGroup = [&] {
    if (n > 0 && !list.empty()) {
      Observation* last = list.At(list.count());
      last->jd = dayStart + AFOEV_JD_BASE;
      last->mag = Wrapped(sum / n * 10);
    }
    n = 0;
    sum = 0;
    dayStart = 0;
  };

  for (int32_t remaining = options.lineLimit; !file.AtEnd() && remaining > 0; --remaining) {
    if (FreeBytes(list) <= AFOEV_MEMORY_RESERVE) {
      result.memoryFull = true;
      break;
    }
    file.NextRawLine(line);
    ++result.linesRead;
    const std::optional<AfoevEstimate> estimate = ParseAfoevLine(line);
    if (!estimate) continue;
    const long double v = estimate->date;
    const int16_t m = estimate->tenths;

    // Only a line of the open group's own interval joins it; one that lies
    // in another interval (a file not in date order) starts a new estimate
    // rather than moving its brightness to a different date.
    if (n > 0 && v >= dayStart && v < dayStart + window) {
      ++n;
      sum += m;
      continue;
    }
    closeGroup();
    Observation obs;
    obs.jd = v + AFOEV_JD_BASE;
    obs.mag = Wrapped(int32_t{m} * 10);
    obs.kind = KIND_UNKNOWN;
    if (!list.Append(obs)) {
      result.memoryFull = true;
      break;
    }
    if (window > 0) {
      sum = m;
      n = 1;
      dayStart = Int(v / window) * window;
    }
  }
  closeGroup();
  return result;
}

}  // namespace brelkin
