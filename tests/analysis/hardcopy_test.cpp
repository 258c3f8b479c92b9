#include "analysis/hardcopy.h"

#include <filesystem>
#include <random>

#include "analysis/chart_fixture.h"
#include "analysis/course_chart.h"
#include "analysis/picture_decoders.h"
#include "core/temp_folder.h"
#include "platform/printer.h"
#include "support/working_directory.h"
#include "ui/scripted_device.h"

namespace brelkin {
namespace {

class Hardcopy : public test::ChartTest {
 protected:
  // Whether the last text screen shown held the text on any row.
  static bool Shown(const test::ScriptedDevice& dev, const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
      if (dev.RowText(row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  void SetUp() override {
    ChartTest::SetUp();
    test::MakeStarDirectory({"RCAS"});
    starDirectory.current = starDirectory.At(2);
    std::filesystem::current_path(folder.path());
    platform::SetPrinterTarget(folder.PathOf("LPT1.prn"));
  }
  void TearDown() override {
    platform::SetPrinterTarget("");
    ChartTest::TearDown();
  }
  static platform::Framebuffer& Screen() { return platform::GraphicsScreen(); }
  // A course chart of a small star, drawn on the screen.
  static void DrawAChart() {
    SetStar("R Cas", 700, 1100, 100, 2450000);
    for (int i = 0; i < 40; ++i) Add(2450000 + 7.3L * i, static_cast<int16_t>(700 + (i * 37) % 400));
    Add(2450003, 11050);
    ASSERT_TRUE(DrawCourse());
  }
  // Every pixel a coin toss: no string repeats for long, so the LZW table
  // fills many times over.
  static void DrawNoise() {
    std::mt19937 random(1997);
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) Screen().PutPixel(x, y, (random() & 1) ? 15 : 0);
  }

  testing::TempFolder folder{"hardcopy"};
  test::WorkingDirectoryScope workingDirectory;
};

TEST_F(Hardcopy, PclOfTheWholeScreenAndOfTheCard) {
  DrawAChart();
  Screen().PutPixel(0, 0, 15);
  const std::string whole = PclRaster(Screen(), 0, 0);
  const std::string head = "\x1b*t100R\x1b*r640S\x1b*b1X\x1b*b1Y\x1b*r0A\x1b*b80W";
  EXPECT_EQ(whole.substr(0, head.size()), head);
  EXPECT_EQ(static_cast<uint8_t>(whole[head.size()]), 0x80) << "the leftmost pixel in the top bit";
  EXPECT_EQ(whole.substr(whole.size() - 4), "\x1b*rB");
  test::PclPrintout printout = test::DecodePcl(whole);
  ASSERT_EQ(printout.error, "");
  ASSERT_EQ(printout.pages.size(), 1u);
  EXPECT_TRUE(test::SameBitmap(printout.pages[0], test::InkOf(Screen(), 639, 479)));

  // The card's rectangle, rounded up to whole bytes: columns 0..591, rows 0..415.
  printout = test::DecodePcl(PclRaster(Screen(), 588, 414));
  ASSERT_EQ(printout.pages.size(), 1u);
  EXPECT_TRUE(test::SameBitmap(printout.pages[0], test::InkOf(Screen(), 591, 415)));
  EXPECT_EQ(test::DecodePcl(PclRaster(Screen(), 591, 7)).pages.at(0).height, 8) << "591 and 7 end a byte";
}

TEST_F(Hardcopy, DumpGoesToThePrinterWhole) {
  DrawAChart();
  ASSERT_TRUE(DumpScreenToPrinter(0, 0));
  ASSERT_TRUE(SendFormFeed());
  const test::PclPrintout printout = test::DecodePcl(folder.Read("LPT1.prn"));
  ASSERT_EQ(printout.error, "");
  ASSERT_EQ(printout.pages.size(), 1u);
  EXPECT_EQ(printout.formFeeds, 1);
  EXPECT_TRUE(test::SameBitmap(printout.pages[0], test::InkOf(Screen(), 639, 479)));
}

TEST_F(Hardcopy, APrinterThatFailsIsNamedInABox) {
  test::ScriptedDeviceScope dev;
  dev->Push('x');
  platform::SetPrinterTarget(folder.PathOf("missing/LPT1.prn"));
  EXPECT_FALSE(DumpScreenToPrinter(0, 0));
  EXPECT_TRUE(Shown(*dev, "Fehler!"));
  EXPECT_TRUE(Shown(*dev, "missing"));
  EXPECT_EQ(dev->KeysRead(), 1);
}

TEST_F(Hardcopy, GifOfAnEmptyScreen) {
  const std::string gif = GifPicture(Screen(), 0, 0);
  EXPECT_EQ(gif.substr(0, 6), "GIF87a");
  EXPECT_EQ(gif.substr(6, 7), std::string("\x80\x02\xE0\x01\x80\x00\x00", 7));
  EXPECT_EQ(gif.substr(13, 6), std::string("\0\0\0\xFF\xFF\xFF", 6));
  EXPECT_EQ(gif.substr(19, 11), std::string(",\0\0\0\0\x80\x02\xE0\x01\0\x02", 11));
  EXPECT_EQ(static_cast<uint8_t>(gif[31]) & 7, 4) << "the clear code first, in three bits";
  EXPECT_EQ(gif.substr(gif.size() - 2), std::string("\0;", 2));
  const test::Bitmap decoded = test::DecodeGif(gif);
  EXPECT_TRUE(test::SameBitmap(decoded, test::InkOf(Screen(), 639, 479)));
  EXPECT_EQ(decoded.bits.size(), 307200u);
}

TEST_F(Hardcopy, GifOfAChartAndOfAPictureThatFillsTheStringTable) {
  DrawAChart();
  EXPECT_TRUE(test::SameBitmap(test::DecodeGif(GifPicture(Screen(), 0, 0)), test::InkOf(Screen(), 639, 479)));
  EXPECT_TRUE(test::SameBitmap(test::DecodeGif(GifPicture(Screen(), 588, 414)), test::InkOf(Screen(), 588, 414)));
  DrawNoise();
  const std::string noise = GifPicture(Screen(), 0, 0);
  EXPECT_GT(noise.size(), 30000u);
  EXPECT_TRUE(test::SameBitmap(test::DecodeGif(noise), test::InkOf(Screen(), 639, 479)));
  // Sizes around the code width changes and a single pixel.
  for (auto [c, r] : {std::pair{1, 1}, {6, 1}, {13, 1}, {600, 2}}) {
    EXPECT_TRUE(test::SameBitmap(test::DecodeGif(GifPicture(Screen(), c, r)), test::InkOf(Screen(), c, r)))
        << c << "," << r;
  }
}

TEST_F(Hardcopy, GifFileNamedAfterTheStarReplacesTheOldOne) {
  folder.Write("RCAS.gif", std::string(100000, 'x'));
  DrawAChart();
  ASSERT_TRUE(SaveScreenAsGif(588, 414));
  const test::Bitmap decoded = test::DecodeGif(folder.Read("RCAS.gif"));
  EXPECT_EQ(decoded.width, 589);
  EXPECT_EQ(decoded.height, 415);
  EXPECT_TRUE(test::SameBitmap(decoded, test::InkOf(Screen(), 588, 414)));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no file left behind";
}

TEST_F(Hardcopy, AGifThatCannotBeWrittenIsNamedInABox) {
  test::ScriptedDeviceScope dev;
  dev->Push('x');
  std::filesystem::create_directory(folder.path() / "RCAS.gif");
  EXPECT_FALSE(SaveScreenAsGif(0, 0));
  EXPECT_TRUE(Shown(*dev, "Fehler!"));
  EXPECT_TRUE(Shown(*dev, "RCAS.gif"));
}

}  // namespace
}  // namespace brelkin
