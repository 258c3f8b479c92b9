/*
 * Tests conversion between date texts and Julian Day numbers under the global time zone setting,
 * covering parsing, minute-rounded output, the display modes of FormatDate, entry parsing and the
 * clock-based today/now texts. With libnova available, it also cross-checks random dates against
 * that library. Every test reads and writes the shared `settings` object, so the fixture restores
 * the defaults before and after each test and unfixes the clock, which keeps one test's zone or
 * mode from leaking into the next.
 */
#include "core/datetime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "core/texts.h"
#include "platform/clock.h"

#ifdef BRELKIN_HAVE_LIBNOVA
#include <libnova/julian_day.h>
#endif

namespace brelkin {
namespace {

// One hour as a fraction of a day, used to shift expected Julian Days by a zone offset.
constexpr long double HOUR = 1.0L / 24;

class DateTime : public ::testing::Test {
 protected:
  void SetUp() override { settings = Settings{}; }
  void TearDown() override {
    // Resetting on teardown as well as setup means no zone or display mode survives past a test,
    // even one that fails.
    settings = Settings{};
    platform::ResetClock();
  }
  // The value is narrowed to `uint8_t`, so -1 would arrive as 255; Zone(200) below deliberately
  // stores an out-of-table value.
  static void Zone(int z) { settings.timeZone = static_cast<uint8_t>(z); }
};

TEST_F(DateTime, ZoneTable) {
  struct Row {
    const char* name;
    long double hours;
  };
  // Rows are indexed by zone number, so their order must match the zone table; hours are divided
  // by 24 because TimeZoneOffset returns days.
  const Row rows[TIME_ZONE_COUNT] = {{"UT", 0},   {"MEZ", 1},  {"MESZ", 2}, {"OEZ", 2},
                                     {"EST", -5}, {"CST", -6}, {"MST", -7}, {"PST", -8}};
  for (int z = 0; z < TIME_ZONE_COUNT; ++z) {
    EXPECT_STREQ(TimeZoneNameOf(z), rows[z].name);
    EXPECT_NEAR(static_cast<double>(TimeZoneOffset(z)), static_cast<double>(rows[z].hours / 24), 1e-15);
    Zone(z);
    EXPECT_EQ(TimeZoneName(), rows[z].name);
  }
  EXPECT_EQ(Settings{}.timeZone, 1);  // MEZ until configured
  // A damaged zone value counts as UT, name and offset alike.
  for (int z : {-1, 8, 200, 255}) {
    EXPECT_STREQ(TimeZoneNameOf(z), "UT");
    EXPECT_EQ(TimeZoneOffset(z), 0);
  }
  // Under a damaged zone, parsing and formatting apply no shift, so midnight UT reads and prints
  // as 0.00h.
  Zone(200);
  EXPECT_EQ(TimeZoneName(), "UT");
  EXPECT_EQ(DateTextToJD("01.01.2000"), 2451544.5L);
  EXPECT_EQ(JDToDateText(2451544.5L), "01.01.2000,  0.00h");
}

TEST_F(DateTime, DateTextToJulianDay) {
  struct Case {
    int zone;
    const char* text;
    long double expected;
  };
  // Text is local time, so the zone offset is subtracted: zone 1 "03.08.1997,20.30" gives
  // 2450663.5 + 20.5/24 = 2450664.354167, minus 1/24, which is 2450664.3125. Zone 2 " 5.15" gives
  // 2450663.5 + 0.21875 - 2/24 = 2450663.635417. Failing forms such as a two-digit year yield 0.
  const Case cases[] = {
      {0, "01.01.2000", 2451544.5L},
      {1, "01.01.2000", 2451544.5L - HOUR},
      {1, "03.08.1997,20.30", 2450664.3125L},
      {0, "1997/08/03.854", 2450664.354L},
      {2, "03.08.1997~ 5.15", 2450663.635417L},
      {0, "15.10.1582", 2299160.5L},
      {0, "04.10.1582", 2299159.5L},
      {0, "00.08.1997,", 2450660.5L},  // the day before 01.08.1997
      {0, "01.08.1997", 2450661.5L},
      {0, " 3. 8.1997", 2450663.5L},  // blanks read as zeros
      {0, "1997/08/03", 2450663.5L},
      {0, "1997/08/03~12.00", 2450664.0L},
      {0, "1997/01/31,06.45", 2450479.5L + 6.75L / 24},
      {0, "31.12.1999,23.59", 2451543.5L + (23 + 59.0L / 60) / 24},
      {0, "01.03.2000", 2451604.5L},  // after a leap day
      {0, "29.02.2000", 2451603.5L},
      {0, "01.03.1900", 2415079.5L},  // 1900 had no leap day
      {0, "28.02.1900", 2415078.5L},
      {4, "01.01.2000", 2451544.5L + 5 * HOUR},
      {5, "01.01.2000,06.00", 2451544.5L + 12 * HOUR},
      {7, "01.01.2000", 2451544.5L + 8 * HOUR},
      {0, "03.08.1997,20.75", 2450663.5L + (20 + 75.0L / 60) / 24},  // minutes unchecked
      {0, "03.08.1997x20.30", 2450663.5L},                            // unknown separator: no time
      {0, "03.08.97", 0},
      {0, "1. 8.1997", 0},
      {0, "", 0},
  };
  for (const Case& c : cases) {
    Zone(c.zone);
    // A tolerance of 1e-6 day is under a tenth of a second.
    EXPECT_NEAR(static_cast<double>(DateTextToJD(c.text)), static_cast<double>(c.expected), 1e-6)
        << c.text << " zone " << c.zone;
  }
}

// The calendar reform leaves no gap in the day count, and every day before it
// is a Julian calendar date, whichever half of the month it falls in.
TEST_F(DateTime, CalendarSwitchRoundTripsEveryDay) {
  Zone(0);
  // 04.10.1582 and 15.10.1582 are consecutive Julian Days, so the ten skipped dates cost no day
  // numbers.
  EXPECT_EQ(DateTextToJD("15.10.1582") - DateTextToJD("04.10.1582"), 1);
  EXPECT_EQ(DateTextToJD("01.01.1000"), 2086307.5L);
  EXPECT_EQ(DateTextToJD("20.05.1500"), 2269072.5L);
  EXPECT_EQ(DateTextToJD("15.02.1582"), 2298928.5L);
  // Walks each midnight from well before the reform day 2299160.5 to after it; exact equality
  // holds because midnight values end in .5. ASSERT stops at the first mismatch instead of
  // flooding the log.
  for (long double jd = 2232000.5L; jd < 2300000; jd += 1) {
    const std::string text = JDToDateText(jd);
    ASSERT_EQ(DateTextToJD(text), jd) << text;
  }
}

TEST_F(DateTime, JulianDayToDateText) {
  struct Case {
    int zone;
    long double jd;
    const char* expected;
  };
  // Minutes are rounded with the rounding point past half a minute: a time 17 s short of 0:41
  // shows 0.41h, while 19 s short still shows 0.40h. Five seconds before midnight shows 24.00h on
  // the same date instead of rolling into the next day.
  const Case cases[] = {
      {1, 2450664.3125L, "03.08.1997, 20.30h"},
      {2, 2450663.635417L, "03.08.1997,  5.15h"},
      {0, 2451544.5L, "01.01.2000,  0.00h"},
      {1, 2451544.5L, "01.01.2000,  1.00h"},
      {4, 2451544.5L, "31.12.1999, 19.00h"},
      {0, 2299160.5L, "15.10.1582,  0.00h"},
      {0, 2299159.5L, "04.10.1582,  0.00h"},
      {0, 2451544.5L + 20.5L / 24 - 1.0L / 86400, "01.01.2000, 20.30h"},  // 0.000006 day lifts it
      {0, 2451544.5L + 41.0L / 1440 - 19.0L / 86400, "01.01.2000,  0.40h"},
      {0, 2451544.5L + 41.0L / 1440 - 17.0L / 86400, "01.01.2000,  0.41h"},
      {0, 2451545.5L - 5.0L / 86400, "01.01.2000, 24.00h"},  // the last seconds of a day
      {0, 2451604.5L - 1e-3L, "29.02.2000, 23.58h"},
      {0, 2415079.5L, "01.03.1900,  0.00h"},
      {0, 2451179.5L, "01.01.1999,  0.00h"},  // January: year from the 7.000001 rule
      {0, 2451178.5L, "31.12.1998,  0.00h"},
  };
  for (const Case& c : cases) {
    Zone(c.zone);
    EXPECT_EQ(JDToDateText(c.jd), c.expected) << static_cast<double>(c.jd) << " zone " << c.zone;
  }
}

TEST_F(DateTime, JDToDateTextSurvivesAnyValue) {
  Zone(0);
  // Extremes, infinities and NaN must each still give a non-empty text and stay within 255
  // characters in every known display mode.
  for (long double jd : {0.0L, -1.0L, -1e9L, 1e9L, 1e30L, -1e30L, std::numeric_limits<long double>::max(),
                         std::numeric_limits<long double>::lowest(), std::numeric_limits<long double>::infinity(),
                         std::numeric_limits<long double>::quiet_NaN()}) {
    const std::string text = JDToDateText(jd);
    EXPECT_FALSE(text.empty());
    for (int mode = 0; mode < 3; ++mode) {
      settings.dateDisplayMode = static_cast<int16_t>(mode);
      EXPECT_LE(FormatDate(jd).size(), 255u);
    }
  }
}

TEST_F(DateTime, DisplayModes) {
  struct Case {
    int zone, mode;
    long double jd;
    const char* expected;
  };
  // Mode 1 prints the local date and the day fraction of the minute shown. 2450664.354 is 20.30h
  // UT, which is 22.30h in zone 2, so 22.5/24 = 0.9375 prints .938. Mode 2 prints the Julian Day
  // plus the zone offset. A 24.00h time prints .999 so it stays on its date.
  const Case cases[] = {
      {0, 0, 2450664.354L, "03.08.1997, 20.30h"},
      {0, 1, 2450664.354L, "1997/08/03.854"},
      {0, 2, 2450664.354L, "2450664.354"},
      {2, 2, 2450664.354L, "2450664.437"},
      {2, 1, 2450664.354L, "1997/08/03.938"},  // 22.30h local
      {1, 1, 2451544.5L - HOUR, "2000/01/01.000"},
      {0, 1, 2451545.5L - 5.0L / 86400, "2000/01/01.999"},  // shown as 24.00h: stays on its day
      {0, 1, 2451545.0L, "2000/01/01.500"},
      {0, 2, 2451545.0L, "2451545.000"},
      {0, 9, 2451545.0L, "01.01.2000, 12.00h"},  // an unknown mode shows the normal form
  };
  for (const Case& c : cases) {
    Zone(c.zone);
    settings.dateDisplayMode = static_cast<int16_t>(c.mode);
    EXPECT_EQ(FormatDate(c.jd), c.expected) << "zone " << c.zone << " mode " << c.mode;
  }
}

// What FormatDate shows in mode 1 reads back to the same minute.
TEST_F(DateTime, DecimalModeReadsBack) {
  Zone(2);
  settings.dateDisplayMode = 1;
  // Reading back subtracts the zone again: 2450663.5 + 0.938 - 2/24 = 2450664.35467, within 1e-3
  // of the start.
  const std::string shown = FormatDate(2450664.354L);
  EXPECT_NEAR(static_cast<double>(DateTextToJD(shown)), 2450664.354, 1e-3);
}

TEST_F(DateTime, EntryTexts) {
  struct Case {
    int zone;
    const char* text;
    long double expected;
  };
  // A bare number is taken as a Julian Day without a zone shift; below the date forms' length it
  // is read as is. "50663.354" gains 2400000.
  const Case cases[] = {
      {0, "03.08.1997,20.30", 2450664.354167L},
      {1, "03.08.1997", 2450663.5L - HOUR},
      {0, "1997/08/03.854", 2450664.354L},
      {1, "50663.354", 2450663.354L},  // shortened Julian Day: no zone shift
      {1, "2450663.354", 2450663.354L},
      {0, "1234", 1234},
      {0, "12.5", 0},  // position 3 is a point: too short for a date
      {0, "", 0},
      {0, "abc", 0},
      {0, "3.8.1997", 3.8L},  // neither a date form nor a short Julian Day
  };
  for (const Case& c : cases) {
    Zone(c.zone);
    EXPECT_NEAR(static_cast<double>(EntryTextToJD(c.text)), static_cast<double>(c.expected), 1e-6) << c.text;
  }
}

TEST_F(DateTime, TodayAndNowFromTheClock) {
  // With the clock fixed, the texts are just the clock's date and time fields, whatever zone is
  // set.
  ASSERT_TRUE(platform::FixClock("1997-08-03T05:07:09"));
  Zone(0);
  EXPECT_EQ(TodayText(), "03.08.1997");
  EXPECT_EQ(NowText(), "05:07:09");
  Zone(4);  // neither converts between zones
  EXPECT_EQ(TodayText(), "03.08.1997");
  EXPECT_EQ(NowText(), "05:07:09");
  ASSERT_TRUE(platform::FixClock("2024-12-31T23:59:59"));
  EXPECT_EQ(TodayText(), "31.12.2024");
  EXPECT_EQ(NowText(), "23:59:59");
}

#ifdef BRELKIN_HAVE_LIBNOVA

// Gregorian month lengths for month 1 to 12, matching the post-reform years drawn below.
int DaysInMonth(int y, int m) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : days[m - 1];
}

// Zero-pads to two digits, as the date forms need.
std::string Two(int v) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", v);
  return buffer;
}

