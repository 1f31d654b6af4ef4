#include "platform/FramePacer.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace pokorina {

FramePacer::FramePacer(int refreshRate)
    : frequency_(SDL_GetPerformanceFrequency()),
      period_(frequency_ / static_cast<std::uint64_t>(refreshRate > 0 ? refreshRate : 60)) {}

void FramePacer::WaitForNextRefresh() {
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextDue_ == 0 || now > nextDue_ + period_) {
        // First flip, or the game fell behind by more than a frame: start the beat afresh
        // rather than rush to catch up.
        nextDue_ = now + period_;
        return;
    }
    // Sleep until shortly before the refresh is due; the sleep may overrun by tens of
    // microseconds, so the last fraction is waited out precisely.
    const std::uint64_t margin = frequency_ / 5000;
    while (now + margin < nextDue_) {
        const auto remaining =
            static_cast<double>(nextDue_ - now - margin) / static_cast<double>(frequency_);
        std::this_thread::sleep_for(std::chrono::duration<double>(remaining));
        now = SDL_GetPerformanceCounter();
    }
    while (now < nextDue_) {
        now = SDL_GetPerformanceCounter();
    }
    nextDue_ += period_;
}

} // namespace pokorina
