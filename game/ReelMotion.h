// How the reels move during a spin: acceleration, the stop schedule, slowing and coming to
// rest exactly on the target. The drawing of the reel windows is not done here.
#pragma once

#include "game/GameRecord.h"
#include "game/RandomSource.h"

#include <cstdint>

namespace pokorina {

constexpr std::int32_t LowestPosition = 30;
// One turn of the strip: seven cells of 40 pixels; Position p and p + 280 look the same.
constexpr std::int32_t StripTurn = 280;
// A stopping reel slows only while Position lies in [TargetPosition, TargetPosition + 60[.
constexpr std::int32_t StopWindow = 60;

// one tick of reel 1..3: accelerate (handing on to the next reel at full speed), slow and stop
// inside the stop window (setting the stop cue), then move and wrap into 30..309
void UpdateReel(GameRecord& record, int reel);

// Phase := phJudge when all three reels rest and Phase is below phJudge
void AllStoppedTest(GameRecord& record);

// in phStop1..phStop3, orders the waiting reel to stop once its StopTime is below FrameCount;
// ordering reel 2 always draws the three reel-3 crawl chances
void StopSchedule(GameRecord& record, RandomSource& random);

} // namespace pokorina
