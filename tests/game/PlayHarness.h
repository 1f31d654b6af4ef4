// Test helpers that play the game logic of gsPlay ticks without a display.
#pragma once

#include "game/FrameCounter.h"
#include "game/GameRecord.h"
#include "game/Payout.h"
#include "game/RandomSource.h"
#include "game/ReelMotion.h"

#include <array>
#include <cstdint>

namespace pokorina::testing {

// The logic steps of one gsPlay tick in the tick's order: reels 1..3, the all-stopped test,
// the stop schedule, the judge and payout steps, the frame counter.
inline void RunPlayTick(GameRecord& record, RandomSource& random) {
    for (int reel = 1; reel <= ReelCount; ++reel) {
        UpdateReel(record, reel);
    }
    AllStoppedTest(record);
    StopSchedule(record, random);
    JudgeStep(record);
    PayoutStep(record);
    AdvanceFrameCounter(record);
}

// A record as an accepted gsPrepare step leaves it: reels rmIdle at the given positions,
// set up to rest at the given stop indices (1..7) with the given stop times.
inline GameRecord RecordReadyToSpin(std::array<std::int32_t, 3> stopIndex,
                                    std::array<std::int32_t, 3> stopTime,
                                    std::array<std::int32_t, 3> position) {
    GameRecord record;
    record.GameState = gsPlay;
    record.Phase = phIdle;
    record.Coins = 100;
    record.Setting = 1;
    record.Mode = 5;
    for (int reel = 1; reel <= ReelCount; ++reel) {
        TReel& r = record.Reels[reel];
        const auto i = static_cast<std::size_t>(reel - 1);
        r.StopIndex = stopIndex[i];
        r.TargetPosition = 40 * stopIndex[i] - 10;
        r.StopTime = stopTime[i];
        r.Position = position[i];
    }
    return record;
}

} // namespace pokorina::testing
