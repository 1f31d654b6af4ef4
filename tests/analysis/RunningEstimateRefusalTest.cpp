// A game the running estimate cannot take leaves it as it was, so that the games after it are
// still folded into the figures they belong to.
#include "analysis/RunningEstimate.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pokorina::analysis {
namespace {

TEST(RunningEstimateRefusal, AGameItCannotTakeChangesNothing) {
    GameLikelihood likelihood;
    RunningEstimate estimate(likelihood);
    estimate.Add({PlayEvent::Kind::NewMachine, {}});
    estimate.Add({PlayEvent::Kind::Game, {1, {6, 6, 6}, false, true, true}});
    const StateVector before = estimate.States();

    // reel 3 crawls only after a reach, and stops (1, 2, 3) show none
    EXPECT_THROW(estimate.Add({PlayEvent::Kind::Game, {2, {1, 2, 3}, false, false, true}}),
                 std::domain_error);
    EXPECT_THROW(estimate.Add({PlayEvent::Kind::Game, {6, {1, 2, 3}, false, false, false}}),
                 std::invalid_argument);
    EXPECT_THROW(estimate.Add({PlayEvent::Kind::UnfinishedSpin, {0, {}, false, false, false}}),
                 std::invalid_argument);
    EXPECT_EQ(estimate.States(), before);
    EXPECT_EQ(estimate.Games(), 1);

    // a session on a machine kept in the coin file takes its start from the first bet
    RunningEstimate kept(likelihood);
    const StateVector longRunOfBetOne = kept.States();
    EXPECT_THROW(kept.Add({PlayEvent::Kind::UnfinishedSpin, {9, {}, false, false, false}}),
                 std::invalid_argument);
    EXPECT_EQ(kept.States(), longRunOfBetOne);
    EXPECT_FALSE(kept.NewMachine());
    EXPECT_EQ(kept.Games(), 0);
}

} // namespace
} // namespace pokorina::analysis
