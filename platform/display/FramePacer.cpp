#include "platform/display/FramePacer.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace pokorina {

FramePacer::FramePacer()
    : frequency_(SDL_GetPerformanceFrequency()),
      period_(frequency_ / static_cast<std::uint64_t>(TicksPerSecond)) {}

void FramePacer::LetFirstFrameShow() {}

void FramePacer::WaitForNextTick() {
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
