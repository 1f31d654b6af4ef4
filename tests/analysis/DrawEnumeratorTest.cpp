/*
 * Checks an enumerator that runs a step once for each branch its random draws can take, and the
 * exact fractions in which it gives a branch's probability. A step draws through the RandomSource
 * it is handed, and the tests ask the enumerator for the probability inside the step, while that
 * branch is the current one. Walks run whole through ForEachBranch, or a piece at a time through
 * Begin and then repeated RunBranches. The fractions are then tested alone for lowest terms, exact
 * order and refused overflow.
 */
#include "analysis/DrawEnumerator.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace pokorina {
namespace {

// One run of a step: the values in the order drawn, as many as that branch asked for, and the
// branch's probability.
struct Branch {
    std::vector<std::int32_t> values;
    ExactFraction probability;
    // Lets whole walks be compared at once, so a wrong value, probability or order of branches
    // fails the test.
    bool operator==(const Branch&) const = default;
};

// A step whose second draw depends on its first: Random(2), then Random(3) only after a 0.
Branch RunDependentStep(RandomSource& random, const DrawEnumerator& enumerator) {
    Branch branch;
    branch.values.push_back(random.Random(2));
    if (branch.values.back() == 0) {
        branch.values.push_back(random.Random(3));
    }
    // Read after the last draw so that it covers them all: a 0 and then any value gives 1/2 * 1/3
    // = 1/6, a 1 alone gives 1/2.
    branch.probability = enumerator.BranchProbability();
    return branch;
}

std::vector<Branch> WalkDependentStep(DrawEnumerator& enumerator) {
    std::vector<Branch> branches;
    enumerator.ForEachBranch(
        [&](RandomSource& random) { branches.push_back(RunDependentStep(random, enumerator)); });
    return branches;
}

// The last draw varies fastest: the three branches under a first 0 come before the 1, which makes
// no second draw. The chances add up to 3 * 1/6 + 1/2 = 1.
TEST(DrawEnumerator, WalksEveryBranchOnceDepthFirstWithItsExactProbability) {
    DrawEnumerator enumerator;
    const std::vector<Branch> expected{
        {{0, 0}, ExactFraction(1, 6)},
        {{0, 1}, ExactFraction(1, 6)},
        {{0, 2}, ExactFraction(1, 6)},
        {{1}, ExactFraction(1, 2)},
    };
    EXPECT_EQ(WalkDependentStep(enumerator), expected);
    EXPECT_EQ(enumerator.BranchCount(), 4u);
    EXPECT_EQ(WalkDependentStep(enumerator), expected) << "a second walk starts afresh";
}

// The same walk in pieces of every size up to past its end: the same branches in the same order,
// each piece telling whether branches are left (the last piece is the one that runs the last
// branch), and a walk begun again starting afresh.
TEST(DrawEnumerator, AWalkInPiecesRunsTheSameBranchesAsOneWalk) {
    const std::vector<Branch> expected{
        {{0, 0}, ExactFraction(1, 6)},
        {{0, 1}, ExactFraction(1, 6)},
        {{0, 2}, ExactFraction(1, 6)},
        {{1}, ExactFraction(1, 2)},
    };
    // Piece size and the calls needed for 4 branches. Size 3 runs 3 and then 1, so 2 calls; size 4
    // needs only 1, because the call that runs the last branch already returns false.
    const std::vector<std::pair<std::uint64_t, std::size_t>> piecesOfEachSize{
        {1, 4}, {2, 2}, {3, 2}, {4, 1}, {5, 1}};
    for (const auto& [piece, pieces] : piecesOfEachSize) {
        DrawEnumerator enumerator;
        std::vector<Branch> branches;
        std::vector<bool> left;
        const auto run = [&](RandomSource& random) {
            branches.push_back(RunDependentStep(random, enumerator));
        };
        enumerator.Begin();
        // a walk that loses its place between pieces would never end
        while (left.size() < 10) {
            left.push_back(enumerator.RunBranches(run, piece));
            if (!left.back()) {
                break;
            }
            // Reached only while branches are left, so every piece so far must have been full; the
            // last one may be short and has left the loop by now.
            EXPECT_EQ(branches.size(), piece * left.size()) << "pieces of " << piece;
        }
        EXPECT_EQ(branches, expected) << "pieces of " << piece;
        EXPECT_EQ(left.size(), pieces) << "pieces of " << piece;
        EXPECT_EQ(enumerator.BranchCount(), 4u) << "pieces of " << piece;
        branches.clear();
        enumerator.Begin();
        // Three of the four branches are still to run, so the first piece of one must return true.
        EXPECT_TRUE(enumerator.RunBranches(run, 1));
        EXPECT_EQ(branches, std::vector<Branch>{expected.front()}) << "begun again";
    }
}

// Random(1) can only give 0, so it neither splits the walk nor lowers the probability, and a step
// without draws still runs once.
TEST(DrawEnumerator, StepWithoutDrawsOrWithRandomOneIsOneCertainBranch) {
    DrawEnumerator enumerator;
    EXPECT_EQ(enumerator.BranchProbability(), ExactFraction(1, 1)) << "before any walk";
    int runs = 0;
    enumerator.ForEachBranch([&](RandomSource& random) {
        EXPECT_EQ(random.Random(1), 0);
        EXPECT_EQ(enumerator.BranchProbability(), ExactFraction(1, 1));
        ++runs;
    });
    EXPECT_EQ(runs, 1);
    enumerator.ForEachBranch([&](RandomSource&) { ++runs; });
    EXPECT_EQ(runs, 2);
}

// Each class is named by its lowest value and reaches up to the next one. For Random(10), 0 stands
// for 0..7 with weight 8/10 and 8 for 8..9 with 2/10; for Random(30) the single class is certain
// and adds no branches.
TEST(DrawEnumerator, GroupedValuesAreTriedOncePerClassWeightedByItsSize) {
    DrawEnumerator enumerator;
    enumerator.GroupValues(10, {0, 8});
    enumerator.GroupValues(30, {0});
    std::vector<std::pair<std::int32_t, ExactFraction>> seen;
    enumerator.ForEachBranch([&](RandomSource& random) {
        const std::int32_t value = random.Random(10);
        random.Random(30);
        seen.emplace_back(value, enumerator.BranchProbability());
    });
    const std::vector<std::pair<std::int32_t, ExactFraction>> expected{{0, ExactFraction(4, 5)},
                                                                       {8, ExactFraction(1, 5)}};
    EXPECT_EQ(seen, expected);
}

// The sum can be compared for equality because fractions do not round, even over 10290 branches.
TEST(DrawEnumerator, BranchProbabilitiesOfAWideTreeSumToOne) {
    DrawEnumerator enumerator;
    ExactFraction total;
    enumerator.ForEachBranch([&](RandomSource& random) {
        for (const std::int32_t bound : {7, 7, 7, 10, 3}) {
            random.Random(bound);
        }
        total += enumerator.BranchProbability();
    });
    EXPECT_EQ(total, ExactFraction(1, 1));
    EXPECT_EQ(enumerator.BranchCount(), 343u * 10u * 3u);
}

// A later branch is reached by running the step again with the earlier draws repeated, so the step
// must ask for the same draws each time. Here the second run first asks for another bound, then,
// in the other step, ends before a draw the first run made.
TEST(DrawEnumerator, StepThatDrawsDifferentlyOnAReplayIsRefused) {
    DrawEnumerator enumerator;
    int run = 0;
    EXPECT_THROW(enumerator.ForEachBranch([&](RandomSource& random) {
        random.Random(run == 0 ? 2 : 3);
        random.Random(2);
        ++run;
    }),
                 std::logic_error);

    run = 0;
    EXPECT_THROW(enumerator.ForEachBranch([&](RandomSource& random) {
        random.Random(2);
        if (run++ == 0) {
            random.Random(2);
        }
    }),
                 std::logic_error);
}

// The classes must cover 0 up to the bound without overlap: {1, 5} leaves 0 out, {0, 5, 5} repeats
// a start, and 10 lies outside 0..9.
TEST(DrawEnumerator, RefusesBadBoundsAndBadValueClasses) {
    DrawEnumerator enumerator;
    EXPECT_THROW(enumerator.Random(0), std::invalid_argument);
    EXPECT_THROW(enumerator.GroupValues(10, {}), std::invalid_argument);
    EXPECT_THROW(enumerator.GroupValues(10, {1, 5}), std::invalid_argument);
    EXPECT_THROW(enumerator.GroupValues(10, {0, 5, 5}), std::invalid_argument);
    EXPECT_THROW(enumerator.GroupValues(10, {0, 10}), std::invalid_argument);
    EXPECT_THROW(enumerator.GroupValues(0, {0}), std::invalid_argument);
}

TEST(ExactFraction, KeepsLowestTermsThroughArithmetic) {
    EXPECT_EQ(ExactFraction(6, 8), ExactFraction(3, 4));
    EXPECT_EQ(ExactFraction(6, 8).Numerator(), 3u);
    EXPECT_EQ(ExactFraction(6, 8).Denominator(), 4u);
    EXPECT_EQ(ExactFraction(1, 6) + ExactFraction(1, 3), ExactFraction(1, 2));
    EXPECT_EQ(ExactFraction(2, 3) * ExactFraction(9, 10), ExactFraction(3, 5));
    // Zero has a single form whatever denominator it was made with, so it equals the default
    // fraction.
    EXPECT_EQ(ExactFraction(0, 5), ExactFraction());
    EXPECT_EQ(ExactFraction(179, 343).ToString(), "179/343");
    EXPECT_DOUBLE_EQ(ExactFraction(1, 4).ToDouble(), 0.25);
}

TEST(ExactFraction, ComparesExactlyEvenWhenCrossProductsExceedSixtyFourBits) {
    EXPECT_LT(ExactFraction(1, 3), ExactFraction(1, 2));
    // A close pair: 2476 * 5 = 12380 against 4 * 3087 = 12348.
    EXPECT_GT(ExactFraction(2476, 3087), ExactFraction(4, 5));
    const std::uint64_t big = 0xFFFFFFFFFFFFFFC5u; // the largest 64-bit prime
    // (n - 1) / n rises with n and n / (n - 1) falls; the cross products differ by 1 in 2^128.
    EXPECT_GT(ExactFraction(big - 1, big), ExactFraction(big - 2, big - 1));
    EXPECT_LT(ExactFraction(big, big - 1), ExactFraction(big - 1, big - 2));
    EXPECT_EQ(ExactFraction(big, 3) <=> ExactFraction(big, 3), std::strong_ordering::equal);
}

// Reduction cannot rescue these results: big is prime, so 3 * big and 2 * big stay whole as
// denominators, and big + big is a numerator over 1.
TEST(ExactFraction, RefusesZeroDenominatorsAndResultsBeyondSixtyFourBits) {
    EXPECT_THROW(ExactFraction(1, 0), std::invalid_argument);
    const std::uint64_t big = 0xFFFFFFFFFFFFFFC5u;
    EXPECT_THROW(ExactFraction(1, big) * ExactFraction(1, 3), std::overflow_error);
    EXPECT_THROW(ExactFraction(1, big) + ExactFraction(1, 2), std::overflow_error);
    EXPECT_THROW(ExactFraction(big, 1) + ExactFraction(big, 1), std::overflow_error);
}

} // namespace
} // namespace pokorina
