/*
 * Passes each drawn picture through, or with reduced flashing holds the shown one until its time
 * is up.
 */
#include "presentation/ReducedFlashing.h"

namespace pokorina {

CelebrationPicture ReducedFlashing::Shown(const CelebrationPicture& drawn) {
    if (!reduce_) {
        shown_ = drawn;
        return shown_;
    }
    if (drawn != shown_ && heldTicks_ >= MinimumHoldTicks) {
        shown_ = drawn;
        // The count below makes this frame the first of the 21, so the next change can come 21
        // frames later.
        heldTicks_ = 0;
    }
    if (heldTicks_ < MinimumHoldTicks) {
        ++heldTicks_;
    }
    return shown_;
}

} // namespace pokorina
