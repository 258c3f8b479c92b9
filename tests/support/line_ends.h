// A text with its line ends replaced, for the tests of files that old
// editors and transfers leave with CR-only, LF-only or doubled line ends.
#pragma once

#include <string>
#include <string_view>

namespace brelkin::test {

// `text` with every LF replaced by `eol` and every CR dropped.
inline std::string WithLineEnds(std::string_view text, std::string_view eol) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    if (c == '\n') {
      out += eol;
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

}  // namespace brelkin::test
