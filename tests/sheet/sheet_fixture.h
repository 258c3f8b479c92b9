// Common ground of the sheet tests: a fresh screen, keyboard and editors, a
// scripted key device, default settings, an empty current star that is a
// star file of the directory, and the clock fixed at 03.08.1997, 20:30 local
// time (the settings keep the time zone MEZ unless a test says otherwise).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/cp437.h"
#include "core/datetime.h"
#include "core/settings.h"
#include "core/stardata.h"
#include "core/stardirectory.h"
#include "platform/clock.h"
#include "sheet/star_sheet.h"
#include "sun/sun_list.h"
#include "support/program_state.h"
#include "support/star_directory.h"
#include "ui/keyboard.h"
#include "ui/line_editor.h"
#include "ui/screen.h"
#include "ui/screen_text.h"
#include "ui/scripted_device.h"

namespace brelkin::test {

class SheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartProgramState();
    MakeStarDirectory({"CYGCHI"});
    starEntry_ = starDirectory.At(2);
    starDirectory.current = starEntry_;
    ASSERT_TRUE(platform::FixClock("1997-08-03T20:30:00"));
  }
  void TearDown() override {
    ResetProgramData();
    sunSheetDrawer = nullptr;
  }

  void MakeNewCurrent() { starDirectory.current = starDirectory.NewEntry(); }
  // The program draws the sun's sheet through the sunspot list.
  void MakeSunCurrent() {
    starDirectory.current = starDirectory.SunEntry();
    sunSheetDrawer = [] { ShowSunList(false); };
  }

  // Appends an estimate in file order (dates in local time of the settings).
  static Observation& AddObservation(const std::string& date, int16_t mag, int16_t kind = KIND_VISUAL,
                                     const std::string& remark = "") {
    Observation obs;
    obs.jd = DateTextToJD(date);
    obs.mag = mag;
    obs.kind = kind;
    obs.remark = remark;
    EXPECT_TRUE(currentStar.observations.Append(obs));
    return *currentStar.observations.At(currentStar.observations.count());
  }

  // The screen model as it is now, and the page the key device was shown
  // last (what the user saw while the last key was read).
  static std::string Now(int row, int column = 1, int length = SCREEN_COLUMNS) {
    return ScreenText(row, column, length);
  }
  std::string Seen(int row, int column = 1, int length = SCREEN_COLUMNS) const {
    return Cp437ToUtf8(dev->TextAt(column, row, length));
  }

  ScriptedDeviceScope dev;
  StarDirectoryEntry* starEntry_ = nullptr;
};

}  // namespace brelkin::test
