#include "persistence/CoinFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace pokorina {
namespace {

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

TEST(CheckValue, IsTheTruncatedRemainderPlusTheBiasWrappingIn32Bits) {
    struct Case {
        std::int32_t coins, setting, mode, check;
    };
    // Divisor Setting + Mode + 13, bias 4649. These values are in every saved file, so they
    // must never change.
    for (const Case& c : {
             Case{120, 3, 5, 4649 + 15},
             Case{0, 1, 1, 4649},
             Case{14, 1, 1, 4649 + 14},
             Case{15, 1, 1, 4649},
             Case{51, 8, 8, 4649 + 22},
             // The remainder has the sign of the credit.
             Case{-7, 1, 1, 4649 - 7},
             Case{Min, 8, 8, 4649 - 8},
             Case{Max, 8, 8, 4649 + 7},
             // Remainder plus bias wraps past INT32_MAX: divisor Max, remainder Max - 1.
             Case{Max - 1, Max - 13, 0, Min + 4647},
             // Setting + Mode wraps: Max + Max + 13 is 11.
             Case{100, Max, Max, 4649 + 1},
             // Divisors 0 and -1 leave a remainder of 0, INT32_MIN included.
             Case{5, -13, 0, 4649},
             Case{Min, -14, 0, 4649},
             Case{Max, 0, -14, 4649},
         }) {
        EXPECT_EQ(CheckValue(c.coins, c.setting, c.mode), c.check)
            << c.coins << " " << c.setting << " " << c.mode;
    }
}

TEST(CheckPasses, AcceptsTheCheckValueOfEveryPlayedSettingAndMode) {
    for (std::int32_t setting = 1; setting <= 8; ++setting) {
        for (std::int32_t mode = 1; mode <= 8; ++mode) {
            for (const std::int32_t coins : {Min, -1, 0, 51, Max}) {
                EXPECT_TRUE(CheckPasses({coins, setting, mode, CheckValue(coins, setting, mode)}))
                    << coins << " " << setting << " " << mode;
            }
        }
    }
}

TEST(CheckPasses, AcceptsOnlyTheMatchingCheckValueAndNeverAZeroDivisor) {
    struct Case {
        CoinFileValues values;
        bool passes;
    };
    for (const Case& c : {
             Case{{120, 3, 5, 4664}, true},
             Case{{120, 3, 5, 4665}, false},
             Case{{121, 3, 5, 4664}, false},
             Case{{-7, 1, 1, 4642}, true},
             // A floored remainder (8) instead of the truncated one (-7) is wrong.
             Case{{-7, 1, 1, 4657}, false},
             Case{{Min, -14, 0, 4649}, true},
             Case{{5, -13, 0, 4649}, false},
             Case{{0, 0, 0, 0}, false},
         }) {
        EXPECT_EQ(CheckPasses(c.values), c.passes)
            << c.values.Coins << " " << c.values.Setting << " " << c.values.Mode << " "
            << c.values.StoredCheck;
    }
}

} // namespace
} // namespace pokorina
