#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/temp_folder.h"
#include "platform/backend.h"
#include "platform/framebuffer_ppm.h"
#include "platform/graphics.h"
#include "platform/graphics_setup.h"
#include "platform/headless.h"

namespace brelkin::platform {
namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class GraphicsScreenTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CloseGraphicsScreen();
    SetGraphicsOutput(GraphicsOutput::Automatic);
  }
};

TEST_F(GraphicsScreenTest, OpensInMemoryFreshEveryTime) {
  ASSERT_EQ(OpenGraphicsScreen(), 0);
  EXPECT_TRUE(GraphicsScreenOpen());
  Framebuffer& fb = GraphicsScreen();
  fb.SetViewport({10, 10, 20, 20, false});
  fb.SetColour(4);
  fb.SetTextSize(3);
  fb.Line(0, 0, 5, 5);
  CloseGraphicsScreen();
  EXPECT_FALSE(GraphicsScreenOpen());
  EXPECT_EQ(GraphicsScreen().GetPixel(0, 0), 4);  // the last picture stays readable

  ASSERT_EQ(OpenGraphicsScreen(), 0);
  EXPECT_EQ(fb.GetPixel(0, 0), 0);
  EXPECT_EQ(fb.GetViewport().left, 0);
  EXPECT_EQ(fb.GetViewport().right, 639);
  EXPECT_TRUE(fb.GetViewport().clip);
  EXPECT_EQ(fb.Colour(), 15);
  EXPECT_EQ(fb.TextSize(), 1);
}

TEST_F(GraphicsScreenTest, NoneLetsTheOpeningFail) {
  SetGraphicsOutput(GraphicsOutput::None);
  EXPECT_NE(OpenGraphicsScreen(), 0);
  EXPECT_FALSE(GraphicsScreenOpen());
}

TEST_F(GraphicsScreenTest, OutputNames) {
  EXPECT_EQ(GraphicsOutputByName("window"), GraphicsOutput::Window);
  EXPECT_EQ(GraphicsOutputByName("kitty"), GraphicsOutput::Kitty);
  EXPECT_EQ(GraphicsOutputByName("sixel"), GraphicsOutput::Sixel);
  EXPECT_EQ(GraphicsOutputByName("symbols"), GraphicsOutput::Symbols);
  EXPECT_EQ(GraphicsOutputByName("none"), GraphicsOutput::None);
  EXPECT_EQ(GraphicsOutputByName("auto"), GraphicsOutput::Automatic);
  EXPECT_FALSE(GraphicsOutputByName("Window"));
  EXPECT_FALSE(GraphicsOutputByName(""));
}

TEST_F(GraphicsScreenTest, OptionAndEnvironmentChooseTheOutput) {
  testing::TempFolder dir("graphics");
  const std::string keys = dir.PathOf("keys.txt");
  std::ofstream(keys) << "Esc";
  PlatformSetup s = SetUpPlatform({"--headless=" + keys, "--graphics=none"});
  ASSERT_TRUE(s.ok) << s.error;
  EXPECT_TRUE(s.arguments.empty());
  EXPECT_EQ(GraphicsOutputSetting(), GraphicsOutput::None);
  EXPECT_NE(OpenGraphicsScreen(), 0);
  ShutDownPlatform();

  // Headless, any other choice keeps the picture in memory.
  ASSERT_TRUE(SetUpPlatform({"--headless=" + keys, "--graphics=window"}).ok);
  EXPECT_EQ(OpenGraphicsScreen(), 0);
  ShutDownPlatform();
  EXPECT_FALSE(GraphicsScreenOpen());

  setenv("BRELKIN_GRAPHICS", "sixel", 1);
  ASSERT_TRUE(SetUpPlatform({"--headless=" + keys}).ok);
  EXPECT_EQ(GraphicsOutputSetting(), GraphicsOutput::Sixel);
  ShutDownPlatform();
  ASSERT_TRUE(SetUpPlatform({"--headless=" + keys, "--graphics=symbols"}).ok);  // the option wins
  EXPECT_EQ(GraphicsOutputSetting(), GraphicsOutput::Symbols);
  ShutDownPlatform();
  setenv("BRELKIN_GRAPHICS", "vga", 1);
  s = SetUpPlatform({"--headless=" + keys});
  EXPECT_FALSE(s.ok);
  EXPECT_EQ(s.error, "brelkin: BRELKIN_GRAPHICS=vga: expected window, kitty, sixel, symbols or none");
  unsetenv("BRELKIN_GRAPHICS");
  s = SetUpPlatform({"--headless=" + keys, "--graphics="});
  EXPECT_EQ(s.error, "brelkin: --graphics=: expected window, kitty, sixel, symbols or none");
  ShutDownPlatform();
}

TEST_F(GraphicsScreenTest, HeadlessDumpsWriteThePictureWhileOpen) {
  testing::TempFolder dir("graphics");
  const std::string out = dir.PathOf("out.txt");
  std::string error;
  HeadlessDevice device(*ParseKeyScript("#dump Esc #dump Enter", error), out, "OUT");
  ASSERT_EQ(OpenGraphicsScreen(), 0);
  GraphicsScreen().PutPixel(3, 0, 12);
  EXPECT_EQ(device.ReadKey(), 0x011B);
  CloseGraphicsScreen();
  EXPECT_EQ(device.ReadKey(), 0x1C0D);
  const std::string ppm = ReadFile(out + ".1.ppm");
  EXPECT_EQ(ppm, PpmImage(GraphicsScreen()));
  EXPECT_EQ(ppm.substr(15 + 9, 3), "\xFF\x55\x55");
  const std::string dump = ReadFile(out);
  EXPECT_EQ(dump.substr(0, 24), "graphics OUT.1.ppm\n----\n");
  EXPECT_EQ(dump.size(), 24u + TextDump(CellPage{}).size());  // closed again: a text dump
}

}  // namespace
}  // namespace brelkin::platform
