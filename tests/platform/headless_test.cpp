#include "platform/headless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/cp437.h"
#include "core/temp_folder.h"
#include "platform/backend.h"
#include "platform/clock.h"

namespace brelkin::platform {
namespace {

using testing::TempFolder;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::vector<ScriptStep> Script(const std::string& text) {
  std::string error;
  auto steps = ParseKeyScript(text, error);
  EXPECT_TRUE(steps) << error;
  return steps ? *steps : std::vector<ScriptStep>{};
}

CellPage SamplePage() {
  CellPage page;
  for (Cell& c : page) c = {' ', 0x07};
  const std::string title = "╔═ Größe ═╗"_cp;
  for (std::size_t i = 0; i < title.size(); ++i)
    page[i] = {static_cast<uint8_t>(title[i]), 0x1E};  // yellow on blue
  page[SCREEN_COLUMNS * SCREEN_ROWS - 1] = {0x00, 0xCF};  // blinking white on red
  return page;
}

TEST(HeadlessDump, TextLinesThenAttributeHexThenSeparator) {
  const std::string dump = TextDump(SamplePage());
  std::istringstream in(dump);
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_EQ(lines.size(), 51u);
  EXPECT_EQ(lines[0], "╔═ Größe ═╗" + std::string(69, ' '));
  EXPECT_EQ(lines[1], std::string(80, ' '));
  EXPECT_EQ(lines[24], std::string(80, ' '));  // character 00h shows as a blank
  std::string hex0;
  for (int i = 0; i < 11; ++i) hex0 += "1E";
  for (int i = 11; i < 80; ++i) hex0 += "07";
  EXPECT_EQ(lines[25], hex0);
  std::string hex24;
  for (int i = 0; i < 79; ++i) hex24 += "07";
  EXPECT_EQ(lines[49], hex24 + "CF");
  for (int i = 25; i < 50; ++i) EXPECT_EQ(lines[i].size(), 160u) << i;
  EXPECT_EQ(lines[50], "----");
  EXPECT_EQ(dump.back(), '\n');
}

TEST(HeadlessDevice, KeysDumpsAndTheEndOfTheScript) {
  TempFolder dir("headless");
  const std::string out = dir.PathOf("out.txt");
  WriteFile(out, "earlier run\n");  // dumps are appended, never truncated
  HeadlessDevice device(Script("\"ä\" #dump Ctrl+S #dump"), out);
  CellPage page = SamplePage();
  device.Show(page, {});
  EXPECT_TRUE(device.KeyWaiting());
  EXPECT_EQ(device.ReadKey(), 0x0084);
  page[0].character = 'X';
  device.Show(page, {});
  EXPECT_EQ(device.ReadKey(), 0x1F13);  // the #dump before it runs first
  page[0].character = 'Y';
  device.Show(page, {});
  EXPECT_THROW(device.ReadKey(), KeysExhausted);  // last #dump, then the final one

  std::string expected = "earlier run\n";
  CellPage x = SamplePage(), y = SamplePage();
  x[0].character = 'X';
  y[0].character = 'Y';
  expected += TextDump(x) + TextDump(y) + TextDump(y);
  EXPECT_EQ(ReadFile(out), expected);
  EXPECT_FALSE(device.HasMouse());
}

TEST(HeadlessDevice, NoDumpFileMeansNoDumps) {
  HeadlessDevice device(Script("#dump Enter"), "");
  EXPECT_EQ(device.ReadKey(), 0x1C0D);
  EXPECT_TRUE(device.KeyWaiting());  // the end of the script: the program goes on to ReadKey
  EXPECT_THROW(device.ReadKey(), KeysExhausted);
}

TEST(HeadlessDevice, GraphicsDumpsGoThroughTheRegisteredWriter) {
  TempFolder dir("headless");
  const std::string out = dir.PathOf("out.txt");
  HeadlessDevice device(Script("#dump #dump Esc"), out, "OUT");
  std::vector<std::string> written;
  SetGraphicsDumper([&](const std::string& path) {
    written.push_back(path);
    return true;
  });
  EXPECT_EQ(device.ReadKey(), 0x011B);
  SetGraphicsDumper({});
  device.Dump();
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[0], out + ".1.ppm");
  EXPECT_EQ(written[1], out + ".2.ppm");
  EXPECT_EQ(ReadFile(out), "graphics OUT.1.ppm\n----\ngraphics OUT.2.ppm\n----\n" + TextDump(CellPage{}));
}

// The light-curve chart polls the mouse (position, then buttons) and asks
// KeyWaiting between its rounds; a click must be seen, and a loop waiting for
// the button to be let go must end.
TEST(HeadlessDevice, MouseTokensReachAPollingLoop) {
  HeadlessDevice device(Script("#mouse=100,50,0 #mouse=150,60,1 #mouse=150,60,0 Esc"), "");
  EXPECT_TRUE(device.HasMouse());
  device.SetMousePosition(320, 200);
  EXPECT_EQ(device.Mouse().x, 320);
  EXPECT_FALSE(device.KeyWaiting());  // takes the first #mouse
  EXPECT_EQ(device.Mouse().x, 100);
  EXPECT_EQ(device.Mouse().buttons, 0);
  EXPECT_FALSE(device.KeyWaiting());
  const MouseState pressed = device.Mouse();
  EXPECT_EQ(pressed.x, 150);
  EXPECT_EQ(pressed.y, 60);
  EXPECT_EQ(device.Mouse().buttons, 1);  // still down for the second query
  int reads = 0;
  while (device.Mouse().buttons != 0) ASSERT_LT(++reads, 10);
  EXPECT_TRUE(device.KeyWaiting());
  EXPECT_EQ(device.ReadKey(), 0x011B);

  // A button stays as the token set it while keys come first.
  HeadlessDevice held(Script("#mouse=5,5,2 Enter #mouse=5,5,0 Esc"), "");
  EXPECT_FALSE(held.KeyWaiting());
  for (reads = 0; reads < 50; ++reads) ASSERT_EQ(held.Mouse().buttons, 2);
  EXPECT_TRUE(held.KeyWaiting());
  EXPECT_EQ(held.ReadKey(), 0x1C0D);
  EXPECT_EQ(held.Mouse().buttons, 0);  // the key is gone: the next token lets it go
  EXPECT_EQ(held.ReadKey(), 0x011B);
  // A key before the release never comes while the program only polls the
  // button; the button is let go at last rather than hang the run.
  HeadlessDevice stuck(Script("#mouse=5,5,1 Enter"), "");
  EXPECT_FALSE(stuck.KeyWaiting());
  reads = 0;
  while (stuck.Mouse().buttons != 0) ASSERT_LE(++reads, HeadlessDevice::LONG_POLL);
  EXPECT_EQ(stuck.ReadKey(), 0x1C0D);
}

// The light curve's rounds: position, buttons, and KeyWaiting when no button
// is down; a left click waits for its release. The script of two marks and a
// zoom is seen click by click at the positions given.
TEST(HeadlessDevice, ClicksOfALightCurveScript) {
  HeadlessDevice device(Script("#mouse=200,300,1 #mouse=200,300,0 #mouse=400,300,1 #mouse=400,300,0 "
                               "#mouse=400,300,2 #mouse=400,300,0"),
                        "");
  std::vector<std::string> seen;
  try {
    for (int round = 0; round < 100; ++round) {
      const MouseState position = device.Mouse();
      const int buttons = device.Mouse().buttons;
      if (buttons == 1) {
        seen.push_back("mark " + std::to_string(position.x));
        while (device.Mouse().buttons != 0) {
        }
      } else if (buttons == 2) {
        seen.push_back("zoom " + std::to_string(position.x));
      } else if (device.KeyWaiting()) {
        device.ReadKey();
      }
    }
  } catch (const KeysExhausted&) {
    seen.push_back("end");
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"mark 200", "mark 400", "zoom 400", "end"}));

  HeadlessDevice cut(Script("#mouse=1,1,1"), "");
  EXPECT_FALSE(cut.KeyWaiting());
  EXPECT_EQ(cut.Mouse().buttons, 1);
  EXPECT_EQ(cut.Mouse().buttons, 1);
  EXPECT_THROW(cut.Mouse(), KeysExhausted);  // the script ended while the button is held
}

