// Exact figures of the gsPrepare step, over every branch of its draws.
#include "analysis/DrawEnumerator.h"
#include "game/OutcomeDraw.h"
#include "game/ReelStrip.h"

#include <gtest/gtest.h>

#include <array>
#include <iostream>

namespace pokorina {
namespace {

struct PrepareFigures {
    ExactFraction accepted;
    ExactFraction endedEarly;
    ExactFraction total;
};

// Runs one gsPrepare step in the given Mode over every branch of its draws; the stop times
// do not change whether a step is accepted, so their 30 values count as one.
template <class OnAccepted>
PrepareFigures EnumeratePrepare(std::int32_t mode, OnAccepted onAccepted) {
    DrawEnumerator enumerator;
    enumerator.GroupValues(30, {0});
    PrepareFigures figures;
    enumerator.ForEachBranch([&](RandomSource& random) {
        GameRecord record;
        record.GameState = gsPrepare;
        record.Mode = mode;
        const PrepareEnd end = PrepareStep(record, random);
        const ExactFraction& p = enumerator.BranchProbability();
        figures.total += p;
        if (end == PrepareEnd::TickEndsEarly) {
            figures.endedEarly += p;
        }
        if (record.GameState == gsPlay) {
            figures.accepted += p;
            onAccepted(record, p);
        }
    });
    return figures;
}

// The chance that one gsPrepare step is accepted, per Mode, worked out by hand from the rules.
// Of the 343 draws, 10 (rows 0 and 1) pass the suppression only 2 times in 10, which leaves
// 335 in weight; 147 put a cherry on reel 1 (none of them in rows 0 and 1), which the cherry
// rule lets pass 1 time in 3, leaving 237 in weight without a Mode rule.
struct ModeFigure {
    std::int32_t mode;
    ExactFraction accepted;
};

const ModeFigure ModeFigures[] = {
    // half the steps force a random entry; 19 of 30 entries have no reel-1 cherry
    {1, ExactFraction(4411, 6174)}, // (335 * 17/45 + 237/2) / 343, about 71.4 %
    // 14 in 36 force rows 0 or 1, which have no cherry
    {2, ExactFraction(2476, 3087)}, // (335 * 14/36 + 237 * 22/36) / 343, about 80.2 %
    // 1 in 3 forces a reel-1 cherry, which then stands 1 time in 3
    {3, ExactFraction(251, 441)}, // (335 / 9 + 237 * 2/3) / 343, about 56.9 %
    {4, ExactFraction(251, 441)},
    {5, ExactFraction(237, 343)}, // about 69.1 %
    {6, ExactFraction(188, 343)}, // every reel-1 cherry rejected, about 54.8 %
    {7, ExactFraction(237, 343)}, // its rules never reject
    // 196 draws without a reel-1 cherry, 9 of them in rows 2..5, 10 in rows 0 and 1
    {8, ExactFraction(179, 343)}, // about 52.2 %
};

// Only Mode 8 ends a tick early: for the 20 draw texts of rows 2..5, each 1 in 343.
TEST(OutcomeDrawEnumeration, EachModeAcceptsItsExactShareOfStepsAndOnlyModeEightEndsEarly) {
    for (const ModeFigure& figure : ModeFigures) {
        const PrepareFigures figures =
            EnumeratePrepare(figure.mode, [](const GameRecord&, const ExactFraction&) {});
        EXPECT_EQ(figures.total, ExactFraction(1, 1)) << "mode " << figure.mode;
        EXPECT_EQ(figures.accepted, figure.accepted) << "mode " << figure.mode;
        EXPECT_GT(figures.accepted, ExactFraction(1, 2)) << "no Mode rejects most steps";
        EXPECT_EQ(figures.endedEarly, figure.mode == 8 ? ExactFraction(20, 343) : ExactFraction())
            << "mode " << figure.mode;
        std::cout << "Mode " << figure.mode << ": accepted " << figures.accepted.ToString() << " = "
                  << figures.accepted.ToDouble() << '\n';
    }
}

bool CherryOnReelOne(const GameRecord& record) {
    for (int row = 0; row < 3; ++row) {
        if (ReelSymbol(1, record.Reels[1].StopIndex + row) == CherrySymbol) {
            return true;
        }
    }
    return false;
}

// Whether any of the five lines, lit or not, shows three of the symbol.
bool ThreeOnAnyLine(const GameRecord& record, std::int32_t symbol) {
    constexpr std::array<std::array<int, 3>, 5> lineRows{
        {{1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {0, 1, 2}, {2, 1, 0}}};
    for (const auto& rows : lineRows) {
        bool three = true;
        for (int reel = 1; reel <= 3; ++reel) {
            three =
                three && ReelSymbol(reel, record.Reels[reel].StopIndex +
                                              rows[static_cast<std::size_t>(reel - 1)]) == symbol;
        }
        if (three) {
            return true;
        }
    }
    return false;
}

TEST(OutcomeDrawEnumeration, ModeSixNeverAcceptsACherryOnReelOne) {
    EnumeratePrepare(6, [](const GameRecord& record, const ExactFraction&) {
        EXPECT_FALSE(CherryOnReelOne(record));
    });
}

TEST(OutcomeDrawEnumeration, ModeEightLeavesOnlyThreeFoursAndTheRareTopPrize) {
    ExactFraction topPrize;
    ExactFraction threeFours;
    EnumeratePrepare(8, [&](const GameRecord& record, const ExactFraction& p) {
        EXPECT_FALSE(CherryOnReelOne(record));
        for (const std::int32_t symbol : {1, 2, 3, 5}) {
            EXPECT_FALSE(ThreeOnAnyLine(record, symbol)) << "symbol " << symbol;
        }
        if (ThreeOnAnyLine(record, TopSymbol)) {
            topPrize += p;
        }
        if (ThreeOnAnyLine(record, 4)) {
            threeFours += p;
        }
    });
    // The five top-prize draw texts, each passing the suppression 2 times in 10.
    EXPECT_EQ(topPrize, ExactFraction(1, 343));
    EXPECT_GT(threeFours, ExactFraction());
}

} // namespace
} // namespace pokorina
