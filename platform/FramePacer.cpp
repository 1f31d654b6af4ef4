#include "platform/FramePacer.h"

#include <SDL.h>

namespace pokorina {

FramePacer::FramePacer(int refreshRate)
    : frequency_(SDL_GetPerformanceFrequency()),
      period_(frequency_ / static_cast<std::uint64_t>(refreshRate > 0 ? refreshRate : 60)) {}

double FramePacer::PeriodSeconds() const {
    return static_cast<double>(period_) / static_cast<double>(frequency_);
}

void FramePacer::WaitForNextRefresh() {
    std::uint64_t now = SDL_GetPerformanceCounter();
    if (nextDue_ == 0 || now > nextDue_ + period_) {
        // First flip, or the game fell behind by more than a frame: start the beat afresh
        // rather than rush to catch up.
        nextDue_ = now + period_;
        return;
    }
    const std::uint64_t oneMillisecond = frequency_ / 1000;
    while (now + oneMillisecond * 2 < nextDue_) {
        SDL_Delay(static_cast<Uint32>((nextDue_ - now) / oneMillisecond - 1));
        now = SDL_GetPerformanceCounter();
    }
    // The last fraction of a millisecond is waited out precisely.
    while (now < nextDue_) {
        now = SDL_GetPerformanceCounter();
    }
    nextDue_ += period_;
}

} // namespace pokorina
