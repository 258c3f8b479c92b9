#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/framebuffer_ppm.h"
#include "platform/graphics.h"

namespace brelkin::platform {
namespace {

using Points = std::set<std::pair<int, int>>;

// Every pixel (absolute) that is not colour 0.
Points Ink(const Framebuffer& fb) {
  Points ink;
  for (int y = 0; y < GRAPHICS_HEIGHT; ++y)
    for (int x = 0; x < GRAPHICS_WIDTH; ++x)
      if (fb.Pixels()[y * GRAPHICS_WIDTH + x] != 0) ink.insert({x, y});
  return ink;
}

TEST(Framebuffer, StartsBlackWithTheWholeScreenAsViewport) {
  Framebuffer fb;
  EXPECT_EQ(fb.Pixels().size(), 640u * 480u);
  EXPECT_TRUE(Ink(fb).empty());
  EXPECT_EQ(fb.MaxX(), 639);
  EXPECT_EQ(fb.MaxY(), 479);
  const Viewport v = fb.GetViewport();
  EXPECT_EQ(std::make_pair(v.left, v.top), std::make_pair(0, 0));
  EXPECT_EQ(std::make_pair(v.right, v.bottom), std::make_pair(639, 479));
  EXPECT_EQ(fb.Colour(), 15);
}

TEST(Framebuffer, PaletteIsTheStandardVgaOne) {
  EXPECT_EQ(VGA_PALETTE[0].red + VGA_PALETTE[0].green + VGA_PALETTE[0].blue, 0);
  const Rgb brown = VGA_PALETTE[6];
  EXPECT_EQ(std::vector<int>({brown.red, brown.green, brown.blue}), std::vector<int>({170, 85, 0}));
  const Rgb lightBlue = VGA_PALETTE[9];
  EXPECT_EQ(std::vector<int>({lightBlue.red, lightBlue.green, lightBlue.blue}), std::vector<int>({85, 85, 255}));
  const Rgb white = VGA_PALETTE[15];
  EXPECT_EQ(std::vector<int>({white.red, white.green, white.blue}), std::vector<int>({255, 255, 255}));
}

TEST(Framebuffer, LinesDrawBothEndPoints) {
  struct Case {
    int x1, y1, x2, y2;
    Points expected;
  };
  const Case cases[] = {
      {2, 3, 5, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {5, 3, 2, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
      {7, 1, 7, 4, {{7, 1}, {7, 2}, {7, 3}, {7, 4}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {3, 0, 0, 3, {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
      {9, 9, 9, 9, {{9, 9}}},
      {0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
  };
  for (const Case& c : cases) {
    Framebuffer fb;
    fb.Line(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(Ink(fb), c.expected) << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

// Any slope: one pixel per step along the longer axis, each within half a
// pixel of the ideal line, both ends included.
TEST(Framebuffer, SlopedLinesFollowTheIdealLine) {
  const std::pair<int, int> ends[] = {{37, 11}, {11, 37}, {-29, 17}, {-5, -40}, {40, -1}, {1, 40}};
  for (auto [dx, dy] : ends) {
    Framebuffer fb;
    fb.Line(100, 100, 100 + dx, 100 + dy);
    const Points ink = Ink(fb);
    EXPECT_EQ(ink.size(), static_cast<std::size_t>(std::max(std::abs(dx), std::abs(dy)) + 1)) << dx << "," << dy;
    EXPECT_TRUE(ink.count({100, 100}) && ink.count({100 + dx, 100 + dy})) << dx << "," << dy;
    for (auto [x, y] : ink) {
      const double distance = std::abs(dy * (x - 100) - dx * (y - 100)) / std::hypot(dx, dy);
      EXPECT_LE(distance, 0.75) << dx << "," << dy << " at " << x << "," << y;
    }
  }
}

TEST(Framebuffer, LineToDrawsFromTheCurrentPointAndMovesIt) {
  Framebuffer fb;
  fb.MoveTo(10, 10);
  fb.LineTo(12, 10);
  fb.LineTo(12, 11);
  EXPECT_EQ(Ink(fb), (Points{{10, 10}, {11, 10}, {12, 10}, {12, 11}}));
  EXPECT_EQ(std::make_pair(fb.CurrentX(), fb.CurrentY()), std::make_pair(12, 11));
}

TEST(Framebuffer, CircleOutlineByTheMidpointAlgorithm) {
  Framebuffer fb;
  fb.Circle(10, 10, 2);
  EXPECT_EQ(Ink(fb), (Points{{12, 10}, {8, 10}, {10, 12}, {10, 8}, {12, 11}, {8, 11}, {12, 9}, {8, 9},
                             {11, 12}, {9, 12}, {11, 8}, {9, 8}}));
  Framebuffer dot;
  dot.Circle(5, 6, 0);
  EXPECT_EQ(Ink(dot), (Points{{5, 6}}));

  Framebuffer big;
  big.Circle(300, 200, 50);
  const Points ink = Ink(big);
  for (auto [x, y] : ink) {
    EXPECT_NEAR(std::hypot(x - 300, y - 200), 50.0, 0.75) << x << "," << y;
    EXPECT_TRUE(ink.count({600 - x, y}) && ink.count({x, 400 - y}) && ink.count({300 + (y - 200), 200 + (x - 300)}));
  }
  EXPECT_TRUE(ink.count({350, 200}) && ink.count({250, 200}) && ink.count({300, 150}) && ink.count({300, 250}));
  EXPECT_FALSE(ink.count({300, 200}));
}

TEST(Framebuffer, DrawingIsRelativeToTheViewportAndClippedToIt) {
  Framebuffer fb;
  fb.SetViewport({100, 100, 199, 149, true});
  fb.Line(-50, 10, 300, 10);
  fb.Circle(0, 0, 3);
  fb.PutPixel(200, 20, 14);
  fb.PutPixel(5, 5, 14);
  const Points ink = Ink(fb);
  for (auto [x, y] : ink) {
    EXPECT_GE(x, 100);
    EXPECT_LE(x, 199);
    EXPECT_GE(y, 100);
    EXPECT_LE(y, 149);
  }
  for (int x = 100; x <= 199; ++x) EXPECT_TRUE(ink.count({x, 110})) << x;
  EXPECT_TRUE(ink.count({103, 100}) && ink.count({100, 103}));  // the quarter of the circle inside
  EXPECT_EQ(fb.GetPixel(5, 5), 14);                           // read back relative to the viewport
  EXPECT_EQ(fb.Pixels()[105 * 640 + 105], 14);
  EXPECT_EQ(fb.GetPixel(-200, 0), 0);  // off the screen

  Framebuffer loose;
  loose.SetViewport({100, 100, 199, 149, false});
  loose.Line(-50, 10, 300, 10);
  const Points wide = Ink(loose);
  EXPECT_EQ(wide.size(), 351u);
  EXPECT_TRUE(wide.count({50, 110}) && wide.count({400, 110}));
  loose.Line(-500, 0, 0, 0);  // only the part on the screen
  EXPECT_TRUE(Ink(loose).count({0, 100}));
}

TEST(Framebuffer, FarAwayCoordinatesCostNothingAndDrawTheVisiblePart) {
  Framebuffer fb;
  fb.Line(-2000000000, 240, 2000000000, 240);
  fb.Line(320, -2000000000, 320, 2000000000);
  fb.Circle(0, 0, 2000000000);
  const Points ink = Ink(fb);
  EXPECT_EQ(ink.size(), 640u + 480u - 1u);
  EXPECT_TRUE(ink.count({0, 240}) && ink.count({639, 240}) && ink.count({320, 0}) && ink.count({320, 479}));
}

TEST(Framebuffer, ClearsTheViewportOrTheScreen) {
  Framebuffer fb;
  fb.Line(0, 0, 639, 479);
  fb.SetViewport({0, 0, 99, 99, true});
  fb.ClearViewport();
  EXPECT_EQ(fb.GetPixel(50, 50), 0);
  EXPECT_EQ(fb.Pixels()[479 * 640 + 639], 15);
  fb.ClearScreen();
  EXPECT_TRUE(Ink(fb).empty());
  EXPECT_EQ(fb.GetViewport().right, 99);
}

TEST(Framebuffer, GenerationCountsChanges) {
  Framebuffer fb;
  const uint64_t start = fb.Generation();
  fb.PutPixel(1, 1, 0);  // no change
  EXPECT_EQ(fb.Generation(), start);
  fb.PutPixel(1, 1, 4);
  EXPECT_GT(fb.Generation(), start);
}

// "T" of the console font: 7E 7E 5A 18 18 18 3C 00.
TEST(Framebuffer, TextInTheConsoleFontScaled) {
  const std::vector<std::string> rows = {
      ".XXXXXX.", ".XXXXXX.", ".X.XX.X.", "...XX...", "...XX...", "...XX...", "..XXXX..", "........"};
  for (int size : {1, 3}) {
    Framebuffer fb;
    fb.SetColour(14);
    fb.SetTextSize(size);
    fb.OutTextXY(20, 30, "T");
    for (int y = 0; y < 8 * size; ++y)
      for (int x = 0; x < 8 * size; ++x)
        EXPECT_EQ(fb.GetPixel(20 + x, 30 + y), rows[y / size][x / size] == 'X' ? 14 : 0)
            << "size " << size << " at " << x << "," << y;
    EXPECT_EQ(Ink(fb).size(), 26u * size * size);
  }
  Framebuffer two;
  two.OutTextXY(0, 0, "TT");
  EXPECT_EQ(two.GetPixel(9, 0), 15);  // the second glyph starts at x = 8
  EXPECT_EQ(two.GetPixel(8, 0), 0);
}

TEST(Framebuffer, TextWidthAndHeight) {
  Framebuffer fb;
  EXPECT_EQ(fb.TextWidth("T"), 8);
  EXPECT_EQ(fb.TextHeight("T"), 8);
  EXPECT_EQ(fb.TextWidth("Berechnung"), 80);
  EXPECT_EQ(fb.TextWidth(""), 0);
  fb.SetTextSize(2);
  EXPECT_EQ(fb.TextWidth("Berechnung"), 160);
  EXPECT_EQ(fb.TextHeight("x"), 16);
  fb.SetTextSize(0);
  EXPECT_EQ(fb.TextSize(), 1);
  fb.SetTextSize(99);
  EXPECT_EQ(fb.TextSize(), 10);
}

TEST(Framebuffer, PpmHoldsThePalettesRgb) {
  Framebuffer fb;
  fb.PutPixel(1, 0, 9);
  fb.PutPixel(639, 479, 15);
  const std::string ppm = PpmImage(fb);
  const std::string header = "P6\n640 480\n255\n";
  ASSERT_EQ(ppm.size(), header.size() + 640u * 480u * 3u);
  EXPECT_EQ(ppm.substr(0, header.size()), header);
  EXPECT_EQ(ppm.substr(header.size(), 6), std::string("\0\0\0\x55\x55\xFF", 6));
  EXPECT_EQ(ppm.substr(ppm.size() - 3), "\xFF\xFF\xFF");
}

}  // namespace
}  // namespace brelkin::platform
