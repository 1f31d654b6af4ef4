// The connection to the X display can break while the game runs: the X server ends or is
// killed, the session ends. Xlib then ends the process with status 1 as soon as it notices,
// and the coins since the last save would be lost. While a watch is alive the game instead
// runs the given ending (the save the close box would make, which must touch nothing of the
// display), says on stderr that the display was lost, and ends with status 1.
#pragma once

#include <functional>

namespace pokorina {

class DisplayConnectionLossWatch {
  public:
    // Watch the X connections of this process from the calling thread, the one that runs the
    // game; without Xlib loaded (SDL on another video driver) there is nothing to watch.
    explicit DisplayConnectionLossWatch(std::function<void()> ending);
    // Xlib's previous handling comes back.
    ~DisplayConnectionLossWatch();
    DisplayConnectionLossWatch(const DisplayConnectionLossWatch&) = delete;
    DisplayConnectionLossWatch& operator=(const DisplayConnectionLossWatch&) = delete;

  private:
    using Handler = int (*)(void*);
    Handler previous_ = nullptr;
};

} // namespace pokorina
