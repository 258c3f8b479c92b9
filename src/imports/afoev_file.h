// AFOEV data files as the new-file command imports them: one estimate a line,
// the date (Julian Day minus 2400000) in columns 4-11, column 13 blank, the
// brightness in tenths of a magnitude in columns 14-16. Lines end with CR,
// LF or CR LF, as every text file the program reads (core/textfile.h). Lines
// that do not fit are skipped. Estimates can be gathered into means over
// intervals of a given number of days.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/stardata.h"

namespace brelkin {

// The AFOEV dates count from this Julian Day.
constexpr long double AFOEV_JD_BASE = 2400000.0L;
// Reading stops when the free memory would fall to this.
constexpr int32_t AFOEV_MEMORY_RESERVE = 25000;

struct AfoevEstimate {
  long double date = 0;  // Julian Day minus AFOEV_JD_BASE
  int16_t tenths = 0;    // brightness in tenths of a magnitude
};

// One line's estimate, or nothing when the line is to be skipped: column 13
// not blank (a fainter-than mark), no brightness in columns 14-16, or no date
// after the base Julian Day in columns 4-11.
std::optional<AfoevEstimate> ParseAfoevLine(std::string_view line);

struct AfoevReadOptions {
  int32_t skipLines = 0;       // lines skipped at the start ("Startzeile")
  int32_t lineLimit = 100000;  // lines read after those ("Endzeile")
  long double window = 0;      // days of a daily-mean interval; 0 = none ("Tagesmittel")
};

struct AfoevReadResult {
  int linesRead = 0;        // after the skipped ones, accepted or not
  bool memoryFull = false;  // stopped early: the free memory reached the reserve
};

// Replaces the estimates of `list` by those of `data`, in file order. With a
// window w > 0 the accepted lines that follow each other within one interval
// [k*w, (k+1)*w) become one estimate dated at the interval's start with the
// mean brightness (sum of tenths div count, times 10). `list` is charged
// against the heap budget like the current star's list.
AfoevReadResult ReadAfoevData(std::string_view data, const AfoevReadOptions& options, ObservationList& list);

}  // namespace brelkin
