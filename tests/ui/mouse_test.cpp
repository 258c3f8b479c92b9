#include "ui/mouse.h"

#include <gtest/gtest.h>

#include "ui/scripted_device.h"
#include "ui/video_mode.h"

namespace brelkin {
namespace {

class MouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mouseDriver = MouseDriver{};
    videoMode = VIDEO_MODE_TEXT;
  }
  void TearDown() override {
    mouseDriver = MouseDriver{};
    videoMode = VIDEO_MODE_TEXT;
  }
  test::ScriptedDeviceScope dev;
};

TEST_F(MouseTest, WithoutAMouseNothingIsPresent) {
  MouseReset();
  EXPECT_FALSE(mouseDriver.mousePresent);
  EXPECT_EQ(mouseDriver.cellWidth, 0);
  EXPECT_EQ(mouseDriver.cellHeight, 0);
  // Nothing divides by the empty cell size.
  int16_t column = 0, row = 0;
  MouseGetPosition(column, row);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 1);
}

struct ModeCase {
  uint8_t mode;
  uint16_t width, height;
};

TEST_F(MouseTest, ResetChoosesTheCellSizeOfTheScreenMode) {
  dev->SetHasMouse(true);
  const ModeCase cases[] = {
      {0, 8, 8}, {3, 8, 8}, {7, 9, 14}, {4, 1, 1}, {0x0D, 1, 1}, {0x10, 1, 1}, {0x12, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    mouseDriver = MouseDriver{};
    videoMode = c.mode;
    MouseReset();
    EXPECT_TRUE(mouseDriver.mousePresent);
    EXPECT_EQ(mouseDriver.cellWidth, c.width);
    EXPECT_EQ(mouseDriver.cellHeight, c.height);
  }
  // A mode outside the table keeps the last cell size.
  videoMode = VIDEO_MODE_TEXT;
  MouseReset();
  videoMode = 0x13;
  MouseReset();
  EXPECT_EQ(mouseDriver.cellWidth, 8);
  EXPECT_EQ(mouseDriver.cellHeight, 8);
}

TEST_F(MouseTest, GraphicsPositionsArePixelsPlusOne) {
  dev->SetHasMouse(true);
  dev->SetMouse({320, 200, 0});
  videoMode = VIDEO_MODE_VGA;
  MouseReset();
  int16_t column = 0, row = 0;
  MouseGetPosition(column, row);
  EXPECT_EQ(column, 321);
  EXPECT_EQ(row, 201);

  dev->SetMouse({0, 0, 0});
  MouseSetPosition(321, 201);
  EXPECT_EQ(dev->LastMousePositionSet(), std::make_pair(320, 200));
  MouseGetPosition(column, row);
  EXPECT_EQ(column, 321);
  EXPECT_EQ(row, 201);
}

TEST_F(MouseTest, TextPositionsAreCellsFromOne) {
  dev->SetHasMouse(true);
  dev->SetMouse({10, 4, 0});
  MouseReset();
  int16_t column = 0, row = 0;
  MouseGetPosition(column, row);
  EXPECT_EQ(column, 11);
  EXPECT_EQ(row, 5);
  MouseSetPosition(80, 25);
  EXPECT_EQ(dev->LastMousePositionSet(), std::make_pair(79, 24));
}

TEST_F(MouseTest, PositionsNeedAResetAfterTheModeChanges) {
  // Reset in text mode, then the graphics screen opens: until the next reset
  // the pixel position is read with the text cell size.
  dev->SetHasMouse(true);
  dev->SetMouse({320, 200, 0});
  MouseReset();
  videoMode = VIDEO_MODE_VGA;
  int16_t column = 0, row = 0;
  MouseGetPosition(column, row);
  EXPECT_EQ(column, 41);
  EXPECT_EQ(row, 26);
  MouseReset();
  MouseGetPosition(column, row);
  EXPECT_EQ(column, 321);
  EXPECT_EQ(row, 201);
}

TEST_F(MouseTest, ButtonsFollowTheDevice) {
  dev->SetHasMouse(true);
  dev->PushMouse({5, 5, 1}).PushMouse({5, 5, 0}).PushMouse({6, 5, 2}).PushMouse({6, 5, 4});
  MouseReset();
  EXPECT_EQ(MouseButtons(), 1);
  EXPECT_EQ(MouseButtons(), 0);
  EXPECT_EQ(MouseButtons(), 2);
  EXPECT_EQ(MouseButtons(), 4);
  EXPECT_EQ(MouseButtons(), 4);
}

TEST_F(MouseTest, ShowAndHideThePointer) {
  dev->SetHasMouse(true);
  MouseReset();
  EXPECT_FALSE(mouseDriver.pointerShown);
  MouseShow();
  EXPECT_TRUE(mouseDriver.pointerShown);
  MouseHide();
  EXPECT_FALSE(mouseDriver.pointerShown);
  MouseShow();
  MouseReset();  // a reset hides the pointer
  EXPECT_FALSE(mouseDriver.pointerShown);
}

}  // namespace
}  // namespace brelkin
