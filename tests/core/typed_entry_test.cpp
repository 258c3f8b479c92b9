#include "core/typed_entry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/brightness_entry.h"
#include "core/command_line.h"
#include "core/datetime.h"

namespace brelkin {
namespace {

class TypedEntry : public ::testing::Test {
 protected:
  void SetUp() override { settings = Settings{}; }
  void TearDown() override { settings = Settings{}; }
};

TEST_F(TypedEntry, NumbersTakeAPointOrACommaAndStayInRange) {
  struct Case {
    const char* text;
    bool read;
    long double value;
  };
  const NumberRange range{-100, 100};
  for (const Case& c : {Case{"7,2", true, 7.2L}, Case{"7.2", true, 7.2L}, Case{" -1,46", true, -1.46L},
                        Case{",5", true, 0.5L}, Case{"12.5m", true, 12.5L}, Case{"1e1x", true, 10},
                        Case{"100", true, 100}, Case{"-100", true, -100}, Case{"xyz", false, 0},
                        Case{"", false, 0}, Case{"  ", false, 0}, Case{"nan", false, 0}, Case{"inf", false, 0},
                        Case{"-inf", false, 0}, Case{"1e999", false, 0}, Case{"1e99999", false, 0},
                        Case{"100.01", false, 0}, Case{"-1e3", false, 0}, Case{"#5", false, 0}}) {
    long double value = -7;
    EXPECT_EQ(ReadTypedNumber(c.text, range, value), c.read) << c.text;
    if (c.read) {
      EXPECT_NEAR(static_cast<double>(value), static_cast<double>(c.value), 1e-12) << c.text;
    } else {
      EXPECT_EQ(value, -7) << c.text;  // untouched
    }
  }
}

// The dialogs' number fields read what they can, with a decimal comma.
TEST_F(TypedEntry, DialogNumbersTakeACommaToo) {
  struct Case {
    const char* text;
    long double value;
  };
  for (const Case& c : {Case{"0,6", 0.6L}, Case{"0.6", 0.6L}, Case{"2,5x", 2.5L}, Case{"12", 12}, Case{"abc", 0},
                        Case{"", 0}, Case{"1,5,7", 1.5L}}) {
    EXPECT_NEAR(static_cast<double>(TypedTextToReal(c.text)), static_cast<double>(c.value), 1e-12) << c.text;
  }
}

TEST_F(TypedEntry, TypedBrightness) {
  struct Case {
    const char* text;
    bool read;
    int16_t mag;
  };
  for (const Case& c : {Case{"7,2", true, 720}, Case{"8.556", true, 856}, Case{"<11,2", true, 11120},
                        Case{"<-1", true, 10000}, Case{"-1,46", true, -146}, Case{"30", true, 3000},
                        Case{"-10", true, -1000}, Case{"xyz", false, 0}, Case{"", false, 0}, Case{"<", false, 0},
                        Case{"<xyz", false, 0}, Case{"30.01", false, 0}, Case{"150", false, 0},
                        Case{"<300", false, 0}, Case{"1e30", false, 0}, Case{"nan", false, 0}}) {
    int16_t mag = 4242;
    EXPECT_EQ(ReadTypedBrightness(c.text, mag), c.read) << c.text;
    EXPECT_EQ(mag, c.read ? c.mag : 4242) << c.text;
  }
}

TEST_F(TypedEntry, CountsAreNeverNegative) {
  struct Case {
    const char* text;
    bool read;
    int32_t value;
  };
  // A text without digits is 0, as the counts have always been read.
  for (const Case& c : {Case{"5", true, 5}, Case{" 12 ", true, 12}, Case{"0", true, 0}, Case{"+7", true, 7},
                        Case{"viele", true, 0}, Case{"", true, 0}, Case{"99", true, 99}, Case{"-5", false, 0},
                        Case{"-1", false, 0}, Case{"100", false, 0}, Case{"70000", false, 0},
                        Case{"99999999999999999999999", false, 0}}) {
    int32_t value = -7;
    EXPECT_EQ(ReadTypedCount(c.text, {0, 99}, value), c.read) << c.text;
    EXPECT_EQ(value, c.read ? c.value : -7) << c.text;
  }
}

TEST_F(TypedEntry, CalendarDates) {
  for (const char* text :
       {"03.08.1997", "03.08.1997,20.30", "03.08.1997, 5.15", "03.08.1997~ 5.15", "03.08.1997, 20.30h",
        "03.08.1997,", "03.08.1997,20", "03.08.1997,20.3", "03.08.1997,23.59", "03.08.1997,00.00",
        " 3. 8.1997", "03.08.1997   ", "1997/08/03.854", "1997/08/03", "1997/08/03.", "29.02.2024",
        "29.02.2000", "29.02.1500", "31.12.9999,23.59", "01.01.0001", "04.10.1582", "15.10.1582", "30.04.2026"}) {
    EXPECT_TRUE(IsCalendarDateText(text)) << text;
  }
  for (const char* text :
       {"31.02.2026", "00.00.0000", "99.99.9999,99.99", "abc", "", "03.08.97", "3.8.1997", "29.02.2025",
        "29.02.1900", "31.04.2026", "32.01.2000", "01.13.2000", "00.08.1997", "01.01.0000",
        "03.08.1997,24.00", "03.08.1997,20.60", "03.08.1997,20.75", "03.08.1997 20.30", "03.08.1997m",
        "03.08.1997,20:30", "03.08.1997,20,30", "03.08.1997,20.305", "03.08.1997,23.59999999", "03.08.1997,x", "1x.08.1997", "03-08-1997", "03.08-1997",
        "1997/02/30", "1997/13/01", "1997/08/03,25", "1997/08/03.8x", "3 .08.1997", "05.10.1582",
        "14.10.1582"}) {
    EXPECT_FALSE(IsCalendarDateText(text)) << text;
  }
}

TEST_F(TypedEntry, TypedDatesReadAsTheEntriesAlwaysDid) {
  settings.timeZone = 1;
  for (const char* text : {"03.08.1997", "03.08.1997,20.30", "03.08.1997, 20.30h", "1997/08/03.854",
                           "50663.354", "2450663.354", "2450663"}) {
    JulianDate jd = 0;
    ASSERT_TRUE(TypedDateToJD(text, jd)) << text;
    EXPECT_EQ(jd, EntryTextToJD(text)) << text;
  }
  JulianDate jd = 0;
  ASSERT_TRUE(TypedDateToJD("2450663,354", jd));  // a decimal comma
  EXPECT_NEAR(static_cast<double>(jd), 2450663.354, 1e-9);
  ASSERT_TRUE(TypedDateToJD("50663,354", jd));
  EXPECT_NEAR(static_cast<double>(jd), 2450663.354, 1e-9);

  for (const char* text : {"31.02.2026", "00.00.0000", "99.99.9999,99.99", "abc", "", "12345", "1e9",
                           "9999999", "-2450663", "2450663.3.5", ".", "nan", "inf", "50663.354x"}) {
    JulianDate unchanged = 17;
    EXPECT_FALSE(TypedDateToJD(text, unchanged)) << text;
    EXPECT_EQ(unchanged, 17) << text;
  }
}

TEST_F(TypedEntry, TwoDigitYears) {
  for (auto [yy, year] : {std::pair{0, 2000}, {26, 2026}, {79, 2079}, {80, 1980}, {97, 1997}, {99, 1999}}) {
    EXPECT_EQ(FullYear(yy), year) << yy;
  }
}

TEST_F(TypedEntry, EntryDateOptionTakesCalendarDatesOfTwoCenturies) {
  struct Case {
    const char* option;
    const char* entryDate;
  };
  for (const Case& c : {Case{"D120126", "12.01.2026"}, Case{"D030897", "03.08.1997"}, Case{"D311279", "31.12.2079"},
                        Case{"D010180", "01.01.1980"}, Case{"D290200", "29.02.2000"},
                        // No calendar date: the option is not taken.
                        Case{"D310226", "keep"}, Case{"D000000", "keep"}, Case{"D999999", "keep"},
                        Case{"D290201", "keep"}}) {
    Settings s;
    s.entryDate = "keep";
    bool mouse = false;
    ApplyCommandLine({c.option}, s, mouse);
    EXPECT_EQ(s.entryDate, c.entryDate) << c.option;
  }
}

}  // namespace
}  // namespace brelkin
