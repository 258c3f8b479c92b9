// The star file reader over arbitrary bytes: no crash, no undefined
// behaviour, the field limits hold, and what it reads is written back in a
// form that reads back to the same file (a load and save cycle is stable).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/starfile.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace brelkin;
  using fuzz::Check;
  const std::string_view text = fuzz::InputText(data, size);

  StarRecord record;
  ObservationList list;
  const LoadResult result = ParseStarFile(text, record, list);
  Check(result.loaded == list.count());
  Check(list.count() <= MAX_OBSERVATIONS);
  Check(record.name.size() <= STAR_NAME_LENGTH && record.orderCode.size() <= ORDER_CODE_LENGTH);
  Check(record.chart.size() <= CHART_LENGTH && record.starType.size() <= STAR_TYPE_LENGTH);
  for (const Observation& o : list) Check(o.remark.size() <= REMARK_LENGTH);
  Check(!result.truncated || result.incomplete);

  const std::string written = FormatStarFile(record, list);
  StarRecord again;
  ObservationList againList;
  const LoadResult reread = ParseStarFile(written, again, againList);
  Check(!reread.NeedsWarning() && !reread.shortFile);
  Check(againList.count() == list.count());
  Check(FormatStarFile(again, againList) == written);
  return 0;
}
