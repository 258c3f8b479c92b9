// The sun file SONNE.STV: the number of sunspot records, four lines per
// record (date, groups, spots, instrument), the number of instrument
// designations and the designations.
#pragma once

#include <string>
#include <string_view>

#include "core/loadresult.h"
#include "core/stardata.h"
#include "core/stardirectory.h"

namespace brelkin {

// Parses the sun file's contents into `sun` (replacing it). A record count
// above 32767 keeps the first 32767 records; a negative one cannot be
// trusted to find the designations and loads nothing. Designations past the
// ninth are kept in surplusInstruments. Relative numbers are not derived.
LoadResult ParseSunFile(std::string_view data, SunData& sun);

std::string FormatSunFile(const SunData& sun);

// SONNE.STV in the directory's folder, in whatever case it exists.
std::string SunFilePath(const StarDirectory& dir);

// Reads the sun file into the current star's SunData and derives the
// relative numbers; nothing happens when there is no sun file.
LoadResult ReadSunFile();

}  // namespace brelkin
