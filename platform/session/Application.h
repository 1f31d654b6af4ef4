// The application: its title, the message loop with idle ticks, activation from the window's
// keyboard focus, keys from the keyboard and from gamepads, termination, and the error box for
// errors that escape a handler or a tick.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace pokorina {

class Display;
class Form;
class Gamepads;
class TickSource;

class Application {
  public:
    // the game's title: the caption of its window and of every error box
    void SetTitle(const std::string& title);
    const std::string& Title() const { return title_; }

    // How often the loop looks for a quit signal while it waits for events without ticking.
    static constexpr std::uint32_t QuitSignalLookMilliseconds = 100;

    // Show the form and run the loop until Terminate or a quit request: handle every pending
    // event (a gamepad button as the key it sends, GamepadKeys); when none is pending and the tick
    // source runs (until the display has shown its first frame, whether or not the window has the
    // focus yet), tick; otherwise wait for the next event without using the CPU. An error escaping
    // a handler or a tick is shown in the error box and the loop goes on. After Terminate the
    // events already queued are handled, without ticks. A quit request (the close box, the
    // session's quit, a quit signal) is seen as soon as it arrives, even behind a flood of queued
    // keys, and ends the loop after the event in hand: nothing queued is handled after it. If the
    // display connection breaks meanwhile, the form's OnDisplayLost keeps what the player has and
    // the process ends.
    void Run(Form& form, Display& display, TickSource& ticks);
    // end the loop after the events already queued; no tick runs after the call
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }

    // run a piece of the game, showing any error that escapes it in the error box, captioned
    // with the title
    void Guarded(const std::function<void()>& work) const;
    // Show an error of the run's end (its last save) once the loop has ended, as the first
    // start shows its error: the game's window taken off the screen, then the box alone until
    // the player closes it. The quit requests the loop has answered (the close box, a signal)
    // are forgotten first, so that they do not close the box at once.
    void ShowErrorAtTheEnd(Form& form, const std::string& message);

  private:
    // the close box, the session's quit or a quit signal has asked the game to end
    bool QuitRequested() const;
    // the events queued when Terminate was called, unless a quit request comes meanwhile
    void HandleWhatWasQueued(Form& form, Display& display, Gamepads& gamepads);

    // Set by an event watch, which runs on whichever thread queues an event; copies with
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

    std::string title_;
    bool terminated_ = false;
    bool active_ = false;
    QuitRequestFlag quitRequested_;
};

} // namespace pokorina
