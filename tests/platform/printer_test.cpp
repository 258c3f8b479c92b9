#include "platform/printer.h"

#include <gtest/gtest.h>

#include <string>

#include "core/temp_folder.h"
#include "platform/cp437.h"
#include "support/working_directory.h"

namespace brelkin::platform {
namespace {

class Printer : public ::testing::Test {
 protected:
  ~Printer() override { SetPrinterTarget(""); }
  testing::TempFolder folder_{"printer"};
};

TEST_F(Printer, AppendsToTheDefaultFileInTheWorkingDirectory) {
  test::WorkingDirectoryScope cwd;
  std::filesystem::current_path(folder_.path());
  SetPrinterTarget("");
  std::string error;
  ASSERT_TRUE(SendToPrinter("eins\r\n", error));
  ASSERT_TRUE(SendToPrinter(std::string("zwei\f\x1b=", 7), error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(folder_.Read("LPT1.prn"), std::string("eins\r\nzwei\f\x1b=", 13));
}

TEST_F(Printer, AppendsToAConfiguredFileAndKeepsWhatWasThere) {
  folder_.Write("out.prn", "alt\n");
  SetPrinterTarget(folder_.PathOf("out.prn"));
  std::string error;
  ASSERT_TRUE(SendToPrinter(std::string("neu\0\xff", 5), error));
  EXPECT_EQ(folder_.Read("out.prn"), std::string("alt\nneu\0\xff", 9));
}

TEST_F(Printer, AFileThatCannotBeWrittenIsNamedInTheError) {
  const std::string path = folder_.PathOf("fehlt/out.prn");
  SetPrinterTarget(path);
  std::string error;
  EXPECT_FALSE(SendToPrinter("x", error));
  EXPECT_EQ(error, "Drucker: kann nicht in " + path + " schreiben");
}

TEST_F(Printer, ACommandGetsTheBytesOnItsStandardInput) {
  const std::string out = folder_.PathOf("piped.prn");
  SetPrinterTarget("|cat > '" + out + "'");
  std::string big(200000, 'x');  // more than a pipe holds at once
  big += "\f";
  std::string error;
  ASSERT_TRUE(SendToPrinter(big, error)) << error;
  EXPECT_EQ(folder_.Read("piped.prn"), big);
}

TEST_F(Printer, ACommandThatFailsOrStopsReadingIsNamedInTheError) {
  for (const std::string command : {"exit 3", "head -c 1 >/dev/null", "kein-solcher-befehl-xyz"}) {
    SetPrinterTarget("|" + command);
    std::string error;
    EXPECT_FALSE(SendToPrinter(std::string(200000, 'y'), error)) << command;
    EXPECT_EQ(error, "Drucker-Befehl " + command + " fehlgeschlagen");
  }
}

}  // namespace
}  // namespace brelkin::platform
