#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc_keys.h"

namespace brelkin::platform {
namespace {

struct Sequence {
  const char* terminal;
  const char* key;
  std::string bytes;
  std::vector<uint16_t> codes;
};

std::string Hex(const std::vector<uint16_t>& codes) {
  std::string s;
  char buf[8];
  for (uint16_t c : codes) {
    std::snprintf(buf, sizeof buf, "%04X ", c);
    s += buf;
  }
  return s;
}

void CheckAll(const std::vector<Sequence>& table) {
  for (const Sequence& t : table)
    EXPECT_EQ(Hex(DecodeKeys(t.bytes)), Hex(t.codes)) << t.terminal << " " << t.key;
}

// What the terminals send for the keys the system gives a meaning to.
TEST(KeyDecoder, XtermSequences) {
  CheckAll({
      {"xterm", "Up", "\x1b[A", {0x4800}},
      {"xterm", "Down", "\x1b[B", {0x5000}},
      {"xterm", "Right", "\x1b[C", {0x4D00}},
      {"xterm", "Left", "\x1b[D", {0x4B00}},
      {"xterm", "Home", "\x1b[H", {0x4700}},
      {"xterm", "End", "\x1b[F", {0x4F00}},
      {"xterm app", "Up", "\x1bOA", {0x4800}},
      {"xterm app", "Home", "\x1bOH", {0x4700}},
      {"xterm app", "End", "\x1bOF", {0x4F00}},
      {"xterm", "Ins", "\x1b[2~", {0x5200}},
      {"xterm", "Del", "\x1b[3~", {0x5300}},
      {"xterm", "PgUp", "\x1b[5~", {0x4900}},
      {"xterm", "PgDn", "\x1b[6~", {0x5100}},
      {"xterm", "F1", "\x1bOP", {0x3B00}},
      {"xterm", "F2", "\x1bOQ", {0x3C00}},
      {"xterm", "F3", "\x1bOR", {0x3D00}},
      {"xterm", "F4", "\x1bOS", {0x3E00}},
      {"xterm", "F5", "\x1b[15~", {0x3F00}},
      {"xterm", "F6", "\x1b[17~", {0x4000}},
      {"xterm", "F7", "\x1b[18~", {0x4100}},
      {"xterm", "F8", "\x1b[19~", {0x4200}},
      {"xterm", "F9", "\x1b[20~", {0x4300}},
      {"xterm", "F10", "\x1b[21~", {0x4400}},
      {"xterm", "Shift+Up", "\x1b[1;2A", {0x4800}},
      {"xterm", "Alt+Up", "\x1b[1;3A", {0x9800}},
      {"xterm", "Ctrl+Up", "\x1b[1;5A", {0x8D00}},
      {"xterm", "Ctrl+Home", "\x1b[1;5H", {0x7700}},
      {"xterm", "Ctrl+End", "\x1b[1;5F", {0x7500}},
      {"xterm", "Ctrl+Del", "\x1b[3;5~", {0x9300}},
      {"xterm", "Ctrl+PgUp", "\x1b[5;5~", {0x8400}},
      {"xterm", "Ctrl+F1", "\x1b[1;5P", {0x5E00}},
      {"xterm", "Shift+F5", "\x1b[15;2~", {0x5800}},
      {"xterm", "Alt+F10", "\x1b[21;3~", {0x7100}},
      {"xterm", "Enter", "\r", {0x1C0D}},
      {"xterm", "keypad Enter", "\x1bOM", {0x1C0D}},
      {"xterm", "Backspace", "\x7f", {0x0E08}},
      {"xterm", "Backspace as ^H", "\b", {0x0E08}},
      {"xterm", "Tab", "\t", {0x0F09}},
      {"xterm", "Shift+Tab", "\x1b[Z", {0x0F00}},
      {"xterm", "Ctrl+J for Ctrl+Enter", "\n", {0x1C0A}},
      {"xterm", "Ctrl+Alt+H for Ctrl+H", "\x1b\b", {0x2308}},
      {"xterm", "Ctrl+Alt+I for Ctrl+I", "\x1b\t", {0x1709}},
      {"xterm", "Ctrl+Alt+S", "\x1b\x13", {0x1F13}},
      {"xterm", "Alt+Enter", "\x1b\r", {0x1C00}},
      {"xterm", "Alt+Backspace", "\x1b\x7f", {0x0E00}},
      {"xterm", "keypad 5 (app)", "\x1bOu", {0x0035}},
      {"xterm", "keypad + (app)", "\x1bOk", {0x002B}},
  });
}

TEST(KeyDecoder, ControlAndAltLetters) {
  CheckAll({
      {"any", "Ctrl+L", "\x0c", {0x260C}},
      {"any", "Ctrl+S", "\x13", {0x1F13}},
      {"any", "Ctrl+Q", "\x11", {0x1011}},
      {"any", "Ctrl+V", "\x16", {0x2F16}},
      {"any", "Ctrl+P", "\x10", {0x1910}},
      {"any", "Ctrl+E", "\x05", {0x1205}},
      {"any", "Ctrl+T", "\x14", {0x1414}},
      {"any", "Ctrl+K", "\x0b", {0x250B}},
      {"any", "Ctrl+A", "\x01", {0x1E01}},
      {"any", "Ctrl+Z", "\x1a", {0x2C1A}},
      {"any", "Ctrl+M is Enter", "\x0d", {0x1C0D}},
      {"any", "Ctrl+Space", std::string(1, '\0'), {0x0300}},
      {"any", "Ctrl+]", "\x1d", {0x1B1D}},
      {"any", "Alt+N", "\x1bn", {0x3100}},
      {"any", "Alt+Shift+N", "\x1bN", {0x3100}},
      {"any", "Alt+G", "\x1bg", {0x2200}},
      {"any", "Alt+O", "\x1bo", {0x1800}},
      {"any", "Alt+B", "\x1b" "b", {0x3000}},
      {"any", "Alt+1", "\x1b" "1", {0x7800}},
      {"any", "Alt+9", "\x1b" "9", {0x8000}},
      {"any", "Alt+0", "\x1b" "0", {0x8100}},
      {"any", "Alt+=", "\x1b=", {0x8300}},
      {"any", "Alt+-", "\x1b-", {0x8200}},
  });
}

TEST(KeyDecoder, TypedTextBecomesCodePage437) {
  CheckAll({
      {"utf-8", "a", "a", {0x0061}},
      {"utf-8", "A", "A", {0x0041}},
      {"utf-8", "blank", " ", {0x0020}},
      {"utf-8", "digits", "2.5", {0x0032, 0x002E, 0x0035}},
      {"utf-8", "umlauts", "äöüÄÖÜß", {0x0084, 0x0094, 0x0081, 0x008E, 0x0099, 0x009A, 0x00E1}},
      {"utf-8", "degree", "°", {0x00F8}},
      {"utf-8", "box corner", "╔", {0x00C9}},
      {"utf-8", "euro has no code", "€x", {0x0078}},
      {"utf-8", "broken UTF-8 dropped", "\xC3x\x80\xFFy", {0x0078, 0x0079}},
      {"utf-8", "overlong dropped", "\xE0\x80\xAFz", {0x007A}},
      {"utf-8", "text and keys", "ab\x1b[Ac\r", {0x0061, 0x0062, 0x4800, 0x0063, 0x1C0D}},
  });
}

TEST(KeyDecoder, TmuxLinuxConsoleAndRxvt) {
  CheckAll({
      {"tmux", "Home", "\x1b[1~", {0x4700}},
      {"tmux", "End", "\x1b[4~", {0x4F00}},
      {"tmux", "Ctrl+Right", "\x1b[1;5C", {0x7400}},
      {"tmux", "Alt+Left", "\x1b[1;3D", {0x9B00}},
      {"tmux", "Ctrl+F4", "\x1b[1;5S", {0x6100}},
      {"tmux", "Ctrl+Enter (extended keys)", "\x1b[27;5;13~", {0x1C0A}},
      {"tmux", "Ctrl+H (extended keys)", "\x1b[27;5;104~", {0x2308}},
      {"linux", "F1", "\x1b[[A", {0x3B00}},
      {"linux", "F5", "\x1b[[E", {0x3F00}},
      {"linux", "F6", "\x1b[17~", {0x4000}},
      {"linux", "Home", "\x1b[1~", {0x4700}},
      {"linux", "End", "\x1b[4~", {0x4F00}},
      {"linux", "keypad 5", "\x1b[G", {}},
      {"rxvt", "Home", "\x1b[7~", {0x4700}},
      {"rxvt", "End", "\x1b[8~", {0x4F00}},
      {"rxvt", "F1", "\x1b[11~", {0x3B00}},
      {"rxvt", "F4", "\x1b[14~", {0x3E00}},
      {"rxvt", "Shift+Up", "\x1b[a", {0x4800}},
      {"rxvt", "Ctrl+Up", "\x1bOa", {0x8D00}},
      {"rxvt", "Ctrl+Home", "\x1b[7^", {0x7700}},
      {"rxvt", "Shift+Del", "\x1b[3$", {0x5300}},
  });
}

TEST(KeyDecoder, ModifyOtherKeysAndKittyProtocol) {
  CheckAll({
      {"xterm mok", "Ctrl+Enter", "\x1b[27;5;13~", {0x1C0A}},
      {"xterm mok", "Ctrl+H", "\x1b[27;5;104~", {0x2308}},
      {"xterm mok", "Ctrl+I", "\x1b[27;5;105~", {0x1709}},
      {"xterm mok", "Ctrl+S", "\x1b[27;5;115~", {0x1F13}},
      {"xterm mok", "Ctrl+Shift+L", "\x1b[27;6;76~", {0x260C}},
      {"xterm mok", "Alt+N", "\x1b[27;3;110~", {0x3100}},
      {"xterm mok", "Alt+Shift+N", "\x1b[27;4;78~", {0x3100}},
      {"xterm mok", "Alt+=", "\x1b[27;3;61~", {0x8300}},
      {"xterm mok", "Ctrl+Tab", "\x1b[27;5;9~", {0x9400}},
      {"xterm mok", "Shift+a", "\x1b[27;2;97~", {0x0041}},
      {"kitty", "Esc", "\x1b[27u", {0x011B}},
      {"kitty", "Enter", "\x1b[13u", {0x1C0D}},
      {"kitty", "Ctrl+Enter", "\x1b[13;5u", {0x1C0A}},
      {"kitty", "Shift+Enter", "\x1b[13;2u", {0x1C0D}},
      {"kitty", "Ctrl+H", "\x1b[104;5u", {0x2308}},
      {"kitty", "Ctrl+I", "\x1b[105;5u", {0x1709}},
      {"kitty", "Ctrl+J", "\x1b[106;5u", {0x1C0A}},
      {"kitty", "Ctrl+S", "\x1b[115;5u", {0x1F13}},
      {"kitty", "Ctrl+Alt+H", "\x1b[104;7u", {0x2308}},
      {"kitty", "Ctrl+S with Caps Lock", "\x1b[115;69u", {0x1F13}},
      {"kitty", "Ctrl+H with alternate key", "\x1b[104:72;5u", {0x2308}},
      {"kitty", "Ctrl+H released", "\x1b[104;5:3u", {}},
      {"kitty", "Alt+N", "\x1b[110;3u", {0x3100}},
      {"kitty", "Alt+1", "\x1b[49;3u", {0x7800}},
      {"kitty", "Alt+=", "\x1b[61;3u", {0x8300}},
      {"kitty", "Ctrl+Backspace", "\x1b[127;5u", {0x0E7F}},
      {"kitty", "Shift+Tab", "\x1b[9;2u", {0x0F00}},
      {"kitty", "Ctrl+1 has no PC code", "\x1b[49;5u", {}},
      {"kitty", "keypad Enter", "\x1b[57414u", {0x1C0D}},
      {"kitty", "keypad 5", "\x1b[57404u", {0x0035}},
      {"kitty", "keypad Up", "\x1b[57419u", {0x4800}},
      {"kitty", "Left Shift alone", "\x1b[57441;2u", {}},
      {"kitty", "F1", "\x1b[P", {0x3B00}},
      {"kitty", "F3", "\x1b[13~", {0x3D00}},
      {"kitty", "Ctrl+Up", "\x1b[1;5A", {0x8D00}},
      {"kitty", "a with Alt as text", "\x1b[228;3u", {0x0084}},
  });
}

TEST(KeyDecoder, NoiseIsDropped) {
  CheckAll({
      {"any", "device attributes reply", "\x1b[?62;22c", {}},
      {"any", "kitty flags reply", "\x1b[?1u", {}},
      {"any", "bracketed paste marks", "\x1b[200~x\x1b[201~", {0x0078}},
      {"any", "cursor position report", "\x1b[24;80R", {}},
      {"any", "unknown tilde key", "\x1b[99~", {}},
      {"any", "intermediate byte", "\x1b[2 q", {}},
      {"any", "huge parameter", "\x1b[99999999999999999999;5u", {}},
      {"any", "overlong sequence", "\x1b[" + std::string(200, '1') + "Ax", {0x0078}},
      {"any", "sequence broken by a new Esc", "\x1b[1;\x1b[B", {0x5000}},
  });
}

// Esc alone against Esc as the start of a sequence, decided by the time the
// next byte comes.
TEST(KeyDecoder, EscapeTimeout) {
  KeyDecoder d(100);
  InputEvent e;
  d.Feed("\x1b", 1000);
  EXPECT_EQ(d.Deadline(), 1100);
  d.Tick(1099);
  EXPECT_FALSE(d.HasEvent());
  d.Tick(1100);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.key, 0x011B);
  EXPECT_FALSE(d.Deadline().has_value());

