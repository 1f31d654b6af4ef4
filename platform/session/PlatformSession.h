// The platform for one run: started before anything else of it is made, ended after all of it
// has gone.
#pragma once

#include <cstdint>
#include <memory>

namespace pokorina {

class Display;
class FrameObserver;

class PlatformSession {
  public:
    // Start the video system on a display the player can see. Throws PlatformError when there
    // is none; SDL's invisible drivers count only when asked for by name in SDL_VIDEODRIVER.
    PlatformSession();
    // end the video system; everything made on it must be gone by then
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

    // With POKORINA_FRAME_REPORT in the environment, watch the frames the display presents
    // from now on; nothing otherwise.
    void WatchFrames(Display& display);
    // After the frames watched: write one line to stderr on how they were presented, the first
    // frame's time since the session began and, over the frames after the first second
    // (FrameObserver::SettledFrame), the frame rate, the CPU time per frame, and how many
    // frames were built from their draws and how many left out as repeats of the last.
    // Nothing when no frame was watched.
    void ReportFrames() const;

  private:
    std::uint64_t startCounter_;
    std::unique_ptr<FrameObserver> frames_;
};

} // namespace pokorina
