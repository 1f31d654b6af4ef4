#include "platform/session/Application.h"

#include "platform/SdlAccess.h"
#include "platform/display/Display.h"
#include "platform/endings/DisplayConnectionLoss.h"
#include "platform/endings/QuitSignals.h"
#include "platform/errorbox/ErrorBox.h"
#include "platform/input/GamepadKeys.h"
#include "platform/input/Gamepads.h"
#include "platform/input/KeyTranslation.h"
#include "platform/session/TickSource.h"
#include "platform/window/Form.h"
#include "texts/PlayerTexts.h"

#include <SDL.h>

#include <exception>

namespace pokorina {

void Application::Guarded(const std::function<void()>& work) const {
    try {
        work();
    } catch (const std::exception& error) {
        ErrorBox::Show(title_, error.what());
    } catch (...) {
        ErrorBox::Show(title_, std::string(texts::UnexpectedError));
    }
}

void Application::ShowErrorAtTheEnd(Form& form, const std::string& message) {
    form.Hide();
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    QuitSignals::Forget();
    ErrorBox::Show(title_, message);
}

void Application::SetTitle(const std::string& title) {
    title_ = title;
}

namespace {

std::uint32_t WindowIdOf(const Form& form) {
    return SDL_GetWindowID(SdlAccess::WindowOf(form));
}

void PressKey(KeyCode key, ShiftState shift, Form& form, const Application& application) {
    application.Guarded([&] {
        if (key != 0 && form.OnKeyDown) {
            form.OnKeyDown(key, shift);
        }
    });
}

// Handle one event as the loop does: keys and gamepad buttons to the form, gamepads opened as
// they come, focus as the application's activity, paints to the display, a close or quit
// request as termination.
void HandleEvent(const SDL_Event& event, Form& form, Display& display, Application& application,
                 Gamepads& gamepads, bool& active) {
    switch (event.type) {
    case SDL_QUIT:
        application.Terminate();
        break;
    case SDL_KEYDOWN:
        PressKey(VirtualKeyOf(event), ShiftStateOf(event), form, application);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        PressKey(KeyOfGamepadButton(static_cast<SDL_GameControllerButton>(event.cbutton.button)), 0,
                 form, application);
        break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
        gamepads.Handle(event);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != WindowIdOf(form)) {
            break;
        }
        // Whatever happened to the window (shown, moved, resized, focused, its frame drawn anew:
        // on Wayland that reaches the screen only with the window's next picture), the next
        // flip presents its picture even if it has not changed.
        display.PresentAtNextFlip();
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            active = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            active = false;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            application.Guarded([&] { display.Repaint(); });
            break;
        case SDL_WINDOWEVENT_CLOSE:
            application.Terminate();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

// Handle one event, then let SDL read what the display has sent since: SDL reads it only after
// its queue has been worked through, which a flood of keys makes long; reading now lets the
// quit watch see a close box at once. (Events that find the queue full are lost, as they would
// be anyway.)
void HandleThenReadTheDisplay(const SDL_Event& event, Form& form, Display& display,
                              Application& application, Gamepads& gamepads, bool& active) {
    HandleEvent(event, form, display, application, gamepads, active);
    SDL_PumpEvents();
}

// While it lives, an event watch sees every event as it is queued, before any queued ahead of
// it is handled, and sets the flag at the session's quit or the form's close box.
class QuitRequestWatch {
  public:
    QuitRequestWatch(const Form& form, std::atomic<bool>& requested)
        : form_(form), requested_(requested) {
        SDL_AddEventWatch(Watch, this);
    }
    ~QuitRequestWatch() { SDL_DelEventWatch(Watch, this); }
    QuitRequestWatch(const QuitRequestWatch&) = delete;
    QuitRequestWatch& operator=(const QuitRequestWatch&) = delete;

  private:
    static int Watch(void* watch, SDL_Event* event) {
        auto* self = static_cast<QuitRequestWatch*>(watch);
        // the form's window may be made anew in full screen: its id is looked up each time
        if (event->type == SDL_QUIT ||
            (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_CLOSE &&
             event->window.windowID == WindowIdOf(self->form_))) {
            self->requested_ = true;
        }
        return 1;
    }

    const Form& form_;
    std::atomic<bool>& requested_;
};

} // namespace

bool Application::QuitRequested() const {
    return quitRequested_.set || QuitSignals::Received() != 0;
}

void Application::HandleWhatWasQueued(Form& form, Display& display, Gamepads& gamepads) {
    int queued = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event event;
    while (queued-- > 0 && !QuitRequested() &&
           SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        // What comes in meanwhile is read only for the watch, and not handled.
        HandleThenReadTheDisplay(event, form, display, *this, gamepads, active_);
    }
}

void Application::Run(Form& form, Display& display, TickSource& ticks) {
    quitRequested_.set = false;
    const QuitRequestWatch quitRequestWatch(form, quitRequested_.set);
    Gamepads gamepads;
    const DisplayConnectionLossWatch lossWatch([&form] {
        if (form.OnDisplayLost) {
            form.OnDisplayLost();
        }
    });
    Guarded([&] { form.Show(); });
    // The first frame comes with the window rather than with the focus, which the window
    // manager hands over a moment later, or never: until a frame has been shown the loop ticks
    // as if the game were active, so a window left unfocused shows the game paused, not black.
    // Only keys need the focus, and they come with it.
    const auto running = [&] {
        return ticks.Running(active_ || (display.CanDraw() && display.FlipCount() == 0));
    };
    SDL_Event event;
    while (!terminated_ && !QuitRequested()) {
        gamepads.StartOnceShown(display.FlipCount() > 0);
        if (running()) {
            // Taking an event may itself read the request: the event taken is then not handled.
            while (!terminated_ && !QuitRequested() && SDL_PollEvent(&event) != 0 &&
                   !QuitRequested()) {
                HandleThenReadTheDisplay(event, form, display, *this, gamepads, active_);
            }
            if (!terminated_ && !QuitRequested() && running()) {
                Guarded([&] { ticks.Idle(SDL_GetTicks64()); });
            }
        } else if (SDL_WaitEventTimeout(&event, QuitSignalLookMilliseconds) != 0 &&
                   !QuitRequested()) {
            // A signal does not wake the wait; the timeout lets the loop look for one.
            HandleThenReadTheDisplay(event, form, display, *this, gamepads, active_);
        }
    }
    // A quit request ends the game at once, whatever is queued behind it; Terminate from a
    // handler (Esc) still lets what was queued before it be handled.
    if (!QuitRequested()) {
        HandleWhatWasQueued(form, display, gamepads);
    }
    terminated_ = true;
}

} // namespace pokorina