  d.Feed("\x1b", 2000);
  d.Feed("n", 2050);  // quick: Alt+N
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.key, 0x3100);
  EXPECT_FALSE(d.Next(e));

  d.Feed("\x1b", 3000);
  d.Feed("n", 3150);  // slow: Esc, then n
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.key, 0x011B);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.key, 0x006E);

  d.Feed("\x1b[1", 4000);  // a sequence split across reads
  d.Feed(";5A", 4010);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.key, 0x8D00);

  d.Feed("\xC3", 5000);  // so is a character
  d.Feed("\xBC", 5001);
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.key, 0x0081);
}

TEST(KeyDecoder, OpenPrefixesExpireAsAltKeys) {
  CheckAll({
      {"any", "Alt+[", "\x1b[", {0x1A00}},
      {"any", "Alt+Shift+O", "\x1bO", {0x1800}},
      {"any", "Esc twice", "\x1b\x1b", {0x011B, 0x011B}},
      {"any", "cut sequence", "\x1b[1;5", {}},
      {"any", "cut character", "\xE2\x95", {}},
  });
}

TEST(KeyDecoder, MouseReports) {
  KeyDecoder d;
  std::vector<InputEvent> events;
  auto run = [&](const std::string& bytes) {
    events.clear();
    d.Feed(bytes, 0);
    InputEvent e;
    while (d.Next(e)) events.push_back(e);
  };
  auto mouse = [&](int x, int y, int buttons) {
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, InputEvent::Kind::Mouse);
    EXPECT_EQ(events[0].mouse.x, x);
    EXPECT_EQ(events[0].mouse.y, y);
    EXPECT_EQ(events[0].mouse.buttons, buttons);
  };
  run("\x1b[<0;10;5M");  // SGR: left pressed at column 10, row 5
  mouse(9, 4, 1);
  run("\x1b[<2;10;5M");  // right too
  mouse(9, 4, 3);
  run("\x1b[<34;20;7M");  // moved with the right button down
  mouse(19, 6, 3);
  run("\x1b[<0;20;7m");  // left released
  mouse(19, 6, 2);
  run("\x1b[<2;20;7m");
  mouse(19, 6, 0);
  run("\x1b[<1;1;1M");  // middle
  mouse(0, 0, 4);
  run("\x1b[<1;1;1m");
  run("\x1b[<64;3;3M");  // wheel: no button
  mouse(2, 2, 0);
  run(std::string("\x1b[M") + char(32 + 0) + char(32 + 80) + char(32 + 25));  // X10 press
  mouse(79, 24, 1);
  run(std::string("\x1b[M") + char(32 + 3) + char(32 + 80) + char(32 + 25));  // X10 release
  mouse(79, 24, 0);

  run("a\x1b[<0;2;2Mb");  // keys around a report stay in order
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].key, 0x0061);
  EXPECT_EQ(events[1].kind, InputEvent::Kind::Mouse);
  EXPECT_EQ(events[2].key, 0x0062);
}

