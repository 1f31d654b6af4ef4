// The game's window in the browser: SDL's canvas on the page. The page centres it and enlarges
// it by whole factors; full screen is the browser's own full screen of the whole page, so the
// canvas keeps its 320 x 240 pixels and the page goes on enlarging it by whole factors.
#include "platform/Form.h"

#include "platform/PlatformError.h"

#include <SDL.h>
#include <emscripten.h>

namespace pokorina {

namespace {

// JavaScript, left as written.
// clang-format off
EM_JS(void, RequestPageFullScreen, (int cover), {
    const page = document.documentElement;
    if (cover && !document.fullscreenElement && page.requestFullscreen) {
        page.requestFullscreen().catch(() => {});
    } else if (!cover && document.fullscreenElement && document.exitFullscreen) {
        document.exitFullscreen().catch(() => {});
    }
});
// clang-format on

} // namespace

Form::Form(const std::string& caption, int clientWidth, int clientHeight) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw PlatformError(std::string("No display is available: ") + SDL_GetError());
    }
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               clientWidth, clientHeight, SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw PlatformError(std::string("The window cannot be made: ") + SDL_GetError());
    }
}

Form::~Form() {
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t Form::WindowId() const {
    return SDL_GetWindowID(window_);
}

void Form::Show() {
    const bool first = !shown_;
    SDL_ShowWindow(window_);
    shown_ = true;
    if (first && OnFirstShow) {
        OnFirstShow();
    }
}

void Form::SetClientSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

int Form::ClientWidth() const {
    int width = 0;
    SDL_GetWindowSize(window_, &width, nullptr);
    return width;
}

int Form::ClientHeight() const {
    int height = 0;
    SDL_GetWindowSize(window_, nullptr, &height);
    return height;
}

void Form::SetBorderStyle(BorderStyle style) {
    border_ = style;
}

// The page keeps the canvas in the middle of the browser's window.
void Form::CentreOnScreen() {}

void Form::SetCoverScreen(bool cover) {
    RequestPageFullScreen(cover ? 1 : 0);
}

void Form::ShowPointer(bool shown) {
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

// The page has no placement of its own to keep: it is always laid out afresh.
void Form::StorePlacement() {
    placement_.stored = true;
}

void Form::RestorePlacement() {
    placement_.stored = false;
}

} // namespace pokorina
