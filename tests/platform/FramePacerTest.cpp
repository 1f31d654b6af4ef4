// The pacer's arithmetic at its edges: the first flip, early, on time and late flips, a game
// far behind, a counter that jumped ahead and one that wraps past 2^64.
#include "platform/FramePacer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

namespace pokorina {
namespace {

// Adding n + 1 to top - n wraps to 0, so top - 99 is 100 counts before the wrap.
constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();

struct WaitCase {
    const char* name;
    std::uint64_t now;
    // Empty before the first flip, when there is no beat to keep yet; 0 would be a real counter
    // value.
    std::optional<std::uint64_t> due;
    std::uint64_t period;
    std::uint64_t wait;
    std::uint64_t nextDue;
};

// A flip up to one period early waits for its due time, and one up to one period late does not
// wait; both set the next due time one period after the old one. Farther off either way, the beat
// restarts from now: 7000 against 6000 gives 7000, but 7001 gives 8001. Differences are taken
// across the wrap: from top - 299 to top - 99 is 200, and 1000 more gives 900.
TEST(PlanRefreshWait, KeepsTheBeatAndNeverWaitsLongerThanAPeriod) {
    const WaitCase cases[] = {
        {"first flip", 5000, std::nullopt, 1000, 0, 6000},
        {"first flip at counter 0", 0, std::nullopt, 1000, 0, 1000},
        {"early", 5300, 6000, 1000, 700, 7000},
        {"a whole period early", 5000, 6000, 1000, 1000, 7000},
        {"exactly due", 6000, 6000, 1000, 0, 7000},
        {"late by less than a period", 6999, 6000, 1000, 0, 7000},
        {"late by exactly a period", 7000, 6000, 1000, 0, 7000},
        {"late by just over a period", 7001, 6000, 1000, 0, 8001},
        {"far behind", 900000000, 6000, 1000, 0, 900001000},
        {"due more than a period ahead across the wrap", top - 10, 1000, 1000, 0, 989},
        {"due more than a period ahead", 1000, 500000, 1000, 0, 2000},
        {"due just before the wrap, early", top - 299, top - 99, 1000, 200, 900},
        {"due just after the wrap, early", top - 99, 200, 1000, 300, 1200},
        {"now just after the wrap, late", 150, top - 49, 1000, 0, 950},
        {"now just after the wrap, far behind", 5000, top - 49, 1000, 0, 6000},
        {"due at the top value, exactly due", top, top, 1000, 0, 999},
    };
    for (const WaitCase& c : cases) {
        const RefreshWait plan = PlanRefreshWait(c.now, c.due, c.period);
        EXPECT_EQ(plan.wait, c.wait) << c.name;
        EXPECT_EQ(plan.nextDue, c.nextDue) << c.name;
    }
}

} // namespace
} // namespace pokorina
