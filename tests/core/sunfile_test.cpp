#include "core/sunfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/starfile.h"
#include "core/temp_folder.h"
#include "support/line_ends.h"
#include "platform/cp437.h"
#include "core/relative_numbers.h"

namespace brelkin {
namespace {

class SunFile : public ::testing::Test {
 protected:
  void SetUp() override {
    currentStar = CurrentStar{};
    starDirectory.Clear();
    ScanStarDirectory(starDirectory, folder.str());
    starDirectory.current = starDirectory.SunEntry();
  }
  void TearDown() override {
    currentStar = CurrentStar{};
    starDirectory.Clear();
  }
  testing::TempFolder folder{"sunfile"};
};

TEST_F(SunFile, EmptySunIsTwoLines) {
  EXPECT_EQ(FormatSunFile(SunData{}), "0\r\n0\r\n");
  EXPECT_TRUE(WriteStarFile().saved());
  EXPECT_EQ(folder.Read("SONNE.STV"), "0\r\n0\r\n");
}

TEST_F(SunFile, RoundTripAndRelativeNumbers) {
  SunData& sun = currentStar.sun;
  sun.records = {{2450664.5L, 2, 10, 1, 0}, {2450665.5L, 2, 12, 2, 0}, {2450666.5L, 1, 3, 1, 0}};
  sun.instrumentCount = 2;
  sun.instruments[1] = "Refraktor 60/700";
  sun.instruments[2] = "Spiegel 200/1000";
  EXPECT_TRUE(WriteStarFile().saved());
  EXPECT_EQ(folder.Read("SONNE.STV"),
            "3\r\n"
            " 2.45066450000000E+0006\r\n2\r\n10\r\n1\r\n"
            " 2.45066550000000E+0006\r\n2\r\n12\r\n2\r\n"
            " 2.45066650000000E+0006\r\n1\r\n3\r\n1\r\n"
            "2\r\nRefraktor 60/700\r\nSpiegel 200/1000\r\n");

  ClearStar();
  const LoadResult result = ReadSunFile();
  EXPECT_TRUE(result.found);
  EXPECT_FALSE(result.NeedsWarning());
  ASSERT_EQ(sun.recordCount(), 3);
  EXPECT_EQ(sun.instrumentCount, 2);
  EXPECT_EQ(sun.instruments[2], "Spiegel 200/1000");
  // Derived on reading: instrument 1 shows 4 spots per group, 2 shows 6.
  EXPECT_EQ(sun.records[0].relativeNumber, 35);
  EXPECT_EQ(sun.records[1].relativeNumber, 32);
  EXPECT_EQ(sun.records[2].relativeNumber, 14);
  EXPECT_EQ(instrumentStats.instrumentFactor[1], 1.5L);
}

TEST_F(SunFile, FoundWhateverItsCase) {
  folder.Write("sonne.stv", "1\n 2.45066450000000E+0006\n3\n30\n1\n1\nFernglas\n");
  EXPECT_EQ(ReadSunFile().loaded, 1);
  EXPECT_EQ(currentStar.sun.instruments[1], "Fernglas");
  EXPECT_TRUE(WriteStarFile().saved());
  EXPECT_FALSE(folder.Exists("SONNE.STV"));
  EXPECT_EQ(folder.Read("sonne.stv").substr(0, 3), "1\r\n");
}

TEST_F(SunFile, SurplusDesignationsAreKept) {
  std::string data = "1\r\n 2.45066450000000E+0006\r\n1\r\n5\r\n11\r\n11\r\n";
  for (int i = 1; i <= 11; ++i) data += "Instrument " + std::to_string(i) + "\r\n";
  SunData sun;
  const LoadResult result = ParseSunFile(data, sun);
  EXPECT_FALSE(result.NeedsWarning());
  EXPECT_EQ(sun.instrumentCount, 9);
  EXPECT_EQ(sun.instruments[9], "Instrument 9");
  EXPECT_EQ(sun.surplusInstruments, (std::vector<std::string>{"Instrument 10", "Instrument 11"}));
  EXPECT_EQ(FormatSunFile(sun), data);
  InstrumentStats stats;
  RecomputeRelativeNumbers(sun, stats);  // instrument 11 lies outside the table: factor 1
  EXPECT_EQ(sun.records[0].relativeNumber, 15);
}

TEST_F(SunFile, BadCountsNeverEmptyTheFile) {
  SunData sun;
  LoadResult result = ParseSunFile("-2\r\n 2.45066450000000E+0006\r\n1\r\n5\r\n1\r\n1\r\nFernglas\r\n", sun);
  EXPECT_TRUE(result.countOutOfRange);
  EXPECT_TRUE(result.incomplete);
  EXPECT_EQ(sun.recordCount(), 0);

  // More records than a list can hold: the first 32767 are kept, the
  // designations behind the rest are still found.
  std::string data = "32770\r\n";
  for (int i = 0; i < 32770; ++i) data += " 2.45066450000000E+0006\r\n1\r\n5\r\n1\r\n";
  data += "1\r\nFernglas\r\n";
  result = ParseSunFile(data, sun);
  EXPECT_EQ(sun.recordCount(), MAX_OBSERVATIONS);
  EXPECT_TRUE(result.truncated);
  EXPECT_TRUE(result.incomplete);
  EXPECT_EQ(sun.instruments[1], "Fernglas");

  // Such a file is not overwritten.
  const std::string negative = "-1\r\n 2.45066450000000E+0006\r\n1\r\n5\r\n1\r\n";
  folder.Write("SONNE.STV", negative);
  EXPECT_TRUE(ReadSunFile().incomplete);
  EXPECT_EQ(WriteStarFile().status, SaveStatus::Refused);
  EXPECT_EQ(folder.Read("SONNE.STV"), negative);
  // With nothing behind the count there is nothing to lose.
  EXPECT_FALSE(ParseSunFile("-1\r\n\r\n", sun).incomplete);

  // A file cut inside its first record holds no whole record: none is read.
  result = ParseSunFile("2\r\n 2.45066450000000E+0006\r\n4", sun);
  EXPECT_TRUE(result.shortFile);
  EXPECT_TRUE(result.recordsMissing);
  EXPECT_EQ(sun.recordCount(), 0);
  EXPECT_EQ(sun.instrumentCount, 0);
}

const char* const TWO_RECORDS =
    "2\r\n"
    " 2.45066450000000E+0006\r\n2\r\n10\r\n1\r\n"
    " 2.45066550000000E+0006\r\n1\r\n3\r\n1\r\n"
    "1\r\nRefraktor\r\n";

// The sun file from an old editor or a transfer: every record is read, and
// blank lines or the end-of-file mark behind it lock nothing.
TEST_F(SunFile, EveryLineEndAndTrailingBlanksReadTheWholeFile) {
  for (const std::string& data : {test::WithLineEnds(TWO_RECORDS, "\r"), test::WithLineEnds(TWO_RECORDS, "\n"),
                                  test::WithLineEnds(TWO_RECORDS, "\r\r\n"),
                                  std::string(TWO_RECORDS) + "   \r\n", std::string(TWO_RECORDS) + "\x1a",
                                  std::string(TWO_RECORDS) + "\r\n \r\n\r\n\x1a\x1a"}) {
    SCOPED_TRACE(::testing::PrintToString(data));
    folder.Write("SONNE.STV", data);
    ClearStar();
    const LoadResult result = ReadSunFile();
    EXPECT_FALSE(result.NeedsWarning());
    EXPECT_FALSE(result.incomplete);
    EXPECT_EQ(currentStar.sun.recordCount(), 2);
    EXPECT_EQ(currentStar.sun.instruments[1], "Refraktor");
    ASSERT_TRUE(WriteStarFile().saved());
    EXPECT_EQ(folder.Read("SONNE.STV"), TWO_RECORDS);
  }
}

// A count larger than the records present: only whole records are read, the
// box says how many, and a save writes exactly them.
TEST_F(SunFile, ACountLargerThanTheRecordsReadsThoseThere) {
  const std::string twoRecords = std::string(TWO_RECORDS).substr(0, std::string(TWO_RECORDS).find("1\r\nRefraktor"));
  for (const std::string& tail : {std::string(), std::string(" 2.45066650000000E+0006\r\n4\r\n"),
                                  std::string("\r\n  \r\n\r\n\r\n\r\n")}) {
    SCOPED_TRACE(::testing::PrintToString(tail));
    folder.Write("SONNE.STV", "45" + twoRecords.substr(1) + tail);
    ClearStar();
    const LoadResult result = ReadSunFile();
    EXPECT_EQ(result.loaded, 2);
    EXPECT_TRUE(result.recordsMissing);
    EXPECT_FALSE(result.incomplete);
    EXPECT_EQ(LoadWarningLines(result),
              (std::vector<std::string>{"Die Datei nennt 45 Beobachtungen,", "enthält nur 2; 2 gelesen."_cp}));
    ASSERT_TRUE(WriteStarFile().saved());
    EXPECT_EQ(folder.Read("SONNE.STV"), twoRecords + "0\r\n");
  }
  // Without even its count the file is not replaced.
  folder.Write("SONNE.STV", "");
  ClearStar();
  EXPECT_TRUE(ReadSunFile().headerCut);
  EXPECT_EQ(WriteStarFile().status, SaveStatus::Refused);
}

TEST_F(SunFile, DatesThatAreNoNumberAreNamed) {
  std::string data = TWO_RECORDS;
  data.replace(data.find(" 2.45066550000000E+0006"), 23, "NaN");
  SunData sun;
  const LoadResult result = ParseSunFile(data, sun);
  EXPECT_EQ(sun.recordCount(), 2);
  EXPECT_EQ(LoadWarningLines(result), (std::vector<std::string>{"Keine Zahl, als 0 gelesen:", "Datum von Beob. 2"}));
}

TEST_F(SunFile, DevicesAreNotRead) {
  std::filesystem::create_symlink("/dev/zero", folder.PathOf("SONNE.STV"));
  const LoadResult result = ReadSunFile();  // would fill the memory
  EXPECT_TRUE(result.unreadable);
  EXPECT_EQ(WriteStarFile().status, SaveStatus::Refused);
}

}  // namespace
}  // namespace brelkin
