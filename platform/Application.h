// The application: its title, the message loop with idle ticks, activation from the window's
// keyboard focus, termination, and the error box for errors that escape a handler or a tick.
#pragma once

#include <atomic>
#include <cstdint>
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

    // How often the loop looks for a quit signal while it waits for events without ticking.
    static constexpr std::uint32_t QuitSignalLookMilliseconds = 100;

    // Show the form and run the loop until Terminate or a quit request: handle every pending
    // event; when none is pending and the tick source runs, tick; otherwise wait for the next
    // event without using the CPU. An error escaping a handler or a tick is shown in the error
    // box and the loop goes on. After Terminate the events already queued are handled, without
    // ticks. A quit request (the close box, SDL_QUIT, a quit signal) is seen as soon as it
    // arrives, even behind a flood of queued keys, and ends the loop after the event in hand:
    // nothing queued is handled after it. If the display connection breaks meanwhile, the
    // display is finalised without the screen (the coins are saved) and the process ends.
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
    // the close box, SDL_QUIT or a quit signal has asked the game to end
    bool QuitRequested() const;
    // an event watch: sees every event as it is queued, before any queued ahead of it is handled
    static int WatchForQuitRequest(void* application, SDL_Event* event);
    // handle one event, then let SDL read what the display has sent since
    void HandleThenReadTheDisplay(const SDL_Event& event, Form& form, Display& display);
    // the events queued when Terminate was called, unless a quit request comes meanwhile
    void HandleWhatWasQueued(Form& form, Display& display);

    // Set by the event watch, which runs on whichever thread queues an event; copies with
    // the application (tests start afresh by assigning a new one).
    struct QuitRequestFlag {
        std::atomic<bool> set{false};
        QuitRequestFlag() = default;
        QuitRequestFlag(const QuitRequestFlag& other) : set(other.set.load()) {}
        QuitRequestFlag& operator=(const QuitRequestFlag& other) {
            set = other.set.load();
            return *this;
        }
    };

    bool terminated_ = false;
    bool active_ = false;
    // the form whose close box ends the loop (its window may be made anew in full screen)
    const Form* watchedForm_ = nullptr;
    QuitRequestFlag quitRequested_;
};

} // namespace pokorina
