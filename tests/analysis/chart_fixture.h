// Common ground of the chart tests: the program's state at its start values,
// a canvas prepared as the graphics screen is on opening, a small star to
// draw, and questions about the picture: is a pixel inked, does a text stand
// at a place exactly as the font draws it there.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "analysis/graphics_setup.h"
#include "core/stardata.h"
#include "core/settings.h"
#include "platform/graphics.h"
#include "support/program_state.h"
#include "support/star_directory.h"

namespace brelkin::test {

class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartProgramState();
    MakeStarDirectory({"TSTX"});
    starDirectory.current = starDirectory.At(2);
    settings.rangeFrom = 2300000;
    settings.rangeTo = 2500000;
    PrepareCanvas(platform::GraphicsScreen());
  }
  void TearDown() override { ResetProgramData(); }

  static void SetStar(const std::string& name, int16_t maxMag, int16_t minMag, long double period,
                      JulianDate maxDate) {
    StarRecord& s = currentStar.record;
    s.name = name;
    s.maxMag = maxMag;
    s.minMag = minMag;
    s.period = period;
    s.maxDate = maxDate;
  }
  static void Add(JulianDate jd, int16_t mag, int16_t kind = KIND_VISUAL) {
    Observation obs;
    obs.jd = jd;
    obs.mag = mag;
    obs.kind = kind;
    ASSERT_TRUE(currentStar.observations.Append(obs));
  }

  static const platform::Framebuffer& Picture() { return platform::GraphicsScreen(); }
  static bool Ink(int x, int y) { return Picture().GetPixel(x, y) != 0; }
  // The pixels inked within the rectangle (inclusive corners).
  static int InkIn(int left, int top, int right, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = left; x <= right; ++x) n += Ink(x, y) ? 1 : 0;
    return n;
  }

  // The text's cell box on the picture holds exactly the ink of `cp437`
  // drawn alone at (x, y) in the given character size (the top `rows` rows
  // of it, when something else is drawn across its foot).
  static ::testing::AssertionResult TextAt(int x, int y, const std::string& cp437, int size = 1, int rows = 0) {
    platform::Framebuffer alone;
    alone.SetColour(15);
    alone.SetTextSize(size);
    alone.OutTextXY(x, y, cp437);
    const int width = alone.TextWidth(cp437);
    const int height = rows > 0 ? rows : alone.TextHeight(cp437);
    int drawn = 0;
    for (int j = y; j < y + height; ++j) {
      for (int i = x; i < x + width; ++i) {
        const bool want = alone.GetPixel(i, j) != 0;
        drawn += want ? 1 : 0;
        if (want != Ink(i, j))
          return ::testing::AssertionFailure() << "\"" << cp437 << "\" at (" << x << ", " << y
                                               << "): pixel (" << i << ", " << j << ") differs";
      }
    }
    if (drawn == 0 && cp437.find_first_not_of(' ') != std::string::npos)
      return ::testing::AssertionFailure() << "the font drew nothing for \"" << cp437 << "\"";
    return ::testing::AssertionSuccess();
  }

  // A circle of radius 2 centred on (x, y): its four extreme points inked,
  // the centre not.
  static ::testing::AssertionResult CircleAt(int x, int y) {
    if (Ink(x + 2, y) && Ink(x - 2, y) && Ink(x, y + 2) && Ink(x, y - 2) && !Ink(x, y))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no circle at (" << x << ", " << y << ")";
  }
  // The fainter-than triangle at (x, y): its top edge from x - 2 to x + 2 at
  // y - 1, its tip at (x, y + 2), its inside empty.
  static ::testing::AssertionResult FainterAt(int x, int y) {
    for (int i = x - 2; i <= x + 2; ++i)
      if (!Ink(i, y - 1)) return ::testing::AssertionFailure() << "no top edge at (" << i << ", " << y - 1 << ")";
    if (Ink(x, y + 2) && !Ink(x, y) && !Ink(x, y + 3)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no fainter mark at (" << x << ", " << y << ")";
  }
};

}  // namespace brelkin::test