// What the menu and the lists see of the reports: presses, releases and
// wheel steps; motion alone is none.
TEST(KeyDecoder, MouseReportsAsPointerEvents) {
  using Kind = PointerEvent::Kind;
  const struct {
    const char* what;
    std::string bytes;
    bool pointer;
    Kind kind;
    int button, x, y;
  } table[] = {
      {"SGR left press", "\x1b[<0;12;1M", true, Kind::Press, 1, 11, 0},
      {"SGR left release", "\x1b[<0;12;1m", true, Kind::Release, 1, 11, 0},
      {"SGR right press", "\x1b[<2;3;4M", true, Kind::Press, 2, 2, 3},
      {"SGR middle release", "\x1b[<1;3;4m", true, Kind::Release, 4, 2, 3},
      {"SGR wheel up", "\x1b[<64;50;10M", true, Kind::WheelUp, 0, 49, 9},
      {"SGR wheel down", "\x1b[<65;50;10M", true, Kind::WheelDown, 0, 49, 9},
      {"SGR wheel with Ctrl", "\x1b[<81;50;10M", true, Kind::WheelDown, 0, 49, 9},
      {"SGR left press with Shift", "\x1b[<4;7;7M", true, Kind::Press, 1, 6, 6},
      {"SGR beyond column 223", "\x1b[<0;300;2M", true, Kind::Press, 1, 299, 1},
      {"SGR motion", "\x1b[<35;20;7M", false, Kind::Press, 0, 19, 6},
      {"SGR drag", "\x1b[<32;20;7M", false, Kind::Press, 0, 19, 6},
      {"SGR wheel sideways", "\x1b[<66;20;7M", false, Kind::Press, 0, 19, 6},
      {"X10 press", std::string("\x1b[M") + char(32) + char(33 + 5) + char(33 + 2), true, Kind::Press, 1, 5, 2},
      {"X10 release", std::string("\x1b[M") + char(35) + char(33 + 5) + char(33 + 2), true, Kind::Release, 0, 5, 2},
      {"X10 wheel down", std::string("\x1b[M") + char(97) + char(33 + 5) + char(33 + 2), true, Kind::WheelDown, 0, 5, 2},
  };
  for (const auto& t : table) {
    SCOPED_TRACE(t.what);
    KeyDecoder d;
    d.Feed(t.bytes, 0);
    InputEvent e;
    ASSERT_TRUE(d.Next(e));
    EXPECT_FALSE(d.HasEvent());
    EXPECT_EQ(e.kind, InputEvent::Kind::Mouse);
    EXPECT_EQ(e.hasPointer, t.pointer);
    EXPECT_EQ(e.pointer.x, t.x);
    EXPECT_EQ(e.pointer.y, t.y);
    if (!t.pointer) continue;
    EXPECT_EQ(e.pointer.kind, t.kind);
    EXPECT_EQ(e.pointer.button, t.button);
  }
  // A wheel step holds no button down.
  KeyDecoder d;
  d.Feed("\x1b[<0;1;1M\x1b[<65;1;1M", 0);
  InputEvent e;
  ASSERT_TRUE(d.Next(e));
  ASSERT_TRUE(d.Next(e));
  EXPECT_EQ(e.mouse.buttons, 1);
}

