// A page has one canvas and no second window: the error box is drawn as on the desktop, with
// the game's face and stop icon, and the page shows it over the game in a box of its own with
// the caption as its title bar (index.html's #error-box). The page holds every key and click
// for the box while it is up; the box's own clicks come back as SDL mouse events of the box.
#include "platform/errorbox/ErrorBoxWindow.h"

#include "platform/PlatformError.h"
#include "platform/SdlAccess.h"
#include "platform/errorbox/ErrorBoxPicture.h"

#include <SDL.h>
#include <emscripten.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace pokorina {

namespace {

// No SDL window has this number: the page's box stands for the box's window.
constexpr std::uint32_t BoxWindowId = std::numeric_limits<std::uint32_t>::max();

// JavaScript, left as written.
// clang-format off
EM_JS(void, ShowErrorBoxInPage, (const char* caption, int width, int height), {
    Module["showErrorBox"](UTF8ToString(caption), width, height);
});

// the box's client area from 32-bit pixels stored blue, green, red, unused
EM_JS(void, PaintErrorBoxInPage, (const std::uint8_t* pixels, int width, int height, int pitch), {
    const picture = new ImageData(width, height);
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const from = pixels + y * pitch + x * 4;
            const to = (y * width + x) * 4;
            picture.data[to] = HEAPU8[from + 2];
            picture.data[to + 1] = HEAPU8[from + 1];
            picture.data[to + 2] = HEAPU8[from];
            picture.data[to + 3] = 255;
        }
    }
    Module["paintErrorBox"](picture);
});

EM_JS(void, HideErrorBoxInPage, (), {
    Module["hideErrorBox"]();
});
// clang-format on

void Paint(const Surface& picture) {
    SDL_Surface* pixels = SdlAccess::PixelsOf(picture);
    if (pixels == nullptr || SDL_LockSurface(pixels) != 0) {
        return;
    }
    PaintErrorBoxInPage(static_cast<const std::uint8_t*>(pixels->pixels), pixels->w, pixels->h,
                        pixels->pitch);
    SDL_UnlockSurface(pixels);
}

// Keys go to the box while it is up, whatever window SDL gives them to.
SDL_Event ForTheBox(SDL_Event event) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
        event.key.windowID = BoxWindowId;
    }
    return event;
}

class PageBox {
  public:
    PageBox(const std::string& caption, int width, int height) {
        ShowErrorBoxInPage(caption.c_str(), width, height);
    }
    ~PageBox() { HideErrorBoxInPage(); }
    PageBox(const PageBox&) = delete;
    PageBox& operator=(const PageBox&) = delete;
};

} // namespace

// The page enlarges the box with the game's canvas itself, by the same factor.
void RunErrorBoxWindow(const std::string& caption, const std::string& message, FontLibrary& fonts,
                       const Form* /*gameWindow*/) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        throw PlatformError("The page's error box needs SDL's video");
    }
    const ErrorBoxLayout layout = ErrorBoxLayoutFor(message, caption, fonts);
    const Surface raised = DrawErrorBox(layout, fonts, ButtonLook::Raised);
    const Surface pressed = DrawErrorBox(layout, fonts, ButtonLook::Pressed);

    std::vector<SDL_Event> forTheGame;
    {
        const PageBox box(caption, layout.width, layout.height);
        ErrorBoxInput input(BoxWindowId, layout.button);
        Paint(raised);
        for (;;) {
            SDL_Event event;
            if (SDL_WaitEvent(&event) == 0) {
                break;
            }
            const ErrorBoxStep step = input.Handle(ForTheBox(event), forTheGame);
            if (step.close) {
                break;
            }
            if (step.redraw) {
                Paint(input.ButtonLooksPressed() ? pressed : raised);
            }
        }
        // What is already queued stays in order behind what the box set aside.
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            input.KeepForTheGame(ForTheBox(event), forTheGame);
        }
    }
    for (SDL_Event& event : forTheGame) {
        SDL_PushEvent(&event);
    }
}

} // namespace pokorina

// The page's box tells its pointer: 0 moved, 1 the left button went down, 2 it went up, at (x, y)
// in the box's client area; 3 the box's close button.
extern "C" EMSCRIPTEN_KEEPALIVE void pokorina_error_box_pointer(int kind, int x, int y) {
    SDL_Event event{};
    if (kind == 0) {
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = pokorina::BoxWindowId;
        event.motion.x = x;
        event.motion.y = y;
    } else if (kind == 1 || kind == 2) {
        event.type = kind == 1 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.windowID = pokorina::BoxWindowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = kind == 1 ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
    } else if (kind == 3) {
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = pokorina::BoxWindowId;
        event.window.event = SDL_WINDOWEVENT_CLOSE;
    } else {
        return;
    }
    event.common.timestamp = SDL_GetTicks();
    SDL_PushEvent(&event);
}
