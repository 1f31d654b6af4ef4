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
#include <memory>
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

// the box's client area from its pixels, each stored red, green, blue, alpha
EM_JS(void, PaintErrorBoxInPage, (const std::uint8_t* pixels, int width, int height), {
    const bytes = new Uint8ClampedArray(HEAPU8.subarray(pixels, pixels + width * height * 4));
    Module["paintErrorBox"](new ImageData(bytes, width, height));
});

EM_JS(void, HideErrorBoxInPage, (), {
    Module["hideErrorBox"]();
});
// clang-format on

void Paint(const Surface& picture) {
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> pixels(
        SdlAccess::PixelsOf(picture) != nullptr
            ? SDL_ConvertSurfaceFormat(SdlAccess::PixelsOf(picture), SDL_PIXELFORMAT_ABGR8888, 0)
            : nullptr,
        SDL_FreeSurface);
    if (pixels != nullptr && pixels->pitch == pixels->w * 4) {
        PaintErrorBoxInPage(static_cast<const std::uint8_t*>(pixels->pixels), pixels->w, pixels->h);
    }
}

struct PageBox {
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
    ErrorBoxInput input(BoxWindowId, layout.button);
    std::vector<SDL_Event> forTheGame;
    {
        const PageBox box(caption, layout.width, layout.height);
        // Keys go to the box while it is up, whatever window SDL gives them to.
        const auto nextEvent = [](SDL_Event& event) {
            if (SDL_WaitEvent(&event) == 0) {
                return false;
            }
            if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
                event.key.windowID = BoxWindowId;
            }
            return true;
        };
        forTheGame = RunErrorBoxLoop(layout, fonts, input, nextEvent, Paint);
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
