/*
 * Settles a game as its spin begins. StartSpin reads the coming symbols from the stop indices,
 * lets EvaluateLine add up the wins of the bet lines, and then moves the Mode. Nudges change only
 * Position, never StopIndex, so they cannot alter the result. The order of the random draws
 * matters, since all of them come from one stream.
 */
#include "game/SpinStart.h"

#include "arithmetic/WrappingArithmetic.h"
#include "game/ReelStrip.h"

#include <array>

namespace pokorina {

namespace {

// A reach makes reel 3 wait this many more ticks for its stop order.
constexpr std::int32_t ReachDelay = 40;

// The symbol rows of a reel window.
enum : int { TopRow = 1, MiddleRow = 2, BottomRow = 3 };

// The rows of reels 1, 2 and 3 that each line takes, lines 1..5.
constexpr std::array<std::array<int, ReelCount>, LineCount> LineRows{{
    {MiddleRow, MiddleRow, MiddleRow},
    {TopRow, TopRow, TopRow},
    {BottomRow, BottomRow, BottomRow},
    {TopRow, MiddleRow, BottomRow},
    {BottomRow, MiddleRow, TopRow},
}};

// The symbol that reel 1..3 will show in row 1..3 when it rests at its StopIndex.
std::int32_t SymbolAtRest(const GameRecord& record, int reel, int row) {
    // Row 1 is the stop cell itself: StopIndex 7 shows cells 7, 8 and 9.
    return ReelSymbol(reel, record.Reels[reel].StopIndex + row - 1);
}

void Nudge(TReel& reel) {
    reel.Position = WrappingAdd(reel.Position, 1);
}

void DelayThirdReel(GameRecord& record) {
    record.Reels[3].StopTime = WrappingAdd(record.Reels[3].StopTime, ReachDelay);
}

void MoveMode(GameRecord& record, RandomSource& random) {
    const std::int32_t bet = record.Bet;

    // With Setting 3 and a bet of 5 the limit is (3 + 7) * 5 = 50, a chance of 5 in 100. This step
    // never takes Mode below 2.
    if (random.Random(1000) < WrappingMul(WrappingAdd(record.Setting, 7), bet) && record.Mode > 2) {
        record.Mode -= 1;
        if (record.Mode == 2) {
            Nudge(record.Reels[2]);
        }
    }

    if (random.Random(100) < bet && record.Mode < 8) {
        record.Mode += 1;
        // Mode can only have risen to 2 from 1, and half of these rises are taken back. The extra
        // draw happens in this case alone.
        if (record.Mode == 2 && random.Random(2) == 0) {
            record.Mode = 1;
        }
        if (record.Mode == 2) {
            Nudge(record.Reels[2]);
        }
    }

    if (random.Random(1000) == 0) {
        record.Mode = 8;
    }
    // The bound is inclusive: a bet of 1 accepts 0 and 1, so 2 in 5000. Coming last, this
    // overrides the moves above, even a Mode 8 just set.
    if (random.Random(5000) <= bet) {
        record.Mode = 1;
    }
}

} // namespace

void EvaluateLine(GameRecord& record, RandomSource& random, std::int32_t a, std::int32_t b,
                  std::int32_t c, std::int32_t line) {
    const bool triple = a == b && b == c;
    std::int32_t win = 0;
    if (triple && a == 0) {
        record.Mode = 1;
        if (random.Random(3) < 2) {
            Nudge(record.Reels[3]);
        }
        win = TopPrizeWin;
    }
    if (triple && a == 1) {
        win = 50;
    }
    if (triple && a == 2) {
        win = 25;
    }
    if (triple && a == 3) {
        win = 15;
    }
    if (triple && a == 4) {
        win = 5;
        // The draw is made only in Mode 1, so the number of draws depends on Mode here. The new
        // Mode lies in 3..8 and the new Setting in 1..8.
        if (record.Mode == 1 && random.Random(10) < 8) {
            record.Mode = random.Random(6) + 3;
            record.Setting = random.Random(8) + 1;
        }
    }
    if (triple && a == 5) {
        win = 6;
    }
    // The cherry wins add up: one on reel 1 gives 2, a pair on reels 1 and 2 gives 4, and three
    // give 6 + 2 + 2 = 10.
    if (a == 5 && b == 5) {
        win += 2;
    }
    if (a == 5) {
        win += 2;
    }
    record.Payout = WrappingAdd(record.Payout, win);
    if (win > 0) {
        record.LineWon[line] = 1;
    }
    // Only the first pair of a game counts here, so a later line cannot lower Reach from 2 to 1.
    if (a == b && record.Reach == 0) {
        record.Reach = 1;
        DelayThirdReel(record);
    }
    // A first pair of 0s has also passed the test above, so reel 3 waits 40 + 40 = 80 ticks
    // longer.
    if (a == 0 && b == 0) {
        record.Reach = 2;
        DelayThirdReel(record);
    }
}

void StartSpin(GameRecord& record, RandomSource& random) {
    record.SoundCue = cueStart;
    record.Phase = phStop1;
    record.Reels[1].Motion = rmAccelerating;
    record.FrameCount = 0;
    // Cleared before the lines are evaluated, because each line adds its win to it.
    record.Payout = 0;

    // Index 0 stays unused so that reel and row numbers can serve as indices directly.
    std::array<std::array<std::int32_t, 4>, ReelCount + 1> symbol{};
    for (int reel = 1; reel <= ReelCount; ++reel) {
        for (int row = TopRow; row <= BottomRow; ++row) {
            symbol[reel][row] = SymbolAtRest(record, reel, row);
        }
    }
    for (int line = 1; line <= LineCount; ++line) {
        if (line > 1 && record.Bet < line) {
            break;
        }
        const auto& rows = LineRows[static_cast<std::size_t>(line - 1)];
        EvaluateLine(record, random, symbol[1][rows[0]], symbol[2][rows[1]], symbol[3][rows[2]],
                     line);
    }

    // A rare tell: reel 3 moves up a pixel before the spin.
    if (random.Random(200) == 0) {
        Nudge(record.Reels[3]);
    }
    MoveMode(record, random);
}

void UpdateLineLamps(GameRecord& record) {
    for (int line = 1; line <= LineCount; ++line) {
        record.LineWon[line] = 0;
        record.LineLamp[line] = 2 * (line - 1) + (line <= record.Bet ? 1 : 0);
    }
}

} // namespace pokorina
