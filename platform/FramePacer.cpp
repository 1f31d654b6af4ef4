#include "platform/FramePacer.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace pokorina {

RefreshWait PlanRefreshWait(std::uint64_t now, std::optional<std::uint64_t> due,
                            std::uint64_t period) {
    if (!due) {
        return {0, now + period};
    }
    // The distance to the due time as a signed number of ticks, right across a wrap.
    const auto ahead = static_cast<std::int64_t>(*due - now);
    const auto beat = static_cast<std::int64_t>(period);
    if (ahead > beat || ahead < -beat) {
        return {0, now + period};
    }
    return {ahead > 0 ? static_cast<std::uint64_t>(ahead) : 0, *due + period};
}

FramePacer::FramePacer(int refreshRate)
    : frequency_(SDL_GetPerformanceFrequency()),
      period_(frequency_ / static_cast<std::uint64_t>(refreshRate > 0 ? refreshRate : 60)) {}

void FramePacer::WaitForNextRefresh() {
    const RefreshWait plan = PlanRefreshWait(SDL_GetPerformanceCounter(), due_, period_);
    due_ = plan.nextDue;
    if (plan.wait > 0) {
        // A sleep overruns by some tens of microseconds; the beat is kept by the due times,
        // not by the sleeps, so the overrun never adds up. Spinning it away would cost more
        // CPU than the whole frame.
        std::this_thread::sleep_for(std::chrono::nanoseconds(static_cast<std::int64_t>(
            static_cast<double>(plan.wait) * 1e9 / static_cast<double>(frequency_))));
    }
}

} // namespace pokorina
