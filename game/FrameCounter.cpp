/*
 * Counts ticks from 0 to 100000 inclusive; the step that would give 100001 gives 0 instead.
 */
#include "game/FrameCounter.h"

#include "arithmetic/WrappingArithmetic.h"

namespace pokorina {

void AdvanceFrameCounter(GameRecord& record) {
    record.FrameCount = WrappingAdd(record.FrameCount, 1);
    if (record.FrameCount > FrameCountLimit) {
        record.FrameCount = 0;
    }
}

} // namespace pokorina
