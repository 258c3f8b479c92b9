// "HTML erzeugen": asks for the window of the coming maxima, the weeks of
// the statistics and the limiting magnitude, then writes vs_lp.html and
// vs_lp.txt into the data directory, framed by head.html (required) and
// tail.html (optional) from the same directory.
#pragma once

namespace brelkin {

inline constexpr const char* HTML_PAGE_FILE = "vs_lp.html";
inline constexpr const char* HTML_TEXT_FILE = "vs_lp.txt";
inline constexpr const char* HTML_HEAD_FILE = "head.html";
inline constexpr const char* HTML_TAIL_FILE = "tail.html";

void WriteHtmlPage();

}  // namespace brelkin
