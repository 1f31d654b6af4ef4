// Keeps flips to one per display refresh where presenting does not wait for the vertical
// blank itself (a virtual X server, a driver without vsync): it sleeps until the next refresh
// period is due, so the game never runs faster than the display and leaves the CPU idle.
#pragma once

#include <cstdint>
#include <optional>

namespace pokorina {

// What a flip at a given moment waits for, in performance-counter ticks.
struct RefreshWait {
    std::uint64_t wait = 0;    // how long to sleep before going on
    std::uint64_t nextDue = 0; // when the flip after this one is due
};

// The pacer's arithmetic: a flip at `now` with the current flip due at `due` (none before the
// first flip). On time or early, it waits for `due` and the beat goes on a period later; late
// by up to a period, it goes on at once and keeps the beat; late by more, or due more than a
// period ahead (the counter jumped), it starts the beat afresh from now instead of rushing or
// sleeping long. Times are read modulo 2^64, so a counter that wraps keeps the beat.
RefreshWait PlanRefreshWait(std::uint64_t now, std::optional<std::uint64_t> due,
                            std::uint64_t period);

class FramePacer {
  public:
    // refreshRate in Hz; 0 or less means unknown and paces at 60 Hz
    explicit FramePacer(int refreshRate);

    // wait, if need be, until the next refresh period after the previous flip has come
    void WaitForNextRefresh();

  private:
    std::uint64_t frequency_;
    // unread in the page, whose flips wait for the browser's frames instead
    [[maybe_unused]] std::uint64_t period_;
    std::optional<std::uint64_t> due_;
};

} // namespace pokorina
