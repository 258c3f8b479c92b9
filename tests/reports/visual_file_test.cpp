#include "reports/visual_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/config.h"
#include "platform/cp437.h"
#include "reports/month_files.h"
#include "reports/monthly_data.h"
#include "reports/report_fixture.h"
#include "reports/visual_format_check.h"

namespace brelkin::test {
namespace {

const std::string CRLF = "\r\n";

class VisualFileTest : public ReportTest {
 protected:
  void SetUp() override {
    ReportTest::SetUp();
    observerConfig.aavsoCode = "MUE";
  }

  static StarRecord Star(const std::string& name, const std::string& orderCode, const std::string& chart) {
    StarRecord star;
    star.name = name;
    star.orderCode = orderCode;
    star.chart = chart;
    return star;
  }

  // August 1997 in BAV mode: seen and fainter-than estimates, remark codes
  // with and without a counterpart, a comma in a remark, a star without a
  // chart, and estimates that are not reported.
  static MonthData August() {
    MonthCollector collector(MonthOf(1997, 8, true), true);
    ObservationList cyg;
    cyg.Append(Observation{2450663.45678L, 850, KIND_VISUAL, "*IB 85 92"});
    cyg.Append(Observation{2450664.5L, 11250, KIND_VISUAL, "V"});
    cyg.Append(Observation{2450665.25L, 912, KIND_VISUAL, "MH: 85,92"});
    cyg.Append(Observation{2450666.25L, 950, KIND_VISUAL, "_privat"});
    cyg.Append(Observation{2450667.25L, 950, KIND_PHOTOGRAPHIC, "B"});
    collector.Add(Star("SS Cyg", "2138+43", "AAVSO 1234"), cyg);
    ObservationList nova;
    nova.Append(Observation{2450670.75L, 180, KIND_VISUAL, "AR 100"});
    nova.Append(Observation{2450671.0001L, 10920, KIND_VISUAL, "123"});
    collector.Add(Star("V1500 Cyg", "2109+47", ""), nova);
    return collector.Take();
  }

  static VisualCheckRange AugustRange() {
    const MonthWindow window = MonthOf(1997, 8, true);
    return {static_cast<double>(window.monthStart), static_cast<double>(window.monthEnd)};
  }
};

TEST_F(VisualFileTest, FixtureMonthLineByLine) {
  const std::string file = MakeVisualFile(observerConfig, August(), "1.2.3");
  const std::vector<std::string> expected{
      "#TYPE=Visual",
      "#OBSCODE=MUE",
      "#SOFTWARE=brelkin 1.2.3",
      "#DELIM=,",
      "#DATE=JD",
      "#OBSTYPE=Visual",
      "V1500 Cyg,2450670.7500,1.8,na,na,na,na,100",  // order code 2109+47 comes first
      "V1500 Cyg,2450671.0001,<9.2,na,na,na,na,123",
      "SS Cyg,2450663.4568,8.5,BI,na,na,AAVSO 1234,85 92",
      "SS Cyg,2450664.5000,<12.5,V,na,na,AAVSO 1234,na",
      "SS Cyg,2450665.2500,9.1,BUZ,na,na,AAVSO 1234,85;92",
  };
  std::string whole;
  for (const std::string& line : expected) whole += line + CRLF;
  EXPECT_EQ(file, whole);
  EXPECT_EQ(CheckVisualFile(file, AugustRange()), std::vector<std::string>{});
}

TEST_F(VisualFileTest, MonthFilesCarryTheVisualFileWithTheProgramVersion) {
  const MonthFiles files = MakeMonthFiles(observerConfig, "08", "1997", August());
  EXPECT_EQ(files.visual, MakeVisualFile(observerConfig, August(), BRELKIN_VERSION));
  EXPECT_NE(files.visual.find(CRLF + "#SOFTWARE=brelkin " + BRELKIN_VERSION + CRLF), std::string::npos);
}

TEST_F(VisualFileTest, RemarkCodesBecomeTheFormatsCommentCodes) {
  struct Case {
    const char* remarkCodes;
    const char* codes;
  } cases[] = {
      {"IB ", "BI"},   {"MH:", "BUZ"},  {"AR", "na"},  {"", "na"},     {"BBM", "B"},
      {"GJTK", "K"},   {"ib", "na"},    {"FNO", "na"}, {"YDZ", "DYZ"}, {"LSUVW", "LSUVW"},
  };
  for (const Case& c : cases) EXPECT_EQ(VisualCommentCodes(c.remarkCodes), c.codes) << c.remarkCodes;
}

TEST_F(VisualFileTest, FieldsArePlainAsciiWithoutTheDelimiter) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::string field;
  } cases[] = {
      {"  SS Cyg  ", 30, "SS Cyg"},
      {"", 30, "na"},
      {"   ", 30, "na"},
      {"85,92", 100, "85;92"},
      {"Größe Ärger"_cp, 100, "Groesse Aerger"},
      {"x\ty", 100, "x y"},
      {"\xe0 Cyg", 30, "? Cyg"},  // alpha of code page 437
      {std::string(40, 'A'), 30, std::string(30, 'A')},
      {"ab  cd", 3, "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(VisualField(c.text, c.limit), c.field) << c.text;
}

// The checker finds each fault the format forbids, so a clean result means
// something.
TEST_F(VisualFileTest, CheckerFindsEachBrokenRule) {
  const std::string good = MakeVisualFile(observerConfig, August(), "1.2.3");
  ASSERT_TRUE(CheckVisualFile(good, AugustRange()).empty());
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"parameter missing", replaced("#OBSTYPE=Visual" + CRLF, "")},
      {"wrong type", replaced("#TYPE=Visual", "#TYPE=Extended")},
      {"date not JD", replaced("#DATE=JD", "#DATE=HJD")},
      {"no observer code", replaced("#OBSCODE=MUE", "#OBSCODE=")},
      {"magnitude without point", replaced(",8.5,", ",8,")},
      {"fainter-than sign behind", replaced("<12.5", "12.5<")},
      {"comment code not in the list", replaced(",BI,", ",BX,")},
      {"empty field", replaced(",V,na,na,", ",V,,na,")},
      {"a comma too many", replaced("85 92", "85,92")},
      {"Julian Day outside the month", replaced("2450663.4568", "2450763.4568")},
      {"date with a comma", replaced("2450664.5000", "2450664,5000")},
      {"blank line", replaced("#OBSTYPE=Visual" + CRLF, "#OBSTYPE=Visual" + CRLF + CRLF)},
      {"notes too long", replaced(",85 92", "," + std::string(101, 'x'))},
      {"no line end at the end", good.substr(0, good.size() - 2)},
  };
  for (const Case& c : cases) EXPECT_FALSE(CheckVisualFile(c.text, AugustRange()).empty()) << c.what;
}

}  // namespace
}  // namespace brelkin::test
