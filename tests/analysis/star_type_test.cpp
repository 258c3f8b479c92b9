#include "analysis/star_type.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datetime.h"
#include "core/light_curve_model.h"
#include "core/texts.h"
#include "platform/cp437.h"
#include "support/program_state.h"
#include "ui/screen_text.h"

namespace brelkin {
namespace {

const JulianDate NOW = 2450664.5L;  // 04.08.1997

StarRecord Star(long double period, int16_t maxMag, int16_t minMag, int16_t spectralCode, long double distance) {
  StarRecord star;
  star.period = period;
  star.maxMag = maxMag;
  star.minMag = minMag;
  star.spectralCode = spectralCode;
  star.distanceLy = distance;
  star.maxDate = 2450600.5L;
  return star;
}

std::string Named(const std::string& name) { return LeftPart(name + Blanks(25), 25); }

class StarTypeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartProgramState();
    settings.timeZone = 0;
  }
  void TearDown() override { test::ResetProgramData(); }
};

TEST_F(StarTypeTest, TableClassTextsByTheirOwnRule) {
  struct Case {
    std::string text;
    int16_t code;
  } cases[] = {{"A", 20}, {"B9", 20}, {"X5", 0}, {"  ", 0}, {"", 0}, {"O0", 1},
               {"M9", 70}, {"a5", 26}, {"F5", 36}, {"K", 50}, {"Gx", 40}};
  for (const Case& c : cases) EXPECT_EQ(TypeTableSpectralCode(c.text), c.code) << "'" << c.text << "'";
}

TEST_F(StarTypeTest, AMiraStarWithItsDistanceEstimate) {
  const StarRecord mira = Star(300, 700, 1300, 66, 0);
  const CourseData course = CourseOf(mira);
  EXPECT_EQ(StarTypeLines(mira, NOW),
            (std::vector<std::string>{Named("Mira") + " 1834 Lj", "",
                                      "nächstes Maximum am "_cp + FormatDate(NextMaximum(NOW, course)),
                                      "nächstes Minimum am "_cp + FormatDate(NextMinimum(NOW, course))}));
}

TEST_F(StarTypeTest, AKnownDistanceTestsTheAbsoluteMagnitude) {
  // 1834 light years put the maximum at -1.75 absolute: a Mira star.
  EXPECT_EQ(StarTypeLines(Star(300, 700, 1300, 66, 1834), NOW).front(), Named("Mira"));
  // Ten times as far is too bright for one: nothing matches.
  EXPECT_EQ(StarTypeLines(Star(300, 700, 1300, 66, 18340), NOW).front(), "");
}

TEST_F(StarTypeTest, NoSpectralClassExcludesNothing) {
  // Period 20, amplitude 4: U Gem, Z Cam and SU UMa, whose spectral columns
  // would otherwise need a G star; SRA, SRB and :Algol fail on the amplitude.
  std::vector<std::string> names;
  for (const std::string& line : StarTypeLines(Star(20, 1000, 1400, 0, 0), NOW)) {
    if (line.empty()) break;
    names.push_back(WithoutTrailingBlanks(LeftPart(line, 25)));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"U Gem", "Z Cam", "SU UMa"}));
  // SU UMa shows no distance: its magnitude columns are not given.
  for (const std::string& line : StarTypeLines(Star(20, 1000, 1400, 66, 0), NOW)) {
    if (line.rfind("SU UMa", 0) == 0) {
      EXPECT_EQ(line, Named("SU UMa"));
    }
  }
}

TEST_F(StarTypeTest, NovaSpeedClasses) {
  struct Case {
    long double t3;
    const char* cls;
  } cases[] = {{100, "a"}, {101, "b"}, {500, "b"}, {501, "c"}, {3, "a"}};
  for (const Case& c : cases) EXPECT_EQ(NovaSpeedClass(c.t3), c.cls) << static_cast<double>(c.t3);
  EXPECT_EQ(StarTypeLines(Star(-100, 600, 1500, 0, 0), NOW), (std::vector<std::string>{"Nova- Na   3.2 kpc"}));
  EXPECT_EQ(StarTypeLines(Star(-600, 600, 1500, 0, 5000), NOW), (std::vector<std::string>{"Nova- Nc"}));
  EXPECT_TRUE(StarTypeLines(Star(0, 600, 1500, 0, 0), NOW).empty());
}

TEST_F(StarTypeTest, TheCommandWritesBelowTheSheet) {
  currentStar.record = Star(300, 700, 1300, 66, 0);
  EstimateStarType();
  EXPECT_EQ(test::ScreenText(15, 9, 16), "Typenabschätzung");
  EXPECT_EQ(test::ScreenText(17, 1, 33), Named("Mira") + " 1834 Lj");
  EXPECT_EQ(test::ScreenText(19, 1, 20), "nächstes Maximum am ");
}

}  // namespace
}  // namespace brelkin
