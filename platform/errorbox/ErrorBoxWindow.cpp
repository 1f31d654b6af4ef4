#include "platform/errorbox/ErrorBoxWindow.h"
#include "platform/SdlAccess.h"

#include "platform/PlatformError.h"
#include "platform/display/WholePixelEnlarger.h"
#include "platform/display/WindowPixels.h"
#include "platform/endings/QuitSignals.h"
#include "platform/errorbox/ErrorBoxPicture.h"
#include "platform/session/Application.h"
#include "platform/window/Form.h"
#include "platform/window/WindowName.h"
#include "platform/window/WindowScale.h"
#include "texts/PlayerTexts.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace pokorina {

namespace {

// Calls an SDL function with a hint set, then gives the hint its old value back.
template <class Call> auto WithHint(const char* name, const char* value, Call call) {
    const char* was = SDL_GetHint(name);
    const std::optional<std::string> old =
        was != nullptr ? std::optional<std::string>(was) : std::nullopt;
    SDL_SetHint(name, value);
    const auto result = call();
    SDL_SetHint(name, old ? old->c_str() : nullptr);
    return result;
}

struct VideoScope {
    VideoScope() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw PlatformError(texts::NoDisplayAvailable(SDL_GetError()));
        }
    }
    ~VideoScope() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// the game's window, when it is on the screen and has the keyboard focus
SDL_Window* OwnerWindow() {
    SDL_Window* window = SDL_GetKeyboardFocus();
    const Uint32 flags = window != nullptr ? SDL_GetWindowFlags(window) : 0;
    const bool onScreen = (flags & SDL_WINDOW_SHOWN) != 0 &&
                          (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) == 0;
    return onScreen ? window : nullptr;
}

int DisplayOf(SDL_Window* owner) {
    return owner != nullptr ? std::max(0, SDL_GetWindowDisplayIndex(owner)) : 0;
}

// The client area's top-left corner that centres a box with its window manager's frame over the
// part of the owner's client area on the screen (or over the screen) and keeps it on the screen.
SDL_Point CentredPlace(SDL_Window* owner, WindowBorders frame, int width, int height) {
    SDL_Rect screen{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(DisplayOf(owner), &screen) != 0) {
        return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED)};
    }
    SDL_Rect over = screen;
    if (owner != nullptr) {
        SDL_Rect window{0, 0, 0, 0};
        SDL_GetWindowPosition(owner, &window.x, &window.y);
        SDL_GetWindowSize(owner, &window.w, &window.h);
        if (SDL_IntersectRect(&window, &screen, &over) == SDL_FALSE) {
            over = screen;
        }
    }
    const auto place = [](int start, int length, int screenStart, int screenLength, int size) {
        const int centred = start + (length - size) / 2;
        return std::max(screenStart, std::min(centred, screenStart + screenLength - size));
    };
    return {
        place(over.x, over.w, screen.x, screen.w, width + frame.left + frame.right) + frame.left,
        place(over.y, over.h, screen.y, screen.h, height + frame.top + frame.bottom) + frame.top};
}

// The game window's whole-pixel scale, as far as a box of this size at that scale, with room
// for a frame, fits the screen it is shown on.
int BoxScale(const Form* gameWindow, SDL_Window* owner, const ErrorBoxLayout& layout) {
    SDL_Rect usable{0, 0, 0, 0};
    if (gameWindow == nullptr || SDL_GetDisplayUsableBounds(DisplayOf(owner), &usable) != 0) {
        return 1;
    }
    constexpr int FrameRoom = 64; // a title bar and borders as a desktop's, at most
    return std::clamp(
        gameWindow->Scale(), 1,
        WholeFactorWithin(layout.width, layout.height, usable.w - FrameRoom, usable.h - FrameRoom));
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
    SDL_Window* owner = OwnerWindow();
    const int factor = BoxScale(gameWindow, owner, layout);
    const int width = layout.width * factor;
    const int height = layout.height * factor;
    const SDL_Point place = CentredPlace(owner, {}, width, height);
    // a dialog to the window manager
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> box(
        WithHint(SDL_HINT_X11_WINDOW_TYPE, "_NET_WM_WINDOW_TYPE_DIALOG",
                 [&] {
                     return SDL_CreateWindow(caption.c_str(), place.x, place.y, width, height,
                                             SDL_WINDOW_HIDDEN);
                 }),
        SDL_DestroyWindow);
    if (box == nullptr) {
        throw PlatformError(std::string("The error box cannot be made: ") + SDL_GetError());
    }
    WriteLegacyWindowName(box.get(), caption);
    if (owner != nullptr) {
        SDL_SetWindowModalFor(box.get(), owner); // kept above the game's window, full screen too
    }
    SDL_ShowWindow(box.get());
    SDL_RaiseWindow(box.get());
    SDL_SetWindowInputFocus(box.get());

    bool framed = false;
    // A quit signal closes the box as it ends the game's loop: a signal does not wake the wait,
    // so the box looks for one between waits as the loop does.
    const auto nextEvent = [&](SDL_Event& event) {
        // centred again with the frame its window manager gave it, once that is known (soon
        // after the box is first shown)
        WindowBorders frame;
        if (!framed &&
            SDL_GetWindowBordersSize(box.get(), &frame.top, &frame.left, &frame.bottom,
                                     &frame.right) == 0 &&
            frame.top > 0) {
            const SDL_Point centred = CentredPlace(owner, frame, width, height);
            SDL_SetWindowPosition(box.get(), centred.x, centred.y);
            framed = true;
        }
        while (QuitSignals::Received() == 0) {
            if (SDL_WaitEventTimeout(&event, Application::QuitSignalLookMilliseconds) != 0) {
                return true;
            }
        }
        return false;
    };
    // The picture goes straight into the window's pixels where the driver gives it pixels of its
    // own, else into SDL's texture of it, each pixel a factor x factor block.
    const auto show = [&](const Surface& picture) {
        SDL_Surface* screen =
            WithHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, WindowSurfaceAcceleration(),
                     [&] { return SDL_GetWindowSurface(box.get()); });
        SDL_Surface* pixels = SdlAccess::PixelsOf(picture);
        if (screen != nullptr && pixels != nullptr && pixels->w * factor <= screen->w &&
            pixels->h * factor <= screen->h) {
            EnlargeWholePixels(pixels, screen, 0, 0, factor);
            SDL_UpdateWindowSurface(box.get());
        }
    };
    ErrorBoxInput input(SDL_GetWindowID(box.get()), layout.button, factor);
    std::vector<SDL_Event> forTheGame = RunErrorBoxLoop(layout, fonts, input, nextEvent, show);
    box.reset();
    for (SDL_Event& kept : forTheGame) {
        SDL_PushEvent(&kept);
    }
    if (owner != nullptr) {
        SDL_RaiseWindow(owner);
        SDL_SetWindowInputFocus(owner);
    }
}

} // namespace pokorina
