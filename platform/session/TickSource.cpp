/*
 * Turns idle passes of the loop into spaced ticks with a lag count.
 */
#include "platform/session/TickSource.h"

#include <algorithm>

namespace pokorina {

void TickSource::Idle(std::uint64_t nowMilliseconds) {
    const std::uint64_t spacing = static_cast<std::uint64_t>(std::max(Interval, 1));
    // Zero stands for no tick yet, so the first pass ticks with lag 1.
    const std::uint64_t elapsed = lastTick_ == 0 ? spacing : nowMilliseconds - lastTick_;
    if (Interval > 0 && elapsed < spacing) {
        return;
    }
    lastTick_ = nowMilliseconds;
    const auto lag = static_cast<int>(std::min<std::uint64_t>(elapsed / spacing, 1u << 30u));
    if (OnTimer) {
        OnTimer(std::max(lag, 1));
    }
}

} // namespace pokorina
