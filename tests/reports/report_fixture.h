// Common ground of the report tests: a fresh program state, a scripted key
// device, the clock at Sunday 03.08.1997, 20:30 MEZ, and a temporary data
// directory whose star files the tests write and whose report files they
// read.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/starfile.h"
#include "core/stardirectory.h"
#include "core/temp_folder.h"
#include "platform/clock.h"
#include "support/program_state.h"
#include "support/star_directory.h"
#include "ui/scripted_device.h"

namespace brelkin::test {

class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartProgramState();
    ASSERT_TRUE(platform::FixClock("1997-08-03T20:30:00"));
  }
  void TearDown() override { ResetProgramData(); }

  // A star file in the data directory.
  void WriteStar(const std::string& fileName, const StarRecord& star, const ObservationList& list) {
    folder_.Write(fileName + ".STV", FormatStarFile(star, list));
  }
  // The star directory over the files written, in the order given.
  void UseStars(const std::vector<std::string>& names) { MakeStarDirectory(names, folder_.str()); }

  static Observation Estimate(const std::string& date, int16_t mag, int16_t kind = KIND_VISUAL,
                              const std::string& remark = "B") {
    return Observation{DateTextToJD(date), mag, kind, remark};
  }

  // A file's lines without their CR LF.
  std::vector<std::string> Lines(const std::string& name) const {
    std::vector<std::string> lines;
    const std::string data = folder_.Read(name);
    std::size_t pos = 0;
    while (pos < data.size()) {
      std::size_t end = data.find("\r\n", pos);
      if (end == std::string::npos) end = data.size();
      lines.push_back(data.substr(pos, end - pos));
      pos = end + 2;
    }
    return lines;
  }

  testing::TempFolder folder_{"reports"};
  ScriptedDeviceScope device_;
};

}  // namespace brelkin::test
