// The gamepads while the message loop runs: each is opened when SDL reports it (those plugged
// in before the start as well as those plugged in later) and closed when it goes, so that SDL
// reports its buttons. Without SDL's game-controller support the game plays on the keyboard.
// They start with the loop, or where they wait for it, once the first frame is shown
// (GamepadStart.h).
#pragma once

#include <SDL.h>

#include <vector>

namespace pokorina {

class Gamepads {
  public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // starts them, if they wait for the first frame, once a frame has been shown
    void StartOnceShown(bool frameShown);

    // opens the pad of a device-added event, closes that of a device-removed one
    void Handle(const SDL_Event& event);

  private:
    void Start();

    bool startTried_ = false;
    bool started_ = false;
    std::vector<SDL_GameController*> open_;
};

} // namespace pokorina
