#include "platform/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brelkin::platform {
namespace {

std::vector<uint16_t> Keys(const std::string& text) {
  std::string error;
  auto steps = ParseKeyScript(text, error);
  EXPECT_TRUE(steps.has_value()) << text << ": " << error;
  std::vector<uint16_t> keys;
  if (steps)
    for (const ScriptStep& s : *steps)
      if (s.kind == ScriptStep::Kind::Key) keys.push_back(s.key);
  return keys;
}

TEST(KeyScript, EveryKeyNameHasItsPcCode) {
  const struct {
    const char* name;
    uint16_t code;
  } table[] = {
      {"Enter", 0x1C0D},     {"Esc", 0x011B},       {"Backspace", 0x0E08}, {"Tab", 0x0F09},
      {"Up", 0x4800},        {"Down", 0x5000},      {"Left", 0x4B00},      {"Right", 0x4D00},
      {"Home", 0x4700},      {"End", 0x4F00},       {"PgUp", 0x4900},      {"PgDn", 0x5100},
      {"Ins", 0x5200},       {"Del", 0x5300},       {"F1", 0x3B00},        {"F10", 0x4400},
      {"Ctrl+A", 0x1E01},    {"Ctrl+H", 0x2308},    {"Ctrl+I", 0x1709},    {"Ctrl+L", 0x260C},
      {"Ctrl+Q", 0x1011},    {"Ctrl+S", 0x1F13},    {"Ctrl+Z", 0x2C1A},    {"Ctrl+Enter", 0x1C0A},
      {"Alt+A", 0x1E00},     {"Alt+N", 0x3100},     {"Alt+Z", 0x2C00},     {"Alt+1", 0x7800},
      {"Alt+9", 0x8000},     {"Alt+0", 0x8100},     {"Alt+=", 0x8300},     {"alt+n", 0x3100},
      {"ENTER", 0x1C0D},     {"ctrl+s", 0x1F13},
  };
  for (const auto& t : table) EXPECT_EQ(KeyByName(t.name), t.code) << t.name;
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(KeyByName("F" + std::to_string(n)), (0x3A + n) << 8);
  for (char c = 'A'; c <= 'Z'; ++c) {
    EXPECT_EQ(KeyByName(std::string("Ctrl+") + c).value_or(0) & 0xFF, c - 'A' + 1) << c;
    EXPECT_EQ(KeyByName(std::string("Alt+") + c).value_or(1) & 0xFF, 0) << c;
  }
  for (const char* bad : {"F0", "F11", "F01", "Ctrl+1", "Alt+-", "Ctrl+", "Enter2", "Shift+Tab"})
    EXPECT_FALSE(KeyByName(bad).has_value()) << bad;
}

TEST(KeyScript, StringsHexCodesAndDirectives) {
  EXPECT_EQ(Keys("\"Mira\" Enter"), (std::vector<uint16_t>{'M', 'i', 'r', 'a', 0x1C0D}));
  EXPECT_EQ(Keys("\"äöü ß°\""), (std::vector<uint16_t>{0x84, 0x94, 0x81, ' ', 0xE1, 0xF8}));
  EXPECT_EQ(Keys(R"("a\"b\\c")"), (std::vector<uint16_t>{'a', '"', 'b', '\\', 'c'}));
  EXPECT_EQ(Keys("\"\"  0x1c0d 0X4800 0xF8 0x0"), (std::vector<uint16_t>{0x1C0D, 0x4800, 0x00F8, 0x0000}));
  EXPECT_EQ(Keys("  \n\t Alt+B\r\n\"x\"\n"), (std::vector<uint16_t>{0x3000, 'x'}));

  std::string error;
  const auto steps = ParseKeyScript("Alt+L #dump #mouse=320,200,1 Esc", error);
  ASSERT_TRUE(steps);
  ASSERT_EQ(steps->size(), 4u);
  EXPECT_EQ((*steps)[1].kind, ScriptStep::Kind::Dump);
  EXPECT_EQ((*steps)[2].kind, ScriptStep::Kind::Mouse);
  EXPECT_EQ((*steps)[2].mouse.x, 320);
  EXPECT_EQ((*steps)[2].mouse.y, 200);
  EXPECT_EQ((*steps)[2].mouse.buttons, 1);
}

TEST(KeyScript, BadTokensAreReportedWithTheirLine) {
  const struct {
    const char* text;
    const char* error;
  } table[] = {
      {"Enter\nEntr", "line 2: unknown token \"Entr\""},
      {"\"abc", "line 1: string without closing quote"},
      {"\"ab\ncd\"", "line 1: string without closing quote"},
      {"\"a\\nb\"", "line 1: only \\\" and \\\\ may follow a backslash in a string"},
      {"\"€\"", "line 1: character \"€\" has no code page 437 code"},
      {"\"\x01\"", "line 1: character \"?\" has no code page 437 code"},
      {"\"ab\"Enter", "line 1: white space must follow a string"},
      {"\"\xC3\"", "line 1: string is not valid UTF-8"},
      {"0x12345", "line 1: bad key code \"0x12345\" (0xHHHH)"},
      {"0xZZ", "line 1: bad key code \"0xZZ\" (0xHHHH)"},
      {"\n\n#mouse=1,2", "line 3: bad mouse token \"#mouse=1,2\" (#mouse=X,Y,B)"},
      {"#mouse=1,2,32", "line 1: bad mouse token \"#mouse=1,2,32\" (#mouse=X,Y,B)"},
      {"#mouse=-1,2,0", "line 1: bad mouse token \"#mouse=-1,2,0\" (#mouse=X,Y,B)"},
      {"#Dump", "line 1: unknown token \"#Dump\""},
      {"# comment", "line 1: unknown token \"#\""},
  };
  for (const auto& t : table) {
    std::string error;
    EXPECT_FALSE(ParseKeyScript(t.text, error).has_value()) << t.text;
    EXPECT_EQ(error, t.error) << t.text;
  }
}

}  // namespace
}  // namespace brelkin::platform