// On the text screen a #mouse token becomes the events a mouse sends: a
// press for each button that went down, a release for each that came up, and
// a wheel step for 8 (up) or 16 (down), which holds nothing down.
TEST(HeadlessDevice, MouseTokensBecomeClicksForReadInput) {
  const auto describe = [](const Input& in) {
    if (!in.pointer) return "key " + std::to_string(in.key);
    static const char* const KINDS[] = {"press", "release", "up", "down"};
    return std::string(KINDS[static_cast<int>(in.event.kind)]) + " " + std::to_string(in.event.button) + " at " +
           std::to_string(in.event.x) + "," + std::to_string(in.event.y);
  };
  const std::string script = "#mouse=2,0,1 #mouse=2,0,0 Enter #mouse=40,10,8 #mouse=40,11,16 #mouse=5,6,3 #mouse=5,6,2";
  HeadlessDevice device(Script(script), "");
  device.ReportPointer(true);
  std::vector<std::string> seen;
  try {
    for (;;) seen.push_back(describe(device.ReadInput()));
  } catch (const KeysExhausted&) {
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"press 1 at 2,0", "release 1 at 2,0", "key 7181", "up 0 at 40,10",
                                            "down 0 at 40,11", "press 1 at 5,6", "press 2 at 5,6",
                                            "release 1 at 5,6"}));
  EXPECT_EQ(device.Mouse().buttons, 2);  // the wheel held nothing; the right button is still down

  // Not asked for (the option m-), or read with ReadKey: tokens only move the mouse.
  HeadlessDevice quiet(Script("#mouse=2,0,1 #mouse=2,0,0 Enter"), "");
  EXPECT_FALSE(quiet.ReadInput().pointer);
  HeadlessDevice keys(Script("#mouse=2,0,1 Esc #mouse=2,0,0 Enter"), "");
  keys.ReportPointer(true);
  EXPECT_EQ(keys.ReadKey(), 0x011B);  // passes over the press
  const Input release = keys.ReadInput();
  EXPECT_TRUE(release.pointer);
  EXPECT_EQ(release.event.kind, PointerEvent::Kind::Release);
  EXPECT_EQ(keys.ReadInput().key, 0x1C0D);
}

