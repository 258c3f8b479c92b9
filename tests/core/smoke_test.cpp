#include <gtest/gtest.h>

#include "core/settings.h"

TEST(Settings, StartsInMez) { EXPECT_EQ(brelkin::Settings{}.timeZone, 1); }
