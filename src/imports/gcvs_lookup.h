// The catalogue lookup: finds a star in the GCVS catalogue file
// (observerConfig.gcvsPath) by its 8-character key and copies the catalogue
// data into the current star; and the menu command "GCVS-Daten" that asks for
// the star's name on the data sheet and looks it up with a progress display.
#pragma once

#include <functional>
#include <istream>
#include <string>

namespace brelkin {

struct GcvsSearchResult {
  bool found = false;
  std::string line;   // the matching catalogue line when found
  int linesRead = 0;  // how far the search went
};

// Reads catalogue lines (of either layout) until one holds `key`, the file
// ends, or the lines have passed the key's constellation letter. `progress` (may be
// empty) is told each constellation as the search enters it.
GcvsSearchResult GcvsSearch(std::istream& catalogue, const std::string& key,
                            const std::function<void(const std::string&)>& progress);

// Searches the configured catalogue. When the key is found, the current
// star's catalogue fields are filled and starChanged is set; otherwise (also
// when the file cannot be opened) nothing changes. With showProgress the
// constellation being searched is shown at column 7, row 21.
void GcvsLookup(const std::string& key, bool showProgress);

// "GCVS-Daten": asks "Sternname (z.B. R And): " below the sheet, makes the
// typed text the star's name and looks it up. Does nothing without a
// configured catalogue, for the sun, or when nothing is typed.
void GcvsCommand();

}  // namespace brelkin