TEST(PlatformSetup, OptionsPickTheDeviceAndPassTheRestOn) {
  TempFolder dir("headless");
  const std::string keys = dir.PathOf("keys.txt");
  WriteFile(keys, "Alt+N \"x\"");
  PlatformSetup s = SetUpPlatform({"-d", "--headless=" + keys, "--now=2024-03-01T20:00:00", "--home=/x", "--dump=" + dir.PathOf("o")});
  ASSERT_TRUE(s.ok) << s.error;
  EXPECT_TRUE(s.headless);
  EXPECT_EQ(s.arguments, (std::vector<std::string>{"-d", "--home=/x"}));
  EXPECT_EQ(Now().year, 2024);
  EXPECT_EQ(Now().hour, 20);
  EXPECT_EQ(Device().ReadKey(), 0x3100);
  EXPECT_EQ(Device().ReadKey(), 'x');
  EXPECT_THROW(Device().ReadKey(), KeysExhausted);
  ShutDownPlatform();
  UnfixClock();
  EXPECT_NE(ReadFile(dir.PathOf("o")).find("----\n"), std::string::npos);

  WriteFile(keys, "Enter\n  Entr");
  s = SetUpPlatform({"--headless=" + keys});
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.error, "brelkin: " + keys + ", line 2: unknown token \"Entr\"");
  EXPECT_FALSE(SetUpPlatform({"--headless=" + dir.PathOf("missing")}).ok);
  EXPECT_FALSE(SetUpPlatform({"--headless=" + keys, "--now=2024-13-01T00:00:00"}).ok);
  EXPECT_FALSE(SetUpPlatform({"--dump=x"}).ok);
  ShutDownPlatform();
}

}  // namespace
}  // namespace brelkin::platform
