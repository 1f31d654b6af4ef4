#include "game/PassCode.h"

#include <gtest/gtest.h>

#include <climits>

namespace pokorina {
namespace {

struct CodeCase {
    std::int32_t coins;
    std::int32_t code;
};

// Worked out independently with 32-bit wrapping products and truncating remainders.
constexpr CodeCase codeCases[] = {
    {0, 0},
    {1, 104729},
    {-1, 104729},
    {50, 826937},
    {123, 471969},
    {-45, 79829},
    {9973, 0},
    {-9973, 0},
    {9974, 584794},
    {65536, -723876}, // the second product wraps to a negative value: the code is negative
    {1000000, 142394},
    {123456789, -43270},
    {INT_MAX, -622766},
    {INT_MIN, -520147},
    {INT_MIN + 1, -622766},
};

TEST(PassCodeTest, FollowsTheWrappingFormulaForEveryKindOfCount) {
    for (const CodeCase& c : codeCases) {
        EXPECT_EQ(PassCode(c.coins), c.code) << "coins " << c.coins;
    }
}

} // namespace
} // namespace pokorina
