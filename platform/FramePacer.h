// Keeps flips to one per display refresh where presenting does not wait for the vertical
// blank itself (a virtual X server, a driver without vsync): it sleeps until the next refresh
// period is due, so the game never runs faster than the display and leaves the CPU idle.
#pragma once

#include <cstdint>

namespace pokorina {

class FramePacer {
  public:
    // refreshRate in Hz; 0 or less means unknown and paces at 60 Hz
    explicit FramePacer(int refreshRate);

    // wait, if need be, until the next refresh period after the previous flip has come
    void WaitForNextRefresh();

  private:
    std::uint64_t frequency_;
    std::uint64_t period_;
    std::uint64_t nextDue_ = 0;
};

} // namespace pokorina
