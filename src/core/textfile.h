// Text files as the program reads them: read whole, then taken apart line by
// line. CR, LF and CR LF each end a line, whatever editor or transfer made the
// file (a run of CRs before an LF, left by a double conversion, is one line
// end too). Blank lines and a DOS end-of-file mark (1Ah) after the last text
// are not content. Star and sun files are written as lines ended by CR LF,
// with integers in plain decimal and reals in the fixed 23-character
// scientific form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brelkin {

constexpr int MAX_LINE_LENGTH = 255;
constexpr int FILE_REAL_WIDTH = 23;

// A text file's contents and a read position. The data must outlive it. A
// 1Ah followed by nothing but blanks, line ends and further 1Ah is the end of
// the data; a 1Ah before text is an ordinary control character.
class TextReader {
 public:
  explicit TextReader(std::string_view data);

  bool AtEnd() const { return pos_ >= data_.size(); }

  // The next line as it stands, without its line end (every other byte
  // kept, no length limit). False at the end of the data.
  bool NextRawLine(std::string_view& line);

  // The next line into `line`: every character below code 32 (tab, ...)
  // dropped, then cut to 255 characters (the rest of a longer line is
  // skipped). At the end of the data `line` is empty and the result false.
  bool ReadLine(std::string& line);
  // The same line as a view: into the data when nothing is dropped or cut
  // (the common case, no copy), else into `buffer`.
  bool ReadLine(std::string_view& line, std::string& buffer);

  // True when a line with some text (more than blanks and control
  // characters) still follows.
  bool HasMoreContent() const { return pos_ < contentEnd_; }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
  std::size_t contentEnd_ = 0;  // just behind the last byte of text
  // The CRs before this position belong to a run that no LF follows: each
  // of them ends a line.
  std::size_t loneCrEnd_ = 0;
  bool lastHasControls_ = false;  // the last raw line holds a control character
};

// The next line, empty at the end of the file.
std::string ReadFileLine(TextReader& file);

// ' 2.45066435400000E+0006', '-1.25000000000000E+0001': sign blank or "-",
// 15 significant digits, a four-digit exponent. A value that is not a
// number (infinite or NaN) is written as 0.
std::string RealFileText(long double x);

// The value of a real line. The form RealFileText writes is read directly;
// anything else goes through TextToReal. Both give the same value.
long double FileTextToReal(std::string_view text);
// The same, saying whether the line stood in the written form: such a value
// comes back unchanged when it is saved and read again.
long double FileTextToReal(std::string_view text, bool& asWritten);

// True when a line holds text that reads as 0 only because it is no number
// ("NaN", "abc") or lies beyond the range of a real (" 9.99999999999999E+9999").
// A blank line is a missing value, not a wrong one: false.
bool FileTextIsNoNumber(std::string_view text);

// A line's integer without the 16-bit wrap of TextToInt (blanks, sign,
// digits; saturating), so that a count beyond 32767 is seen as such.
int64_t FileTextToWideInt(std::string_view text);

// Writers: append one line and its CR LF. Text lines lose their control
// characters, which a reader would drop anyway: an LF inside a field would
// otherwise shift every following line of the layout.
void AppendTextLine(std::string& out, std::string_view text);
void AppendIntLine(std::string& out, long value);
void AppendRealLine(std::string& out, long double value);

}  // namespace brelkin
