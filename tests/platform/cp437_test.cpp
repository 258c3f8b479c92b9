#include "platform/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace brelkin {
namespace {

TEST(Cp437, GermanLiteralsBecomeSingleBytes) {
  EXPECT_EQ("äöüÄÖÜß°"_cp, "\x84\x94\x81\x8E\x99\x9A\xE1\xF8");
  EXPECT_EQ("Beobachtung ändern"_cp, "Beobachtung \x84ndern");
  EXPECT_EQ("╔═╗║╚╝"_cp, "\xC9\xCD\xBB\xBA\xC8\xBC");
  EXPECT_EQ("€"_cp, "?");
}

TEST(Cp437, RoundTripsEveryByteThroughUtf8) {
  for (int c = 1; c < 256; ++c) {
    const std::string one(1, static_cast<char>(c));
    EXPECT_EQ(Utf8ToCp437(Cp437ToUtf8(one)), one) << c;
  }
}

// The upper half agrees with the C library's own IBM437 table.
TEST(Cp437, UpperHalfMatchesIconv) {
  iconv_t cd = iconv_open("UTF-32LE", "IBM437");
  ASSERT_NE(cd, reinterpret_cast<iconv_t>(-1));
  for (int c = 0x80; c < 0x100; ++c) {
    char in = static_cast<char>(c);
    char32_t out = 0;
    char* inp = &in;
    char* outp = reinterpret_cast<char*>(&out);
    size_t inLeft = 1, outLeft = sizeof out;
    ASSERT_NE(iconv(cd, &inp, &inLeft, &outp, &outLeft), static_cast<size_t>(-1)) << c;
    EXPECT_EQ(Cp437ToUnicode(static_cast<unsigned char>(c)), out) << std::hex << c;
  }
  iconv_close(cd);
}

}  // namespace
}  // namespace brelkin
