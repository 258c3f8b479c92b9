// Text files as the star files hold them: read whole, then taken apart line
// by line (lines end at LF, control characters dropped, at most 255
// characters kept); written as lines ended by CR LF, with integers in plain
// decimal and reals in the fixed 23-character scientific form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brelkin {

constexpr int MAX_LINE_LENGTH = 255;
constexpr int FILE_REAL_WIDTH = 23;

// A text file's contents and a read position. The data must outlive it.
class TextReader {
 public:
  explicit TextReader(std::string_view data) : data_(data) {}

  bool AtEnd() const { return pos_ >= data_.size(); }

  // The next line into `line`: every character below code 32 (CR, tab, ...)
  // dropped, then cut to 255 characters (the rest of a longer line is
  // skipped). At the end of the data `line` is empty and the result false.
  bool ReadLine(std::string& line);

  // True when a line with some text still follows.
  bool HasMoreContent() const;

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
};

// The next line, empty at the end of the file.
std::string ReadFileLine(TextReader& file);

// ' 2.45066435400000E+0006', '-1.25000000000000E+0001': sign blank or "-",
// 15 significant digits, a four-digit exponent. A value that is not a
// number (infinite or NaN) is written as 0.
std::string RealFileText(long double x);

// The value of a real line. The form RealFileText writes is read directly;
// anything else goes through TextToReal. Both give the same value.
long double FileTextToReal(const std::string& text);

// A line's integer without the 16-bit wrap of TextToInt (blanks, sign,
// digits; saturating), so that a count beyond 32767 is seen as such.
int64_t FileTextToWideInt(const std::string& text);

// Writers: append one line and its CR LF. Text lines lose their control
// characters, which a reader would drop anyway: an LF inside a field would
// otherwise shift every following line of the layout.
void AppendTextLine(std::string& out, std::string_view text);
void AppendIntLine(std::string& out, long value);
void AppendRealLine(std::string& out, long double value);

}  // namespace brelkin
