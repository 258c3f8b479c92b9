// The charts as a user reaches them: from the menu's hot keys on the demo
// stars, with graphics dumps as pictures, the mouse in pixels, and the files
// and printout they leave.
#include <gtest/gtest.h>

#include "analysis/picture_decoders.h"
#include "e2e/e2e_support.h"

namespace brelkin::e2e {
namespace {

const std::string LOAD_R_LEO = "Ctrl+L \"LEO\" Enter ";

// A graphics dump: a binary PPM of 640 x 480, read as ink (any colour but
// black) and not.
test::Bitmap ReadPpmInk(const fs::path& path) {
  test::Bitmap b;
  const std::string data = ReadFile(path);
  const std::string head = "P6\n640 480\n255\n";
  if (data.compare(0, head.size(), head) != 0 || data.size() != head.size() + 640 * 480 * 3) {
    b.error = "not a 640 x 480 PPM: " + path.string();
    return b;
  }
  b.width = 640;
  b.height = 480;
  for (std::size_t i = head.size(); i < data.size(); i += 3)
    b.bits.push_back(data[i] != 0 || data[i + 1] != 0 || data[i + 2] != 0 ? 1 : 0);
  return b;
}

test::Bitmap Crop(const test::Bitmap& b, int width, int height) {
  test::Bitmap c;
  c.width = width;
  c.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) c.bits.push_back(static_cast<uint8_t>(b.At(x, y)));
  return c;
}

TEST(ChartsE2e, CourseOfAMiraStar) {
  Sandbox box;
  const Outcome run = box.Start(LOAD_R_LEO + "Ctrl+P #dump Esc #dump");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 3u);  // and the one at the end of the keys
  EXPECT_TRUE(run.dumps[0].graphics);
  EXPECT_FALSE(run.dumps[1].graphics) << "a key ends the chart";
  const test::Bitmap picture = ReadPpmInk(box.Root() / "dump1.1.ppm");
  ASSERT_EQ(picture.error, "");
  // The axes' corner and the first phase tick.
  EXPECT_EQ(picture.At(45, 5), 1);
  EXPECT_EQ(picture.At(45, 459), 1);
  EXPECT_EQ(picture.At(634, 459), 1);
  EXPECT_EQ(picture.At(45, 461), 1);
}

TEST(ChartsE2e, LightCurveWithTheMouseMarksTwoDatesAndZooms) {
  Sandbox box;
  const Outcome run = box.Start(LOAD_R_LEO +
                                "Ctrl+H Enter Enter #dump "
                                "#mouse=200,300,1 #mouse=200,300,0 #mouse=400,300,1 #mouse=400,300,0 #dump "
                                "#mouse=300,300,2 #mouse=300,300,0 #dump \"s\" #dump");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 5u);  // and the one at the end of the keys
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(run.dumps[static_cast<std::size_t>(i)].graphics) << i;
  EXPECT_FALSE(run.dumps[3].graphics);
  const test::Bitmap marked = ReadPpmInk(box.Root() / "dump1.2.ppm");
  const test::Bitmap zoomed = ReadPpmInk(box.Root() / "dump1.3.ppm");
  ASSERT_EQ(marked.error, "");
  ASSERT_EQ(zoomed.error, "");
  // The difference of the two dates stands on the status line.
  int deltaInk = 0;
  for (int y = 14; y < 22; ++y)
    for (int x = 450; x < 600; ++x) deltaInk += marked.At(x, y);
  EXPECT_GT(deltaInk, 0);
  EXPECT_FALSE(test::SameBitmap(marked, zoomed)) << "the zoom drew a new chart";
  // "s" saved the zoomed chart, without its status line, as LEOR.gif.
  const test::Bitmap gif = test::DecodeGif(ReadFile(box.Data() / "LEOR.gif"));
  ASSERT_EQ(gif.error, "");
  int differing = 0;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (gif.At(x, y) != zoomed.At(x, y)) differing += (y >= 14 && y < 22) ? 0 : 1;
  EXPECT_EQ(differing, 0);
}

TEST(ChartsE2e, LightCurveKeysWithoutMouse) {
  Sandbox box;
  const Outcome run = box.Start(LOAD_R_LEO + "Ctrl+H \"T30\" Enter #dump \"+\" #dump \"-\" Left Right \"k\" \"t\" \"u\" #dump \"d\" #dump");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 5u);  // and the one at the end of the keys
  EXPECT_TRUE(run.dumps[2].graphics);
  EXPECT_FALSE(run.dumps[3].graphics);
  const test::PclPrintout printout = test::DecodePcl(box.DataFile("LPT1.prn"));
  ASSERT_EQ(printout.error, "");
  ASSERT_EQ(printout.pages.size(), 1u);
  EXPECT_EQ(printout.formFeeds, 1);
  EXPECT_TRUE(test::SameBitmap(printout.pages[0], ReadPpmInk(box.Root() / "dump1.3.ppm")));
}

TEST(ChartsE2e, AssociationCardDialogAndPrintout) {
  Sandbox box;
  const Outcome run = box.Start(LOAD_R_LEO + "Ctrl+K \"01.01.2024\" Enter #dump Enter Enter Enter #dump \"d\" #dump");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 4u);  // and the one at the end of the keys
  const Screen& dialog = run.dumps[0];
  EXPECT_TRUE(dialog.Contains("BAV-Helligkeitskurve"));
  EXPECT_TRUE(dialog.Contains("Datum der Kurvenmitte: 01.01.2024"));
  EXPECT_TRUE(dialog.Contains("Darstellung von Tagen: "));
  EXPECT_TRUE(dialog.Contains("Warnung: \"unbekannte\" Helligkeiten"));
  EXPECT_TRUE(run.dumps[1].graphics);
  const test::Bitmap card = ReadPpmInk(box.Root() / "dump1.1.ppm");
  ASSERT_EQ(card.error, "");
  EXPECT_EQ(card.At(587, 413), 1);
  EXPECT_EQ(card.At(588, 413), 0);
  const test::PclPrintout printout = test::DecodePcl(box.DataFile("LPT1.prn"));
  ASSERT_EQ(printout.error, "");
  ASSERT_EQ(printout.pages.size(), 2u);
  EXPECT_EQ(printout.formFeeds, 1);
  EXPECT_TRUE(test::SameBitmap(printout.pages[0], Crop(card, 592, 416)));
}

TEST(ChartsE2e, AGifThatCannotBeWrittenIsReportedAfterTheChart) {
  Sandbox box;
  fs::create_directory(box.Data() / "LEOR.gif");
  const Outcome run = box.Start(LOAD_R_LEO + "Ctrl+H \"T30\" Enter \"s\" #dump Esc");
  EXPECT_CLEAN_RUN(run);
  ASSERT_EQ(run.dumps.size(), 2u);  // and the one at the end of the keys
  EXPECT_FALSE(run.dumps[0].graphics);
  EXPECT_TRUE(run.dumps[0].Contains("Fehler!"));
  EXPECT_TRUE(run.dumps[0].Contains("LEOR.gif"));
}

}  // namespace
}  // namespace brelkin::e2e