TEST(PcKeys, BiosTableFollowsThePcKeyboard) {
  EXPECT_EQ(BiosKeyCode(PcKey::L, MOD_CTRL), 0x260C);
  EXPECT_EQ(BiosKeyCode(PcKey::N, MOD_ALT), 0x3100);
  EXPECT_EQ(BiosKeyCode(PcKey::N, MOD_ALT | MOD_CTRL), 0x3100);  // Alt wins on the PC
  EXPECT_EQ(BiosKeyCode(PcKey::S, MOD_CTRL | MOD_SHIFT), 0x1F13);
  EXPECT_EQ(BiosKeyCode(PcKey::A, MOD_SHIFT), 0x1E41);
  EXPECT_EQ(BiosKeyCode(PcKey::Enter, MOD_CTRL), 0x1C0A);
  EXPECT_EQ(BiosKeyCode(PcKey::D7, MOD_CTRL), 0x0000);
  for (int n = 1; n <= 10; ++n) {
    EXPECT_EQ(BiosKeyCode(FunctionKeyOf(n), 0), (0x3A + n) << 8);
    EXPECT_EQ(BiosKeyCode(DigitKey(n % 10), MOD_ALT), (0x77 + n) << 8);
  }
}

}  // namespace
}  // namespace brelkin::platform
