#include "reports/report_pager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/temp_folder.h"
#include "platform/printer.h"
#include "support/program_state.h"
#include "ui/screen_text.h"
#include "ui/scripted_device.h"

namespace brelkin {
namespace {

using test::ScreenText;

class ReportPagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartProgramState();
    reportPager = ReportPager{};
    platform::SetPrinterTarget(folder_.PathOf("printer.prn"));
  }
  void TearDown() override {
    platform::SetPrinterTarget("");
    test::ResetProgramData();
  }
  std::string Printed() const { return folder_.Read("printer.prn"); }

  testing::TempFolder folder_{"pager"};
  test::ScriptedDeviceScope dev_;
};

std::string PrinterLine(const std::string& text) { return "    " + text + "\r\n"; }

TEST_F(ReportPagerTest, PrinterPagesHold59LinesWithTheHeaderRepeated) {
  settings.printOutput = true;
  PagerBegin();
  reportPager.pagerHeader = "Kopf";
  for (int i = 1; i <= 130; ++i) PagerLine("Zeile " + std::to_string(i));
  PagerEnd();

  std::string expected;
  for (int i = 1; i <= 59; ++i) expected += PrinterLine("Zeile " + std::to_string(i));
  expected += "\f   Kopf\r\n";
  for (int i = 60; i <= 117; ++i) expected += PrinterLine("Zeile " + std::to_string(i));
  expected += "\f   Kopf\r\n";
  for (int i = 118; i <= 130; ++i) expected += PrinterLine("Zeile " + std::to_string(i));
  expected += "\f";
  EXPECT_EQ(Printed(), expected);
  EXPECT_EQ(dev_->KeysRead(), 0);
}

TEST_F(ReportPagerTest, PrinterWithoutHeaderStartsPagesWithTheNextLine) {
  settings.printOutput = true;
  PagerBegin();
  for (int i = 1; i <= 60; ++i) PagerLine(std::to_string(i));
  EXPECT_FALSE(folder_.Exists("printer.prn")) << "nothing leaves before the job is complete";
  PagerEnd();
  std::string expected;
  for (int i = 1; i <= 59; ++i) expected += PrinterLine(std::to_string(i));
  // The last page holds one line, so no form feed follows it.
  expected += "\f" + PrinterLine("60");
  EXPECT_EQ(Printed(), expected);
}

TEST_F(ReportPagerTest, ASingleLineEndsWithoutFormFeedOrKey) {
  for (const bool printer : {true, false}) {
    settings.printOutput = printer;
    PagerBegin();
    PagerLine("nur eine");
    PagerEnd();
  }
  EXPECT_EQ(Printed(), PrinterLine("nur eine"));
  EXPECT_EQ(dev_->KeysRead(), 0);
  EXPECT_EQ(ScreenText(1, 1, 8), "nur eine");
}

TEST_F(ReportPagerTest, ScreenPagesHold24LinesAndWaitForAKeyBetween) {
  settings.printOutput = false;
  dev_->Push({'x', 'y'});
  PagerBegin();
  for (int i = 1; i <= 24; ++i) PagerLine("Zeile " + std::to_string(i));
  EXPECT_EQ(dev_->KeysRead(), 0);
  EXPECT_EQ(ScreenText(24, 1, 8), "Zeile 24");
  PagerLine("Zeile 25");
  EXPECT_EQ(dev_->KeysRead(), 1);
  EXPECT_EQ(ScreenText(1, 1, 8), "Zeile 25");
  EXPECT_EQ(ScreenText(2), std::string(80, ' '));
  PagerEnd();
  EXPECT_EQ(dev_->KeysRead(), 1) << "one line on the last page: no wait";
  EXPECT_FALSE(folder_.Exists("printer.prn"));
}

TEST_F(ReportPagerTest, RawBytesGoIntoTheJobWithoutCountingLines) {
  settings.printOutput = true;
  PagerBegin();
  PagerPrint("\x1b=");
  PagerLine("a");
  PagerLine("b");
  PagerEnd();
  EXPECT_EQ(Printed(), "\x1b=" + PrinterLine("a") + PrinterLine("b") + "\f");
}

TEST_F(ReportPagerTest, APrinterThatFailsIsNamedInAnErrorBox) {
  const std::string target = folder_.PathOf("gibt-es-nicht/drucker.prn");
  platform::SetPrinterTarget(target);
  settings.printOutput = true;
  dev_->Push('x');
  PagerBegin();
  PagerLine("a");
  PagerLine("b");
  PagerEnd();
  EXPECT_EQ(dev_->KeysRead(), 1);
  const std::string message = "Drucker: kann nicht in " + target + " schreiben";
  bool titled = false, named = false;
  for (int row = 1; row <= 25; ++row) {
    if (dev_->RowText(row).find("Fehler!") != std::string::npos) titled = true;
    if (dev_->RowText(row).find("Drucker: kann nicht in") != std::string::npos) named = true;
  }
  EXPECT_TRUE(titled);
  EXPECT_TRUE(named) << message;
  EXPECT_TRUE(reportPager.printJob.empty());
}

}  // namespace
}  // namespace brelkin
