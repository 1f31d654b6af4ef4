/*
 * Runs the reels from start to rest through the Motion of each reel and the shared Phase.
 * UpdateReel hands acceleration from reel to reel, StopSchedule orders the stops one at a time,
 * and AllStoppedTest passes the game on to judging. Positions count down as a reel turns.
 */
#include "game/ReelMotion.h"

#include "arithmetic/WrappingArithmetic.h"

namespace pokorina {

namespace {

std::int32_t StopCue(const GameRecord& record, int reel) {
    if (reel == 2 && record.Reach == 1) {
        return cueReach;
    }
    if (reel == 2 && record.Reach == 2) {
        return cueTopReach;
    }
    // The stop cues must be consecutive values: reel 3 gives cueStop1 + 2.
    return cueStop1 + (reel - 1);
}

bool InStopWindow(const TReel& r) {
    // The 64-bit difference cannot overflow, whatever the two positions hold.
    const std::int64_t aboveTarget = std::int64_t{r.Position} - r.TargetPosition;
    return aboveTarget >= 0 && aboveTarget < StopWindow;
}

} // namespace

void UpdateReel(GameRecord& record, int reel) {
    TReel& r = record.Reels[reel];
    if (r.Motion == rmAccelerating) {
        r.Speed = WrappingAdd(r.Speed, 1);
        // Full speed is reel + 10 pixels a tick: 11, 12 and 13 for reels 1 to 3.
        if (r.Speed > reel + 9) {
            r.Motion = rmFullSpeed;
            if (reel < ReelCount) {
                record.Reels[reel + 1].Motion = rmAccelerating;
            }
        }
    }
    if (r.Motion == rmStopping && InStopWindow(r)) {
        // Speed stays at 1 or more so that the reel still reaches its target. Reel 3 entering 47
        // pixels above at speed 13 moves 12, 11, 10, 9 and 8, passes the target by 3, and goes
        // round again at speed 8 until it is back in the window.
        if (r.Speed > 1) {
            r.Speed -= 1;
        }
        // Tested before the move below: speed 0 then leaves the reel exactly on its target.
        if (r.Position == r.TargetPosition) {
            r.Speed = 0;
            r.Motion = rmStopped;
            record.SoundCue = StopCue(record, reel);
        }
    }
    r.Position = WrappingSub(r.Position, r.Speed);
    if (r.Position < LowestPosition) {
        r.Position = WrappingAdd(r.Position, StripTurn);
    }
}

void AllStoppedTest(GameRecord& record) {
    const bool allStopped = record.Reels[1].Motion == rmStopped &&
                            record.Reels[2].Motion == rmStopped &&
                            record.Reels[3].Motion == rmStopped;
    if (allStopped && record.Phase < phJudge) {
        record.Phase = phJudge;
    }
}

void StopSchedule(GameRecord& record, RandomSource& random) {
    if (record.Phase < phStop1 || record.Phase > phStop3) {
        return;
    }
    // Phase doubles as the number of the reel waiting for its stop order, so phStop1 to phStop3
    // must match the reel indices.
    TReel& waiting = record.Reels[record.Phase];
    if (waiting.StopTime >= record.FrameCount) {
        return;
    }
    waiting.Motion = rmStopping;
    record.Phase += 1;
    if (record.Phase == phStop3) {
        // Three separate tells, each drawn whatever the game holds.
        TReel& third = record.Reels[3];
        // The draw stands left of && so that it is made even when Reach differs; swapping the
        // operands would shift the random stream.
        if (random.Random(20) == 0 && record.Reach == 1) {
            third.Speed = 1;
        }
        if (random.Random(3) == 0 && record.Reach == 2) {
            third.Speed = 1;
        }
        if (random.Random(3) == 0 && record.Payout == TopPrizeWin) {
            third.Speed = 1;
        }
    }
}

} // namespace pokorina