// Both date forms, with hh.mm times and day fractions, in every zone, agree
// with an independent implementation of the Julian Day.
TEST_F(DateTime, AgreesWithLibnova) {
  // The fixed seed makes every run draw the same dates.
  std::mt19937 random(19970803);
  for (int i = 0; i < 4000; ++i) {
    ln_date d{};
    d.years = std::uniform_int_distribution<int>(1583, 2100)(random);
    d.months = std::uniform_int_distribution<int>(1, 12)(random);
    d.days = std::uniform_int_distribution<int>(1, DaysInMonth(d.years, d.months))(random);
    d.hours = std::uniform_int_distribution<int>(0, 23)(random);
    d.minutes = std::uniform_int_distribution<int>(0, 59)(random);
    d.seconds = 0;
    const int zone = i % TIME_ZONE_COUNT;
    Zone(zone);
    // libnova's result is a UT Julian Day for the given fields; the text is local, so the zone
    // offset is removed from the expectation.
    const long double expected = ln_get_julian_day(&d) - TimeZoneOffset(zone);
    const std::string dmy = Two(d.days) + "." + Two(d.months) + "." + std::to_string(d.years);
    const std::string ymd = std::to_string(d.years) + "/" + Two(d.months) + "/" + Two(d.days);
    const std::string hm = std::to_string(d.hours) + "." + Two(d.minutes);
    const std::string hmPadded = (d.hours < 10 ? " " : "") + hm;
    // Each date is tried in both orders and with both separators, with the hour both blank-padded
    // and bare.
    for (const std::string& text : {dmy + "," + hmPadded, dmy + "~" + hm, ymd + "," + hm, ymd + "~" + hmPadded}) {
      ASSERT_NEAR(static_cast<double>(DateTextToJD(text)), static_cast<double>(expected), 1e-6) << text;
    }
    // The midnight date lets the three-digit fraction alone supply the time of day.
    const ln_date midnight{d.years, d.months, d.days, 0, 0, 0};
    ln_date copy = midnight;
    const int thousandths = std::uniform_int_distribution<int>(0, 999)(random);
    const long double fraction = thousandths / 1000.0L;
    // Adding 1000 and dropping the first digit zero-pads to three digits, so 7 becomes "007".
    const std::string text = ymd + "." + std::to_string(1000 + thousandths).substr(1);
    ASSERT_NEAR(static_cast<double>(DateTextToJD(text)),
                static_cast<double>(ln_get_julian_day(&copy) + fraction - TimeZoneOffset(zone)), 1e-6)
        << text;
  }
}

