#include "platform/errorbox/ErrorBoxWindow.h"
#include "platform/SdlAccess.h"

#include "platform/PlatformError.h"
#include "platform/display/WholePixelEnlarger.h"
#include "platform/display/WindowPixels.h"
#include "platform/endings/QuitSignals.h"
#include "platform/errorbox/ErrorBoxInput.h"
#include "platform/errorbox/ErrorBoxPicture.h"
#include "platform/session/Application.h"
#include "platform/window/Form.h"
#include "platform/window/WindowName.h"
#include "platform/window/WindowScale.h"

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
        WriteLegacyWindowName(window_, caption);
    }
    ~BoxWindow() { SDL_DestroyWindow(window_); }
    BoxWindow(const BoxWindow&) = delete;
    BoxWindow& operator=(const BoxWindow&) = delete;

    SDL_Window* Window() const { return window_; }

    // the box's picture, each pixel a factor x factor block
    void Present(const Surface& picture, int factor) {
        const HintScope direct(SDL_HINT_FRAMEBUFFER_ACCELERATION, WindowSurfaceAcceleration());
        SDL_Surface* screen = SDL_GetWindowSurface(window_);
        SDL_Surface* pixels = SdlAccess::PixelsOf(picture);
        if (screen != nullptr && pixels != nullptr && pixels->w * factor <= screen->w &&
            pixels->h * factor <= screen->h) {
            EnlargeWholePixels(pixels, screen, 0, 0, factor);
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

// The game window's whole-pixel scale, as far as a box of this size at that scale, with room
// for a frame, fits the screen it is shown on.
int BoxScale(const Form* gameWindow, SDL_Window* owner, const ErrorBoxLayout& layout) {
    if (gameWindow == nullptr) {
        return 1;
    }
    const int display = owner != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(owner)) : 0;
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) {
        return 1;
    }
    // a title bar and borders as a desktop's, at most
    constexpr int FrameRoom = 64;
    return std::clamp(
        gameWindow->Scale(), 1,
        WholeFactorWithin(layout.width, layout.height, usable.w - FrameRoom, usable.h - FrameRoom));
}

// A mouse event in the box's window in the coordinates of the box's picture.
SDL_Event InPictureCoordinates(SDL_Event event, Uint32 boxId, int factor) {
    if ((event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP) &&
        event.button.windowID == boxId) {
        event.button.x /= factor;
        event.button.y /= factor;
    } else if (event.type == SDL_MOUSEMOTION && event.motion.windowID == boxId) {
        event.motion.x /= factor;
        event.motion.y /= factor;
    }
    return event;
}

// Centres the box with the frame its window manager gave it, once the frame is known (soon
// after the box is first shown); returns whether it did.
bool CentreFrame(SDL_Window* box, SDL_Window* owner, int width, int height) {
    int top = 0;
    if (SDL_GetWindowBordersSize(box, &top, nullptr, nullptr, nullptr) != 0 || top == 0) {
        return false;
    }
    const SDL_Point place = CentredPlace(owner, box, width, height);
    SDL_SetWindowPosition(box, place.x, place.y);
    return true;
}

} // namespace

void RunErrorBoxWindow(const std::string& caption, const std::string& message, FontLibrary& fonts,
                       const Form* gameWindow) {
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
    const int factor = BoxScale(gameWindow, owner, layout);
    const int width = layout.width * factor;
    const int height = layout.height * factor;
    std::vector<SDL_Event> forTheGame;
    {
        BoxWindow box(caption, CentredPlace(owner, nullptr, width, height), width, height);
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
        box.Present(raised, factor);
        // A quit signal closes the box as it ends the game's loop: a signal does not wake the
        // wait, so the box looks for one between waits as the loop does.
        while (QuitSignals::Received() == 0) {
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, Application::QuitSignalLookMilliseconds) == 0) {
                continue;
            }
            const ErrorBoxStep step =
                input.Handle(InPictureCoordinates(event, boxId, factor), forTheGame);
            if (step.close) {
                break;
            }
            if (!framed) {
                framed = CentreFrame(box.Window(), owner, width, height);
            }
            if (step.redraw) {
                box.Present(input.ButtonLooksPressed() ? pressed : raised, factor);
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
