#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace brelkin::platform {
namespace {

class Clock : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("BRELKIN_NOW");
    ResetClock();
  }
  void TearDown() override {
    ::unsetenv("BRELKIN_NOW");
    ResetClock();
  }
};

TEST_F(Clock, FixClockAcceptsOnlyValidInstants) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"1997-08-03T05:07:09", true},  {"2000-02-29T23:59:59", true},  {"2024-12-31 00:00:00", true},
      {"1900-02-29T00:00:00", false}, {"1997-13-01T00:00:00", false}, {"1997-00-10T00:00:00", false},
      {"1997-04-31T00:00:00", false}, {"1997-08-03T24:00:00", false}, {"1997-08-03T12:60:00", false},
      {"1997-08-03T12:00:60", false}, {"1997-08-03", false},          {"1997-08-03T05:07:09Z", false},
      {"1997-8-3T5:7:9", false},      {"", false},                    {"abcd-ef-ghTij:kl:mn", false},
      {"0000-01-01T00:00:00", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FixClock(c.text), c.valid) << c.text;
}

TEST_F(Clock, FixedInstantStaysUntilUnfixed) {
  ASSERT_TRUE(FixClock("1997-08-03T05:07:09"));
  EXPECT_FALSE(FixClock("garbage"));  // a bad text leaves the fixed instant
  const LocalTime t = Now();
  EXPECT_EQ(t.year, 1997);
  EXPECT_EQ(t.month, 8);
  EXPECT_EQ(t.day, 3);
  EXPECT_EQ(t.hour, 5);
  EXPECT_EQ(t.minute, 7);
  EXPECT_EQ(t.second, 9);

  const auto start = std::chrono::steady_clock::now();
  WaitOneSecond();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

  UnfixClock();
  const std::time_t machine = std::time(nullptr);
  const std::tm local = *std::localtime(&machine);
  const LocalTime now = Now();
  EXPECT_EQ(now.year, local.tm_year + 1900);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
}

TEST_F(Clock, EnvironmentFixesTheFirstReading) {
  ::setenv("BRELKIN_NOW", "2001-02-03T04:05:06", 1);
  LocalTime t = Now();
  EXPECT_EQ(t.year, 2001);
  EXPECT_EQ(t.second, 6);
  // --now wins over the environment.
  ResetClock();
  ASSERT_TRUE(FixClock("1999-01-01T00:00:00"));
  EXPECT_EQ(Now().year, 1999);

  ResetClock();
  ::setenv("BRELKIN_NOW", "not a time", 1);
  const std::time_t machine = std::time(nullptr);
  EXPECT_EQ(Now().year, std::localtime(&machine)->tm_year + 1900);
}

TEST_F(Clock, EnvironmentClockSkipsThePauseBeforeAnyReading) {
  ::setenv("BRELKIN_NOW", "2001-02-03T04:05:06", 1);
  const auto start = std::chrono::steady_clock::now();
  WaitOneSecond();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
}

TEST_F(Clock, WaitOneSecondWaits) {
  const auto start = std::chrono::steady_clock::now();
  WaitOneSecond();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(900));
}

}  // namespace
}  // namespace brelkin::platform
