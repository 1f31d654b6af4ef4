// The application: its title, the message loop with idle ticks, activation from the window's
// keyboard focus, termination, and the error box for errors that escape a handler or a tick.
#pragma once

#include <functional>
#include <string>

union SDL_Event;

namespace pokorina {

class Display;
class Form;
class TickSource;

class Application {
  public:
    std::string Title = "ポコリナ";

    // Show the form and run the loop until Terminate: handle every pending event; when none is
    // pending and the tick source runs, tick; otherwise wait for the next event without using
    // the CPU. An error escaping a handler or a tick is shown in the error box and the loop
    // goes on. After Terminate the events already queued are handled, without ticks.
    void Run(Form& form, Display& display, TickSource& ticks);
    // Handle one event as the loop would (the loop and tests use it).
    void HandleEvent(const SDL_Event& event, Form& form, Display& display);
    // end the loop after the events already queued; no tick runs after the call
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    // whether the game's window has the keyboard focus
    bool Active() const { return active_; }

    // run a piece of the game, showing any error that escapes it in the error box, captioned
    // with the title
    void Guarded(const std::function<void()>& work) const;

  private:
    bool terminated_ = false;
    bool active_ = false;
};

} // namespace pokorina
