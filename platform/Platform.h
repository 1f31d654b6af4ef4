// What the game needs from its platform, in one place. The game above platform/ sees only
// these pieces, none of which shows SDL:
//   Application  the message loop: events first, a tick on every idle pass while the game
//                has the focus; termination; the error box for errors that escape
//   Form         the one window: caption, client area at a whole-pixel scale, border, full
//                screen cover, pointer, stored placement, key-down events
//   Display      the 320 x 240 back surface and its text canvas, with initialise, finalise,
//                restore, can-draw and flip (paced to the refresh); a tick's frame build
//                whose draws repeat the last frame's is left out; in a window, in memory,
//                or drawing-free
//   Surface      offscreen pictures and the rectangle copy with or without colour key
//   ImageList    the pictures, cut into patterns, drawn by pattern index
//   SoundDevice  the sound output and its WaveList, played without waiting
//   TickSource   the idle-driven tick
//   Keys         the key codes and modifier bits the key handler reads
//   ErrorBox     how an error is shown to the player
// and PlatformSession below, which starts and ends the platform for one run.
#pragma once

#include "platform/PlatformError.h"
#include "platform/display/Display.h"
#include "platform/errorbox/ErrorBox.h"
#include "platform/input/Keys.h"
#include "platform/session/Application.h"
#include "platform/session/TickSource.h"
#include "platform/sound/SoundDevice.h"
#include "platform/surfaces/ImageList.h"
#include "platform/surfaces/Surface.h"
#include "platform/text/FontLibrary.h"
#include "platform/window/Form.h"

#include <cstdint>

namespace pokorina {

class PlatformSession {
  public:
    // Start the video system on a display the player can see. Throws PlatformError when there
    // is none; SDL's invisible drivers count only when asked for by name in SDL_VIDEODRIVER.
    PlatformSession();
    // end the video system; everything made on it must be gone by then
    ~PlatformSession();
    PlatformSession(const PlatformSession&) = delete;
    PlatformSession& operator=(const PlatformSession&) = delete;

    // With POKORINA_FRAME_REPORT in the environment, write one line to stderr on how the
    // display presented its frames: the first frame's time since the session began and, over
    // the frames after the first second (Display::SettledFrame), the frame rate, the CPU time
    // per frame, and how many frames were built from their draws and how many left out as
    // repeats of the last. Nothing otherwise.
    void ReportFrames(const Display& display) const;

  private:
    std::uint64_t startCounter_;
};

} // namespace pokorina
