// The tick source: while enabled, and while the application is active, every pass of the
// message loop that finds no event waiting is a tick.
#pragma once

#include <cstdint>
#include <functional>

namespace pokorina {

class TickSource {
  public:
    bool Enabled = false;
    // tick only while the application is the active one
    bool ActiveOnly = true;
    // the least spacing of ticks in milliseconds; 0 sets none
    int Interval = 0;
    // called once per tick with the lag count: milliseconds since the previous tick divided by
    // the larger of Interval and 1, at least 1
    std::function<void(int lagCount)> OnTimer;

    // whether the loop should give this source its idle turns now
    bool Running(bool applicationActive) const {
        return Enabled && (applicationActive || !ActiveOnly);
    }
    // one idle pass: run a tick if the interval has passed
    void Idle(std::uint64_t nowMilliseconds);

  private:
    std::uint64_t lastTick_ = 0;
};

} // namespace pokorina