// JDToDateText shows the date and minute libnova finds for the same Julian
// Day (seconds away from the rounding point, which libnova does not share).
TEST_F(DateTime, DateTextAgreesWithLibnova) {
  std::mt19937 random(20000101);
  std::uniform_real_distribution<double> range(2299238.5, 2488434.5);  // 1583 to 2100
  int checked = 0;
  for (int i = 0; i < 5000; ++i) {
    const double jd = range(random);
    const int zone = i % TIME_ZONE_COUNT;
    Zone(zone);
    ln_date d{};
    // Adding the offset makes libnova report the local fields that JDToDateText should print.
    ln_get_date(jd + static_cast<double>(TimeZoneOffset(zone)), &d);
    // Samples near the minute's rounding point are skipped, where the two rounding rules could
    // differ.
    if (d.seconds < 1 || d.seconds > 40) continue;
    ++checked;
    const std::string hours = (d.hours < 10 ? " " : "") + std::to_string(d.hours);
    const std::string expected = Two(d.days) + "." + Two(d.months) + "." + std::to_string(d.years) + ", " +
                                 hours + "." + Two(d.minutes) + "h";
    const std::string text = JDToDateText(jd);
    ASSERT_EQ(text, expected) << jd << " zone " << zone;
    // And the text reads back to the same minute.
    const long double back = DateTextToJD(text);
    // Reading back lands on the start of the printed minute, which is jd less its seconds, because
    // the same zone is applied both ways.
    ASSERT_NEAR(static_cast<double>(back), jd - d.seconds / 86400.0, 1e-6) << text;
  }
  // About 40 in 60 samples pass the seconds filter, so over 3000 checks show that the filter
  // leaves the test meaningful.
  EXPECT_GT(checked, 3000);
}

#endif

}  // namespace
}  // namespace brelkin
