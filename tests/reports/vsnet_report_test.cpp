#include "reports/vsnet_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config.h"
#include "platform/cp437.h"
#include "platform/text_device.h"
#include "reports/star_report_fixture.h"
#include "ui/keycodes.h"

namespace brelkin {
namespace {

Observation At(const std::string& dateTime, int16_t mag, int16_t kind = KIND_VISUAL, const std::string& remark = "B") {
  return Observation{DateTextToJD(dateTime), mag, kind, remark};
}

const std::string TRAILER =
    "\r\n\r\nObservations by Erika Muster (EMU.AAVSO)\r\nInstruments: Feldstecher 10x50\r\n";

class VsnetReportTest : public test::StarReportTest {
 protected:
  void SetUp() override {
    StarReportTest::SetUp();
    observerConfig.observerName = "Erika Muster";
    observerConfig.aavsoCode = "EMU";
    observerConfig.instrumentText = "Feldstecher 10x50";
  }
  static StarRecord Star(const std::string& name, const std::string& orderCode = "1") {
    StarRecord star;
    star.name = name;
    star.orderCode = orderCode;
    return star;
  }
};

TEST_F(VsnetReportTest, ReportLinesGiveTheMomentInUt) {
  struct Case {
    int zone;
    std::string localTime;
    int16_t mag;
    std::string remark;
    bool mark;
    std::string line;
  } cases[] = {
      // 21.30 MEZ is 20.30 UT: 20.5 / 24 = .854
      {1, "03.08.1997, 21.30", 850, "B", false, "R And         19970803.854  8.5"},
      {0, "03.08.1997, 20.30", 850, "B", false, "R And         19970803.854  8.5"},
      // 00.30 MESZ is the day before in UT
      {2, "04.08.1997, 00.30", 1234, "B", false, "R And         19970803.938  12.3"},
      {0, "03.08.1997, 20.30", 11200, "B", false, "R And         19970803.854  <12.0"},
      {0, "03.08.1997, 20.30", 11200, "BI", true, "R And         19970803.854  <12.0:"},
      {0, "03.08.1997, 20.30", 850, "BI", false, "R And         19970803.854  8.5"},
      {0, "03.08.1997, 20.30", 850, "Bi", true, "R And         19970803.854  8.5"},
      {0, "03.08.1997, 23.59", 850, "B", false, "R And         19970803.999  8.5"},
  };
  for (const Case& c : cases) {
    settings.timeZone = static_cast<uint8_t>(c.zone);
    EXPECT_EQ(VsnetLine("R And", At(c.localTime, c.mag, KIND_VISUAL, c.remark), c.mark), c.line) << c.line;
  }
}

TEST_F(VsnetReportTest, OnlyVisualEstimatesWithARemarkAreReported) {
  struct Case {
    int16_t kind;
    std::string remark;
    bool reportable;
  } cases[] = {{KIND_VISUAL, "B", true},       {KIND_VISUAL, "", false},  {KIND_VISUAL, "_B", false},
               {0, "B", false},                {2, "B", false},           {KIND_VISUAL + MERGE_STEP, "B", true},
               {KIND_VISUAL, "x_", true}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsReportable(Observation{0, 850, c.kind, c.remark}), c.reportable) << c.kind << " " << c.remark;
  }
}

TEST_F(VsnetReportTest, TheDailyListNamesStarsByConstellationFirst) {
  struct Case {
    std::string name, report;
  } cases[] = {{"R And", "ANDR"}, {"V1500 Cyg", "CYGV1500"}, {"rr lyr", "LYRRR"},
               {"X Abcd", "ABCX"}, {"Nova", "NOVA"},        {"T CrB ab", "CRBT"}};
  for (const Case& c : cases) EXPECT_EQ(VsnetDailyName(c.name), c.report) << c.name;
}

TEST_F(VsnetReportTest, ASingleStarReportWithoutReportableEstimates) {
  ObservationList list;
  list.Append(At("03.08.1997, 20.30", 850, 2, "B"));
  list.Append(At("03.08.1997, 20.30", 850, KIND_VISUAL, "_B"));
  EXPECT_EQ(SingleStarReport("R And", list), "\r\n" + TRAILER);
}

TEST_F(VsnetReportTest, TheSingleStarReportIsRefusedWithoutAStar) {
  test::MakeStarDirectory({"ANDR"}, "");
  device_->Push('x');
  WriteSingleStarReport();
  EXPECT_EQ(device_->KeysRead(), 1);
  std::string shown;
  for (int row = 1; row <= 25; ++row) shown += device_->RowText(row) + "\n";
  EXPECT_NE(shown.find("Kein Stern geladen"), std::string::npos) << shown;
  EXPECT_FALSE(folder_.Exists("<neu>.lst"));
}

TEST_F(VsnetReportTest, TheSingleStarReportOfTheStarInMemory) {
  test::MakeStarDirectory({"ANDR"}, "");
  starDirectory.current = starDirectory.At(StarDirectory::FIRST_STAR);
  currentStar.record = Star("R And");
  currentStar.observations.Append(At("01.08.1997, 20.30", 850, KIND_VISUAL, "BI"));
  currentStar.observations.Append(At("02.08.1997, 20.30", 820, 0, "B"));
  currentStar.observations.Append(At("03.08.1997, 20.30", 11200, KIND_VISUAL, "B"));
  WriteSingleStarReport();
  EXPECT_EQ(Read("ANDR.lst"),
            "\r\nR And         19970801.854  8.5\r\nR And         19970803.854  <12.0\r\n" + TRAILER);
}

// The window runs from 12 o'clock local time of its first day; both ends
// are in it. In MEZ that is 11 o'clock UT.
TEST_F(VsnetReportTest, TheDailyListOverAWindowInLocalTime) {
  settings.timeZone = 1;
  AddStar("ANDR", Star("R And"),
          {At("03.08.1997, 11.59", 850), At("03.08.1997, 12.00", 860, KIND_VISUAL, "BI"),
           At("04.08.1997, 12.00", 11200), At("04.08.1997, 12.01", 870)});
  AddStar("ANDS", Star("S And", ""), {At("03.08.1997, 20.00", 900)});  // no order code
  AddStar("CYGV1500", Star("V1500 Cyg"), {At("03.08.1997, 20.00", 1234, 0, "B"), At("03.08.1997, 21.30", 1234)});
  AddUnreadable("CYGX");
  const DailyList list = BuildDailyList(DateTextToJD("1997/08/03") + 0.5L, DateTextToJD("1997/08/03") + 1.5L, {});
  EXPECT_EQ(list.data, "\r\nANDR          19970803.458  8.6:\r\n"
                       "ANDR          19970804.458  <12.0\r\n"
                       "CYGV1500      19970803.854  12.3\r\n" + TRAILER);
  EXPECT_EQ(list.positiveCount, 2);
  EXPECT_EQ(list.negativeCount, 1);
  EXPECT_EQ(list.skipped.count, 1);
  EXPECT_EQ(list.skipped.first, "CYGX.STV");
}

TEST_F(VsnetReportTest, AProgressMarkAfterEveryTenthLine) {
  std::vector<Observation> estimates(25, At("03.08.1997, 20.00", 850));
  AddStar("ANDR", Star("R And"), estimates);
  int marks = 0;
  const DailyList list = BuildDailyList(DateTextToJD("03.08.1997"), DateTextToJD("04.08.1997"), [&] { ++marks; });
  EXPECT_EQ(list.positiveCount, 25);
  EXPECT_EQ(marks, 2);
}

TEST_F(VsnetReportTest, TheDailyListCommandWritesVsnetLstAndShowsTheCounts) {
  AddStar("ANDR", Star("R And"), {At("02.08.1997, 20.00", 850), At("02.08.1997, 21.00", 11200)});
  device_->Push(KEY_ENTER);  // yesterday, 1997/08/02, is offered
  device_->Push(KEY_ENTER);  // one day
  device_->Push('x');
  WriteDailyList();
  EXPECT_EQ(device_->KeysRead(), 3);
  EXPECT_EQ(Lines("vsnet.lst")[1], "ANDR          19970802.833  8.5");
  std::string shown;
  for (int row = 1; row <= 25; ++row) shown += device_->RowText(row) + "\n";
  EXPECT_NE(shown.find("  Beobachtungszahl"), std::string::npos) << shown;
  EXPECT_NE(shown.find("positiv:    1"), std::string::npos) << shown;
  EXPECT_NE(shown.find("negativ:    1"), std::string::npos) << shown;
}

TEST_F(VsnetReportTest, ADateThatIsNoCalendarDateIsAskedAgain) {
  AddStar("ANDR", Star("R And"), {At("02.08.1997, 20.00", 850)});
  auto retype = [this](const std::string& text) {
    for (int i = 0; i < 10; ++i) device_->Push(KEY_DEL);
    device_->Type(text).Push(KEY_ENTER);
  };
  retype("32.13.1997");
  EXPECT_THROW(WriteDailyList(), platform::KeysExhausted);  // the box waits for a key
  std::string seen;
  for (int row = 1; row <= 25; ++row) seen += device_->RowText(row) + "\n";
  EXPECT_NE(seen.find("Kein gültiges Datum:"_cp), std::string::npos) << seen;
  EXPECT_NE(seen.find("\"32.13.1997\""), std::string::npos) << seen;
  EXPECT_FALSE(folder_.Exists("vsnet.lst"));

  retype("32.13.1997");
  device_->Push(KEY_ENTER);  // closes the "Fehler!" box
  retype("02.08.1997");
  device_->Push(KEY_ENTER);  // one day
  device_->Push('x');
  WriteDailyList();
  EXPECT_TRUE(device_->ScriptEmpty());
  EXPECT_EQ(Lines("vsnet.lst")[1], "ANDR          19970802.833  8.5");
}

TEST_F(VsnetReportTest, EscapeInTheDialogWritesNothing) {
  AddStar("ANDR", Star("R And"), {At("02.08.1997, 20.00", 850)});
  device_->Push(KEY_ESC);
  WriteDailyList();
  device_->Push(KEY_ENTER).Push(KEY_ESC);
  WriteDailyList();
  EXPECT_FALSE(folder_.Exists("vsnet.lst"));
}

TEST_F(VsnetReportTest, TheOfferedDateIsTheEntryDateOrYesterday) {
  struct Case {
    std::string entryDate, offered;
  } cases[] = {{"", "1997/08/02"}, {"15.03.1996", "1996/03/15"}, {"*", "1997/08/03"}};
  for (const Case& c : cases) {
    settings.entryDate = c.entryDate;
    device_->Push(KEY_ESC);
    WriteDailyList();
    std::string shown;
    for (int row = 1; row <= 25; ++row) shown += device_->RowText(row) + "\n";
    EXPECT_NE(shown.find("Datum (ab 12 Uhr): " + c.offered), std::string::npos) << c.entryDate << "\n" << shown;
  }
}

}  // namespace
}  // namespace brelkin
