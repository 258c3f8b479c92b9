#include "core/brightness_entry.h"

#include <gtest/gtest.h>

#include "core/stardata.h"

namespace brelkin {
namespace {

TEST(BrightnessEntry, TypedValues) {
  struct Case {
    const char* text;
    int16_t mag;
  };
  for (const Case& c : {Case{"8.5", 850}, Case{"8.556", 856}, Case{"8.554", 855}, Case{"12.34", 1234},
                        Case{"1.15", 115}, Case{"-1.46", -146}, Case{"-0.005", -1}, Case{"0", 0}, Case{"", 0},
                        Case{"abc", 0}, Case{"8,5", 800}, Case{"<11.2", 11120}, Case{"<-1", 10000}, Case{"<", 10000},
                        Case{"<0.004", 10000}, Case{"99.99", 9999}, Case{"150", 9999}, Case{"1e30", 9999},
                        Case{"-1e30", INT16_MIN}, Case{"<227.67", 32767}, Case{"<1e9", 32767}}) {
    EXPECT_EQ(BrightnessFromEntry(c.text), c.mag) << c.text;
  }
}

// The change command offers the stored brightness and reads it back: every
// storable value must come back unchanged.
TEST(BrightnessEntry, OfferedTextReadsBackToTheSameValue) {
  for (int mag = INT16_MIN; mag <= INT16_MAX; ++mag) {
    const auto m = static_cast<int16_t>(mag);
    ASSERT_EQ(BrightnessFromEntry(BrightnessEntryText(m)), m) << BrightnessEntryText(m);
  }
  EXPECT_EQ(BrightnessEntryText(850), "8.50");
  EXPECT_EQ(BrightnessEntryText(11120), "<11.20");
  EXPECT_EQ(BrightnessEntryText(-146), "-1.46");
  EXPECT_EQ(BrightnessEntryText(5), "0.05");
}

TEST(BrightnessEntry, RoundedHundredthsIsSymmetricAndBounded) {
  struct Case {
    long double value;
    int16_t hundredths;
  };
  for (const Case& c : {Case{3.3L, 330}, Case{-3.3L, -330}, Case{0.125L, 13}, Case{-0.125L, -13}, Case{14.2L, 1420},
                        Case{400, 32767}, Case{-400, -32768}}) {
    EXPECT_EQ(RoundedHundredths(c.value), c.hundredths) << static_cast<double>(c.value);
  }
}

}  // namespace
}  // namespace brelkin
