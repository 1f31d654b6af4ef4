#include "platform/session/PlatformSession.h"

#include "platform/PlatformError.h"
#include "platform/display/Display.h"
#include "platform/display/FrameObserver.h"

#include "platform/endings/QuitSignals.h"
#include "platform/session/WakeupErrors.h"
#include "platform/session/WaylandRuntimeFolderMessage.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace pokorina {

namespace {

// Without a desktop SDL falls back to drivers that show nothing; the game would then run
// unseen. They count as a display only when asked for by name.
bool OnAVisibleDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool invisible = driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
                           std::strcmp(driver, "dummy") == 0;
    return !invisible || (asked != nullptr && std::strcmp(asked, driver) == 0);
}

} // namespace

PlatformSession::PlatformSession()
    : startCounter_(SDL_GetPerformanceCounter()), frames_(std::make_unique<FrameObserver>()) {
    // Before SDL starts: SDL then leaves SIGINT and SIGTERM to the game, and no thread of its
    // keeps the default action of a signal that would end the game unsaved.
    QuitSignals::Install();
    PassOverWaylandRuntimeFolderMessage();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        throw PlatformError(std::string("no display is available (") + SDL_GetError() + ")");
    }
    if (!OnAVisibleDisplay()) {
        SDL_Quit();
        throw PlatformError("no display is available (is DISPLAY set?)");
    }
    IgnoreWakeupsOfDestroyedWindows();
}

PlatformSession::~PlatformSession() {
    SDL_Quit();
}

void PlatformSession::WatchFrames(Display& display) {
    if (std::getenv("POKORINA_FRAME_REPORT") != nullptr) {
        display.Observer = frames_.get();
    }
}

void PlatformSession::ReportFrames() const {
    if (frames_->FramesShown() == 0) {
        return;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double firstFrame =
        static_cast<double>(frames_->FirstFrameCounter() - startCounter_) / frequency;
    std::fprintf(stderr, "pokorina: first frame %.1f ms after start", firstFrame * 1000.0);
    const long frames = frames_->FramesShown() - FrameObserver::SettledFrame;
    if (frames > 0) {
        const double seconds =
            static_cast<double>(frames_->LastFrameCounter() - frames_->SettledFrameCounter()) /
            frequency;
        const double cpuSeconds = static_cast<double>(std::clock()) / CLOCKS_PER_SEC -
                                  frames_->CpuSecondsAtSettledFrame();
        std::fprintf(stderr,
                     "; %ld frames in %.3f s after the first second, %.2f per second; %.3f ms "
                     "CPU per frame; %ld built (%ld in part), %ld repeats left out; %ld "
                     "presented, %ld presents left out",
                     frames, seconds, static_cast<double>(frames) / seconds,
                     cpuSeconds * 1000.0 / static_cast<double>(frames), frames_->FramesBuilt(),
                     frames_->FramesBuiltInPart(), frames_->FramesRepeated(),
                     frames_->FramesPresented(), frames_->PresentsLeftOut());
    }
    std::fputs("\n", stderr);
}

} // namespace pokorina
