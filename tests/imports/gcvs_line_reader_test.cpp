// The catalogue's line reader reads the file in blocks; its lines must be
// those of the program's other text files whatever falls on a block's edge:
// CR, LF, CR LF and CRs before an LF each one line end, blank lines and an
// end-of-file mark behind the last text no lines, a long line cut to the
// kept length.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/textfile.h"
#include "imports/gcvs_catalogue.h"

namespace brelkin {
namespace {

std::vector<std::string> ReadAll(const std::string& data) {
  std::istringstream in(data);
  GcvsLineReader reader(in);
  std::vector<std::string> lines;
  std::string line;
  while (reader.Next(line)) lines.push_back(line);
  EXPECT_FALSE(reader.Next(line));
  EXPECT_EQ(line, "");
  return lines;
}

// The lines the program's text reader finds up to the last text, cut to the
// catalogue's kept length.
std::vector<std::string> Expected(const std::string& data) {
  TextReader reader(data);
  std::vector<std::string> lines;
  std::string_view raw;
  while (reader.HasMoreContent() && reader.NextRawLine(raw)) {
    lines.emplace_back(raw.substr(0, GCVS_LINE_LENGTH));
  }
  return lines;
}

TEST(GcvsLineReaderEnds, EveryLineEndAndNothingBehindTheText) {
  struct Case {
    const char* name;
    std::string data;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"CR alone", "a\rb\r", {"a", "b"}},
      {"CRs before an LF", "a\r\r\nb", {"a", "b"}},
      {"CRs without an LF", "a\r\rb", {"a", "", "b"}},
      {"mixed", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
      {"blank lines between", "a\n\n  \nb\n", {"a", "", "  ", "b"}},
      {"blank lines at the end", "a\n\n   \r\n\n", {"a"}},
      {"mark after the last line", "a\r\nb\r\n\x1A", {"a", "b"}},
      {"mark and blanks after it", "a\r\n\x1A  \r\n\x1A", {"a"}},
      {"mark right behind the text", "a\r\nb\x1A", {"a", "b"}},
      {"mark behind blanks of the text", "a\r\nb  \x1A\r\n", {"a", "b  "}},
      {"mark before text is a byte", "a\x1A\nb", {"a\x1A", "b"}},
      {"blank line before a mark", "a\n \n\x1A", {"a"}},
      {"only blanks", "  \r\n\r\n", {}},
      {"empty", "", {}},
      {"trailing blanks of the last line kept", "a  ", {"a  "}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAll(c.data), c.lines) << c.name;
    EXPECT_EQ(Expected(c.data), c.lines) << c.name << " (the text reader)";
  }
}

// Random files of a few hundred kilobytes, built from the bytes that matter
// to the line splitting, so that every kind of line end, long lines and
// runs of CRs fall on the edges of the blocks.
TEST(GcvsLineReaderEnds, SameLinesAsTheTextReaderAcrossBlocks) {
  std::mt19937 rng(1997);
  const char alphabet[] = {'a', 'Z', ' ', ' ', '\r', '\n', '\n', '\x1A', '\0', '\xff'};
  for (int round = 0; round < 12; ++round) {
    std::string data;
    const std::size_t size = 100000 + rng() % 200000;
    while (data.size() < size) {
      const unsigned pick = rng() % 100;
      if (pick < 3) {
        data.append(200 + rng() % 800, 'x');  // a line longer than kept
      } else if (pick < 6) {
        data.append(1 + rng() % 40, '\r');
      } else if (pick < 50) {
        data.append(std::string(60 + rng() % 120, 'c') + "\r\n");  // catalogue-like lines
      } else {
        data.push_back(alphabet[rng() % sizeof alphabet]);
      }
    }
    if (round % 3 == 0) data += "\r\n  \r\n\x1A";
    if (round % 3 == 1) data += "\x1A   ";
    const std::vector<std::string> got = ReadAll(data);
    const std::vector<std::string> want = Expected(data);
    std::size_t same = 0;
    while (same < got.size() && same < want.size() && got[same] == want[same]) ++same;
    EXPECT_TRUE(same == got.size() && same == want.size())
        << "round " << round << ": " << got.size() << " lines instead of " << want.size() << ", first difference at line "
        << same << ": \"" << (same < got.size() ? got[same] : "(none)") << "\" instead of \""
        << (same < want.size() ? want[same] : "(none)") << "\"";
  }
}

// A line far longer than the reader holds at once gives its head; the lines
// after it are read as usual.
TEST(GcvsLineReaderEnds, AVeryLongLineGivesItsHead) {
  const std::string head = "NSV 1234" + std::string(200, 'h');
  const std::string data = head + std::string(3 * 1024 * 1024, 'y') + "\r\nnext\r\n" +
                           std::string(3 * 1024 * 1024, ' ') + "\nlast";
  const std::vector<std::string> lines = ReadAll(data);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], head.substr(0, GCVS_LINE_LENGTH));
  EXPECT_EQ(lines[1], "next");
  EXPECT_EQ(lines[2], std::string(GCVS_LINE_LENGTH, ' '));
  EXPECT_EQ(lines[3], "last");
  // Blanks without end after the last text are no line.
  EXPECT_EQ(ReadAll("text\n" + std::string(3 * 1024 * 1024, ' ')), std::vector<std::string>{"text"});
}

TEST(GcvsLineReaderEnds, ColumnsCompareWithoutBuildingThem) {
  EXPECT_TRUE(GcvsLineHasKey("010001 R    AND 0024", "R    AND"));
  EXPECT_FALSE(GcvsLineHasKey("010001 R    AND 0024", "R    AN"));
  EXPECT_TRUE(GcvsLineHasKey("010001 R    AN", "R    AN "));  // short line: blanks
  EXPECT_FALSE(GcvsLineHasKey("010001 R    AN", "R    ANX"));
  EXPECT_TRUE(GcvsLineInConstellation("", "   "));
  EXPECT_TRUE(GcvsLineInConstellation("010001 R    AND", "AND"));
  EXPECT_FALSE(GcvsLineInConstellation("010001 R    AND", "ANT"));
  EXPECT_EQ(GcvsColumns("0123456789", 9, 12), "89  ");
  EXPECT_EQ(GcvsColumns("0123456789", 11, 12), "  ");
}

}  // namespace
}  // namespace brelkin
