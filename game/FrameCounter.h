// The gsPlay tick counter that the stop schedule compares stop times with.
#pragma once

#include "game/GameRecord.h"

#include <cstdint>

namespace pokorina {

// FrameCount never stays above this; it is held for one tick and then starts again at 0.
constexpr std::int32_t FrameCountLimit = 100000;

// FrameCount := FrameCount + 1, back to 0 once it is above FrameCountLimit
void AdvanceFrameCounter(GameRecord& record);

} // namespace pokorina
