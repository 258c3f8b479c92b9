// The GCVS catalogue file as the lookup reads it: one star a line in fixed
// columns, in the old layout or in that of GCVS 5.1 (gcvs_layout.h), lines
// ordered so that the first letter of the constellation never decreases.
// Offers the line reader, the 8-character search keys built from a typed
// star name or a star file name, the tests of the search loop (for a line of
// either layout) and the rules that turn a catalogue line into a star's
// catalogue data. Columns are 1-based; a line shorter than a column reads
// blanks there.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>

#include "core/stardata.h"

namespace brelkin {

// Characters of a catalogue line that are kept; the rest of a longer line is
// skipped.
constexpr int GCVS_LINE_LENGTH = 180;
// Designation (5, blank-padded) and constellation (3): the search key.
constexpr int GCVS_KEY_LENGTH = 8;

// Reads catalogue lines from a stream, a block at a time: CR, LF and CR LF
// each end a line (CRs before an LF are one line end), at most
// GCVS_LINE_LENGTH characters kept. Any other byte is taken as it is; a line
// without a line end at the end of the file still counts. Blank lines and a
// DOS end-of-file mark (1Ah) behind the last text are not lines.
class GcvsLineReader {
 public:
  explicit GcvsLineReader(std::istream& in) : in_(in) {}
  // False (and `line` empty) when the file is at its end.
  bool Next(std::string& line);
  // The same line as a view into the reader's buffer, valid until the next
  // call: the search looks at every line and keeps only the one it wants.
  bool Next(std::string_view& line);

 private:
  // Reads the next block behind the bytes held, moving those to the front
  // of the buffer first. False at the end of the stream.
  bool Fill();
  // True when a byte other than blanks, line ends and control characters
  // lies at or after pos_ + offset, reading on as far as needed.
  bool TextFrom(std::size_t offset);

  std::istream& in_;
  std::string buf_;
  std::size_t pos_ = 0;  // start of the next line in buf_
  std::size_t end_ = 0;  // end of the bytes held
  bool atEof_ = false;
  // Positions in buf_: a byte of text known to lie ahead (npos: none known),
  // and the end of a run of CRs that no LF follows (each ends a line).
  std::size_t textAt_ = std::string::npos;
  std::size_t loneCrEnd_ = 0;
  std::string head_;  // the kept head of a line too long to hold whole
};

// Columns from..to of a line, blank-padded where the line is shorter.
std::string GcvsColumns(std::string_view line, int from, int to);
// True when columns from..to of the line, blank-padded, equal `text`
// (whose length is that of the range); no string is built.
bool GcvsColumnsEqual(std::string_view line, int from, int to, std::string_view text);

// The line's designation and constellation in the form of a key: columns
// 8-15 of an old line; of a GCVS 5.1 line the same form built from its
// designation (Gcvs5LineKey).
std::string GcvsLineKey(std::string_view line);
// The constellation in capitals: columns 13-15 of an old line.
std::string GcvsConstellation(std::string_view line);
// The same comparisons without building the texts where they can be
// avoided: the line holds `key`, or lies in `constellation`.
bool GcvsLineHasKey(std::string_view line, std::string_view key);
bool GcvsLineInConstellation(std::string_view line, std::string_view constellation);
// True when the line lies past the constellations that can hold `key`: the
// first letter of its constellation (column 13 of an old line) is greater
// (by code) than the key's.
bool GcvsSearchPassed(std::string_view line, std::string_view key);

// The key of a typed star name ("R And", "V335 Cyg", "V1500 Cyg"): upper-cased
// designation padded to 5 characters, then the 3 characters after the first
// blank. Numbered stars V1 to V999 have their number right-aligned behind the
// "V" ("V 335CYG", "V  12CYG"), as the catalogue writes them. A name without
// a blank, or with a designation longer than 5, gives a key that is not 8
// characters long and so matches no line.
std::string GcvsKeyFromName(const std::string& typedName);

// The key of a star file name, constellation first ("CYGRS" gives
// "RS   CYG", "CYGV335" gives "V 335CYG", "CYGV1500" gives "V1500CYG").
std::string GcvsKeyFromFileName(const std::string& fileName);

// Copies the catalogue data of a line of either layout into `star`: type,
// position code, period (negative for nova-like types without a period),
// epoch of maximum (the default epoch when the line has none), brightness at
// maximum and minimum in rounded hundredths (a minimum given as an amplitude
// added to the maximum), spectral class and the phases from the rise or
// eclipse duration. Name, chart, distance, web flag and estimates stay.
void FillFromGcvsLine(const std::string& line, StarRecord& star);

}  // namespace brelkin
