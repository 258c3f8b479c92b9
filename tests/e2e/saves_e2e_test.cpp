// Saves as the user sees them and as the disk keeps them: Ctrl+S confirms a
// save on the status row, and a start cleans up what a killed run left.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_support.h"

namespace brelkin::e2e {
namespace {

TEST(SavesE2e, CtrlSConfirmsTheSaveOnTheStatusRow) {
  struct Case {
    std::string keys;
    std::string status;  // row 25, columns 1-39
  };
  const Case cases[] = {
      {"Ctrl+L \"CEP\" Enter Ctrl+S", "Gespeichert: CEPU.STV"},
      {"Ctrl+L Home Down Enter Enter Ctrl+S", "Gespeichert: SONNE.STV"},
      // A star file that cannot be read is not saved over: a box, no confirmation.
      {"Ctrl+L \"LY\" Enter Enter Ctrl+S Enter", ""},
      // The next command draws the sheet afresh.
      {"Ctrl+L \"CEP\" Enter Ctrl+S Alt+L Esc", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Sandbox box;
    fs::remove(box.Data() / "LYRRR.STV");
    fs::create_directory(box.Data() / "LYRRR.STV");
    const Outcome run = box.Start(c.keys);
    EXPECT_CLEAN_RUN(run);
    std::string status = run.Last().At(1, 25, 39);
    while (!status.empty() && status.back() == ' ') status.pop_back();
    EXPECT_EQ(status, c.status) << run.Last().Show();
  }
}

TEST(SavesE2e, StartRemovesTheTemporaryFilesOfAKilledRun) {
  Sandbox box;
  // Process 999999999 cannot exist; process 1 always runs.
  const std::string killed[] = {".CEPU.STV.brelkin-999999999-Qw3rTy", ".SONNE.STV.brelkin-999999999-000000"};
  const std::string kept[] = {".CEPU.STV.brelkin-1-Qw3rTy", ".CEPU.STV.Qw3rTy", "notiz.txt"};
  for (const std::string& name : killed) box.WriteData(name, "R Lyr\r\n");
  for (const std::string& name : kept) box.WriteData(name, "R Lyr\r\n");
  const Outcome run = box.Start("");
  EXPECT_CLEAN_RUN(run);
  for (const std::string& name : killed) EXPECT_FALSE(fs::exists(box.Data() / name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(fs::exists(box.Data() / name)) << name;
}

}  // namespace
}  // namespace brelkin::e2e
