#include "platform/Application.h"

#include "platform/Display.h"
#include "platform/ErrorBox.h"
#include "platform/Form.h"
#include "platform/Keys.h"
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

void Application::Run(Form& form, Display& display, TickSource& ticks) {
    Guarded([&] { form.Show(); });
    SDL_Event event;
    while (!terminated_) {
        if (ticks.Running(active_)) {
            while (!terminated_ && SDL_PollEvent(&event) != 0) {
                HandleEvent(event, form, display);
            }
            if (!terminated_ && ticks.Running(active_)) {
                Guarded([&] { ticks.Idle(SDL_GetTicks64()); });
            }
        } else if (SDL_WaitEvent(&event) != 0) {
            HandleEvent(event, form, display);
        }
    }
    // What was already queued when the game was told to end is still handled; no tick runs.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        HandleEvent(event, form, display);
    }
}

} // namespace pokorina
