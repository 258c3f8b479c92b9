// The VSNET import done the slow, literal way, for comparison with the
// indexed one: every line is tried against every star file in directory
// order, and each line that finds its star makes that star current, loads
// its file, inserts the estimate and writes the file back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/config.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "imports/vsnet_index.h"

namespace brelkin::test {

// The star of a normalised line, found by trying every star file entry of
// `dir` in turn.
VsnetStarIndex::Found FindVsnetStarLinear(const StarDirectory& dir, const std::string& line,
                                          const std::string& today, Observation& obs);

struct VsnetReferenceOutcome {
  int64_t linesRead = 0;
  int64_t estimatesTaken = 0;
};

// Imports `data` into the star files of the program's directory
// (`starDirectory`, with its folder), through the current star, and loads
// the entry that was current again at the end.
VsnetReferenceOutcome ImportVsnetReference(std::string_view data, const std::vector<AliasEntry>& aliases,
                                           long double window, const std::string& today);

}  // namespace brelkin::test
