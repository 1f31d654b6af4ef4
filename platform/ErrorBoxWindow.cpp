#include "platform/ErrorBoxWindow.h"
#include "platform/SdlAccess.h"

#include "platform/ErrorBoxInput.h"
#include "platform/ErrorBoxPicture.h"
#include "platform/PlatformError.h"
#include "platform/WindowPixels.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace pokorina {

namespace {

// Sets an SDL hint for the lifetime of the scope and then gives it its old value back.
class HintScope {
  public:
    HintScope(const char* name, const char* value) : name_(name) {
        if (const char* old = SDL_GetHint(name)) {
            old_ = old;
        }
        SDL_SetHint(name, value);
    }
    ~HintScope() { SDL_SetHint(name_, old_ ? old_->c_str() : nullptr); }
    HintScope(const HintScope&) = delete;
    HintScope& operator=(const HintScope&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class VideoScope {
  public:
    VideoScope() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw PlatformError(std::string("No display is available: ") + SDL_GetError());
        }
    }
    ~VideoScope() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
    VideoScope(const VideoScope&) = delete;
    VideoScope& operator=(const VideoScope&) = delete;
};

class BoxWindow {
  public:
    BoxWindow(const std::string& caption, SDL_Point at, int width, int height) {
        // A dialog to the window manager; its pixels are written straight to the window where
        // the driver gives it pixels of its own, else to SDL's texture of it.
        const HintScope dialog(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG");
        window_ = SDL_CreateWindow(caption.c_str(), at.x, at.y, width, height, SDL_WINDOW_HIDDEN);
        if (window_ == nullptr) {
            throw PlatformError(std::string("The error box cannot be made: ") + SDL_GetError());
        }
    }
    ~BoxWindow() { SDL_DestroyWindow(window_); }
    BoxWindow(const BoxWindow&) = delete;
    BoxWindow& operator=(const BoxWindow&) = delete;

    SDL_Window* Window() const { return window_; }

    void Present(const Surface& picture) {
        const HintScope direct(SDL_HINT_FRAMEBUFFER_ACCELERATION, WindowSurfaceAcceleration());
        if (SDL_Surface* screen = SDL_GetWindowSurface(window_)) {
            SDL_BlitSurface(SdlAccess::PixelsOf(picture), nullptr, screen, nullptr);
            SDL_UpdateWindowSurface(window_);
        }
    }

  private:
    SDL_Window* window_ = nullptr;
};

// the game's window, when it is on the screen and has the keyboard focus
SDL_Window* OwnerWindow() {
    SDL_Window* window = SDL_GetKeyboardFocus();
    if (window == nullptr) {
        return nullptr;
    }
    const Uint32 flags = SDL_GetWindowFlags(window);
    const bool onScreen = (flags & SDL_WINDOW_SHOWN) != 0 &&
                          (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
    return onScreen ? window : nullptr;
}

// The client area's top-left corner that centres a box, frame included, over the owner's
// client area (the part on the screen) or the screen, and keeps it on the screen. The frame is the
// window manager's (top, left, bottom, right), 0 before the box is first shown.
SDL_Point CentredPlace(SDL_Window* owner, SDL_Window* box, int width, int height) {
    const int display = owner != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(owner)) : 0;
    SDL_Rect screen{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(display, &screen) != 0) {
        return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
    }
    SDL_Rect over = screen;
    if (owner != nullptr) {
        SDL_Rect window{0, 0, 0, 0};
        SDL_GetWindowPosition(owner, &window.x, &window.y);
        SDL_GetWindowSize(owner, &window.w, &window.h);
        // over the part of the game's window that is on the screen
        SDL_Rect seen{0, 0, 0, 0};
        if (SDL_IntersectRect(&window, &screen, &seen) == SDL_TRUE) {
            over = seen;
        }
    }
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    if (box != nullptr) {
        SDL_GetWindowBordersSize(box, &top, &left, &bottom, &right);
    }
    const auto place = [](int start, int length, int screenStart, int screenLength, int size) {
        const int centred = start + (length - size) / 2;
        return std::max(screenStart, std::min(centred, screenStart + screenLength - size));
    };
    return {place(over.x, over.w, screen.x, screen.w, width + left + right) + left,
            place(over.y, over.h, screen.y, screen.h, height + top + bottom) + top};
}

// Centres the box with the frame its window manager gave it, once the frame is known (soon
// after the box is first shown); returns whether it did.
bool CentreFrame(SDL_Window* box, SDL_Window* owner, const ErrorBoxLayout& layout) {
    int top = 0;
    if (SDL_GetWindowBordersSize(box, &top, nullptr, nullptr, nullptr) != 0 || top == 0) {
        return false;
    }
    const SDL_Point place = CentredPlace(owner, box, layout.width, layout.height);
    SDL_SetWindowPosition(box, place.x, place.y);
    return true;
}

} // namespace

void RunErrorBoxWindow(const std::string& caption, const std::string& message, FontLibrary& fonts) {
    const VideoScope video;
    // A box that nobody can see would wait for ever.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "dummy") == 0 ||
        std::strcmp(driver, "offscreen") == 0) {
        throw PlatformError("The error box has no screen to show on");
    }
    const ErrorBoxLayout layout = ErrorBoxLayoutFor(message, caption, fonts);
    const Surface raised = DrawErrorBox(layout, fonts, ButtonLook::Raised);
    const Surface pressed = DrawErrorBox(layout, fonts, ButtonLook::Pressed);

    SDL_Window* owner = OwnerWindow();
    std::vector<SDL_Event> forTheGame;
    {
        BoxWindow box(caption, CentredPlace(owner, nullptr, layout.width, layout.height),
                      layout.width, layout.height);
        const Uint32 boxId = SDL_GetWindowID(box.Window());
        if (owner != nullptr) {
            // kept above the game's window, full screen too
            SDL_SetWindowModalFor(box.Window(), owner);
        }
        SDL_ShowWindow(box.Window());
        SDL_RaiseWindow(box.Window());
        SDL_SetWindowInputFocus(box.Window());

        ErrorBoxInput input(boxId, layout.button);
        bool framed = false;
        box.Present(raised);
        for (;;) {
            SDL_Event event;
            if (SDL_WaitEvent(&event) == 0) {
                break;
            }
            const ErrorBoxStep step = input.Handle(event, forTheGame);
            if (step.close) {
                break;
            }
            if (!framed) {
                framed = CentreFrame(box.Window(), owner, layout);
            }
            if (step.redraw) {
                box.Present(input.ButtonLooksPressed() ? pressed : raised);
            }
        }
        // What is already queued stays in order behind what the box set aside.
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            input.KeepForTheGame(event, forTheGame);
        }
    }
    for (SDL_Event& event : forTheGame) {
        SDL_PushEvent(&event);
    }
    if (owner != nullptr) {
        SDL_RaiseWindow(owner);
        SDL_SetWindowInputFocus(owner);
    }
}

} // namespace pokorina
