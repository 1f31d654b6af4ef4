/*
 * Wraps one SDL window from its creation to its destruction, along with its border, placement and
 * full-screen state. The window starts hidden, and the first Show centres it and then fires
 * OnFirstShow. Covering the screen overwrites position and size, so StorePlacement belongs before
 * SetCoverScreen(true) and RestorePlacement after SetCoverScreen(false).
 */
#include "platform/Form.h"

#include "platform/PlatformError.h"

#include <SDL.h>

#include <algorithm>

namespace pokorina {

Form::Form(const std::string& caption, int clientWidth, int clientHeight) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw PlatformError(std::string("No display is available: ") + SDL_GetError());
    }
    window_ = SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               clientWidth, clientHeight, SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        // The destructor does not run when a constructor throws, so the video subsystem's count is
        // given back here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw PlatformError(std::string("The window cannot be made: ") + SDL_GetError());
    }
    SDL_SetWindowResizable(window_, SDL_FALSE);
}

Form::~Form() {
    // The window must go while video is still up. SDL counts the subsystem's users, so this ends
    // only the form's own share.
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t Form::WindowId() const {
    return SDL_GetWindowID(window_);
}

void Form::Show() {
    const bool first = !shown_;
    if (first) {
        CentreOnScreen();
    }
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    // Set before the handler runs, so a Show called from inside OnFirstShow does not centre the
    // window or fire the handler again.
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
    SDL_SetWindowBordered(window_, style == BorderStyle::bsSingle ? SDL_TRUE : SDL_FALSE);
}

void Form::CentreOnScreen() {
    SDL_Rect screen{0, 0, 0, 0};
    // A negative index means SDL could not tell the display; the first one is used then.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (SDL_GetDisplayBounds(display, &screen) != 0) {
        return;
    }
    int width = 0;
    int height = 0;
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    // Centre the outer window, border included; the window is placed by its client area.
    const int x = std::max(0, (screen.w - (width + left + right)) / 2);
    const int y = std::max(0, (screen.h - (height + top + bottom)) / 2);
    // For a 320-wide client with 4-pixel side borders on a 1920-wide screen, x is (1920 - 328) / 2
    // = 796 and the client starts at 800. Adding screen.x and screen.y carries this over to
    // displays that do not start at 0.
    SDL_SetWindowPosition(window_, screen.x + x + left, screen.y + y + top);
}

void Form::SetCoverScreen(bool cover) {
    if (cover) {
        // Placed over the whole screen by hand as well, for desktops without a window
        // manager to carry out the full-screen request.
        SDL_Rect screen{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &screen) == 0) {
            SDL_SetWindowPosition(window_, screen.x, screen.y);
            SDL_SetWindowSize(window_, screen.w, screen.h);
        }
    }
    // The desktop mode keeps the screen's resolution. Passing false only drops the full-screen
    // state, without undoing the size and position set by hand above.
    SDL_SetWindowFullscreen(window_, cover ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Form::ShowPointer(bool shown) {
    // SDL has one cursor state for the whole program, so this reaches its other windows too.
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void Form::StorePlacement() {
    SDL_GetWindowPosition(window_, &placement_.x, &placement_.y);
    SDL_GetWindowSize(window_, &placement_.width, &placement_.height);
    placement_.stored = true;
}

void Form::RestorePlacement() {
    if (!placement_.stored) {
        return;
    }
    SDL_SetWindowSize(window_, placement_.width, placement_.height);
    SDL_SetWindowPosition(window_, placement_.x, placement_.y);
    // Clearing the mark makes a second call do nothing until a placement is stored again.
    placement_.stored = false;
}

} // namespace pokorina
