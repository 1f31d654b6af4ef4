/*
 * Prepares one game: three stop indices are drawn, the Mode may force some of them, and some
 * results are rejected. The state is set to gsPlay first and a rejection puts it back to
 * gsPrepare, but with one exception in Mode 8 the step runs on, so a rejected draw still takes
 * random numbers and sets up the reels. The order of the Random calls decides what a given random
 * sequence yields.
 */
#include "game/OutcomeDraw.h"

#include "arithmetic/WrappingArithmetic.h"
#include "game/CombinationTable.h"

#include <string>
#include <string_view>

namespace pokorina {

namespace {

bool DrawTextInRows(std::string_view drawText, int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row) {
        for (const std::string_view entry : CombinationTable.at(static_cast<std::size_t>(row))) {
            if (entry == drawText) {
                return true;
            }
        }
    }
    return false;
}

// Reel 1 shows a cherry at exactly these stop indices.
bool CherryOnFirstReel(const GameRecord& record) {
    const std::int32_t index = record.Reels[1].StopIndex;
    return index >= 2 && index <= 4;
}

void Reject(GameRecord& record) {
    record.GameState = gsPrepare;
}

void SetUpReels(GameRecord& record, RandomSource& random) {
    for (int reel = 1; reel <= ReelCount; ++reel) {
        TReel& r = record.Reels[reel];
        // The ranges are 20..49, 40..69 and 60..89, which overlap, so a later reel can get an
        // earlier time than the one before it.
        r.StopTime = random.Random(30) + 20 * reel;
        r.Speed = 0;
        r.Motion = rmIdle;
        // Index 7 shows what 0 shows and gives a target the reel can reach.
        if (r.StopIndex == 0) {
            r.StopIndex = 7;
        }
        // Index 3 gives 110 and index 7 gives 270; an unchanged 0 would give -10, outside the
        // strip positions 30..309.
        r.TargetPosition = WrappingSub(WrappingMul(40, r.StopIndex), 10);
    }
}

} // namespace

void ForceCombination(GameRecord& record, RandomSource& random, int row) {
    const std::string_view& entry =
        CombinationTable.at(static_cast<std::size_t>(row))
            .at(static_cast<std::size_t>(random.Random(CombinationEntryCount)));
    for (int reel = 1; reel <= ReelCount; ++reel) {
        record.Reels[reel].StopIndex = entry[static_cast<std::size_t>(reel - 1)] - '0';
    }
}

PrepareEnd PrepareStep(GameRecord& record, RandomSource& random) {
    record.Reach = 0;
    record.Bet = 0;
    record.Phase = phIdle;
    std::string drawText;
    record.GameState = gsPlay;

    for (int reel = 1; reel <= ReelCount; ++reel) {
        const std::int32_t index = random.Random(7);
        record.Reels[reel].StopIndex = index;
        // Keeps the natural draw: the rules below that force reels do not change this text.
        drawText += static_cast<char>('0' + index);
    }

    // Natural top prizes and near misses mostly do not stand.
    if (random.Random(10) < 8 && DrawTextInRows(drawText, rowTopPrize, rowNearMiss)) {
        Reject(record);
    }

    const std::int32_t mode = record.Mode;
    if (mode == 1 && random.Random(2) == 0) {
        ForceCombination(record, random, random.Random(CombinationRowCount));
    }
    // Both draws are made, and a top prize replaces a near miss forced just before it.
    if (mode == 2) {
        if (random.Random(3) == 0) {
            ForceCombination(record, random, rowNearMiss);
        }
        if (random.Random(12) == 0) {
            ForceCombination(record, random, rowTopPrize);
        }
    }
    if (mode == 3 && random.Random(3) == 0) {
        ForceCombination(record, random, rowThreeCherries);
    }
    if (mode == 4 && random.Random(3) == 0) {
        record.Reels[1].StopIndex = 3;
    }

    // In Mode 6 the cherry rule always applies and draws nothing.
    if ((mode == 6 || random.Random(3) < 2) && CherryOnFirstReel(record)) {
        // The reels are tested after forcing, so the first-reel cherries forced in Modes 3 and 4
        // are also rejected two times in three.
        Reject(record);
    }

    if (mode == 7) {
        if (random.Random(3) == 0) {
            record.Reels[2].StopIndex = 6;
        }
        if (random.Random(3) == 0) {
            record.Reels[3].StopIndex = random.Random(3) + 1;
        }
    }
    if (mode == 8) {
        if (CherryOnFirstReel(record)) {
            Reject(record);
        }
        if (DrawTextInRows(drawText, rowThreeOnes, rowThreeCherries)) {
            Reject(record);
            // Leaves before SetUpReels, so stop times and targets keep their old values and an
            // index of 0 is not turned into 7.
            return PrepareEnd::TickEndsEarly;
        }
    }

    SetUpReels(record, random);
    return PrepareEnd::TickGoesOn;
}

} // namespace pokorina
