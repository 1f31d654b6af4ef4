#include "platform/Application.h"

#include "platform/Display.h"
#include "platform/DisplayConnectionLoss.h"
#include "platform/ErrorBox.h"
#include "platform/Form.h"
#include "platform/Keys.h"
#include "platform/QuitSignals.h"
#include "platform/TickSource.h"

#include <SDL.h>

#include <exception>

namespace pokorina {

void Application::Guarded(const std::function<void()>& work) const {
    try {
        work();
    } catch (const std::exception& error) {
        ErrorBox::Show(Title, error.what());
    } catch (...) {
        ErrorBox::Show(Title, "予期しないエラー");
    }
}

void Application::HandleEvent(const SDL_Event& event, Form& form, Display& display) {
    switch (event.type) {
    case SDL_QUIT:
        Terminate();
        break;
    case SDL_KEYDOWN:
        Guarded([&] {
            KeyCode key = VirtualKeyOf(event);
            if (key != 0 && form.OnKeyDown) {
                form.OnKeyDown(key, ShiftStateOf(event));
            }
        });
        break;
    case SDL_WINDOWEVENT:
        if (event.window.windowID != form.WindowId()) {
            break;
        }
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            active_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            active_ = false;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            Guarded([&] { display.Repaint(); });
            break;
        case SDL_WINDOWEVENT_CLOSE:
            Terminate();
            break;
        default:
            break;
        }
        break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        display.MarkSurfacesLost();
        break;
    default:
        break;
    }
}

bool Application::QuitRequested() const {
    return quitRequested_.set || QuitSignals::Received() != 0;
}

int Application::WatchForQuitRequest(void* application, SDL_Event* event) {
    auto* self = static_cast<Application*>(application);
    if (event->type == SDL_QUIT ||
        (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_CLOSE &&
         event->window.windowID == self->watchedForm_->WindowId())) {
        self->quitRequested_.set = true;
    }
    return 1;
}

void Application::HandleThenReadTheDisplay(const SDL_Event& event, Form& form, Display& display) {
    HandleEvent(event, form, display);
    // SDL reads what the display sent only after its queue has been worked through, which a
    // flood of keys makes long; reading now lets the watch see a close box at once. (Events
    // that find the queue full are lost, as they would be anyway.)
    SDL_PumpEvents();
}

void Application::HandleWhatWasQueued(Form& form, Display& display) {
    int queued = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event event;
    while (queued-- > 0 && !QuitRequested() &&
           SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        // What comes in meanwhile is read only for the watch, and not handled.
        HandleThenReadTheDisplay(event, form, display);
    }
}

void Application::Run(Form& form, Display& display, TickSource& ticks) {
    watchedForm_ = &form;
    quitRequested_.set = false;
    struct QuitRequestWatch {
        explicit QuitRequestWatch(Application* application) : application_(application) {
            SDL_AddEventWatch(WatchForQuitRequest, application_);
        }
        ~QuitRequestWatch() { SDL_DelEventWatch(WatchForQuitRequest, application_); }
        QuitRequestWatch(const QuitRequestWatch&) = delete;
        QuitRequestWatch& operator=(const QuitRequestWatch&) = delete;
        Application* application_;
    } const quitRequestWatch(this);
    const DisplayConnectionLossWatch lossWatch([&display] { display.FinalizeWithoutScreen(); });
    Guarded([&] { form.Show(); });
    SDL_Event event;
    while (!terminated_ && !QuitRequested()) {
        if (ticks.Running(active_)) {
            while (!terminated_ && !QuitRequested() && SDL_PollEvent(&event) != 0) {
                HandleThenReadTheDisplay(event, form, display);
            }
            if (!terminated_ && !QuitRequested() && ticks.Running(active_)) {
                Guarded([&] { ticks.Idle(SDL_GetTicks64()); });
            }
        } else if (SDL_WaitEventTimeout(&event, QuitSignalLookMilliseconds) != 0) {
            // A signal does not wake the wait; the timeout lets the loop look for one.
            HandleThenReadTheDisplay(event, form, display);
        }
    }
    // A quit request ends the game at once, whatever is queued behind it; Terminate from a
    // handler (Esc) still lets what was queued before it be handled.
    if (!QuitRequested()) {
        HandleWhatWasQueued(form, display);
    }
    terminated_ = true;
}

} // namespace pokorina
