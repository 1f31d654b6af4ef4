// Keeps flips to the game's 60 ticks a second on every display. On the desktop presenting
// never waits for the vertical blank, so the pacer sleeps until the next tick is due and
// leaves the CPU idle; the display shows the latest tick's picture at each of its refreshes,
// however fast it refreshes. In the browser a flip can only wait for whole refreshes of the
// screen: it waits for as many as it takes to reach the tick's due time, one on a 60 Hz screen.
#pragma once

#include "platform/display/TickBeat.h"

#include <cstdint>
#include <optional>

namespace pokorina {

class FramePacer {
  public:
    FramePacer();

    // wait, if need be, until the next tick after the previous flip is due
    void WaitForNextTick();
    // wait until the first frame presented is on the screen: on the desktop the present has
    // handed it to the display server, in the browser the page is drawn only once the game
    // hands control back to it
    void LetFirstFrameShow();

  private:
    std::uint64_t frequency_;
    // unread in the page, whose flips wait for the browser's frames instead
    [[maybe_unused]] std::uint64_t period_;
    std::optional<std::uint64_t> due_;
};

} // namespace pokorina
