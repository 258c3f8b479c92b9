// AFOEV data files: the line reader and the import with its start line, end
// line and daily-mean window taken from the first bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "core/stardata.h"
#include "imports/afoev_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brelkin;
  if (size < 4) return 0;
  AfoevReadOptions options;
  options.skipLines = data[0] % 8;
  options.lineLimit = data[1] == 0xFF ? 100000 : data[1];
  // Windows from none over fractions of a day to a year, and negative ones.
  const int8_t w = static_cast<int8_t>(data[2]);
  options.window = w == 0 ? 0 : (w > 0 ? 400.0L / w : static_cast<long double>(w));
  const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);

  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t lf = text.find('\n', start);
    const std::string_view line = text.substr(start, lf == std::string_view::npos ? text.size() - start : lf - start);
    if (const auto e = ParseAfoevLine(line)) {
      if (e->tenths == 0 || !(e->date > 0)) __builtin_trap();
    }
    if (lf == std::string_view::npos) break;
    start = lf + 1;
  }

  ObservationList list;
  const AfoevReadResult r = ReadAfoevData(text, options, list);
  if (r.linesRead > options.lineLimit) __builtin_trap();
  if (list.count() > r.linesRead) __builtin_trap();
  for (const Observation& o : list) {
    // A group dated at the start of its interval may sit on the base day itself.
    if (!(o.jd >= AFOEV_JD_BASE) || o.mag < -990 || o.mag > 9990) __builtin_trap();
    if (o.kind != KIND_UNKNOWN || !o.remark.empty()) __builtin_trap();
  }
  return 0;
}
