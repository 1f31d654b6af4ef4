/*
 * Counts the frames shown and keeps SDL performance counter readings of the first, the latest and
 * the settled one, with CPU time for the last.
 */
#include "platform/display/FrameObserver.h"

#include <SDL.h>

#include <ctime>

namespace pokorina {

void FrameObserver::FrameShown() {
    lastCounter_ = SDL_GetPerformanceCounter();
    ++framesShown_;
    if (framesShown_ == 1) {
        firstCounter_ = lastCounter_;
    }
    if (framesShown_ == SettledFrame) {
        settledCounter_ = lastCounter_;
        cpuSecondsAtSettled_ = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    }
}

} // namespace pokorina
