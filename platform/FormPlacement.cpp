// Where the game's window stands on the desktop: shown centred at its scale, its border,
// covering the screen for full screen, and its placement kept meanwhile.
#include "platform/Form.h"

#include <SDL.h>

#include <algorithm>

namespace pokorina {

void Form::Show() {
    const bool first = !shown_;
    if (first) {
        ApplyScale();
        CentreOnScreen();
    }
    SDL_ShowWindow(window_);
    if (first && choice_.Fit) {
        // The window manager tells the border's size only once the window is on the screen.
        const int before = scale_;
        ApplyScale();
        if (scale_ != before) {
            CentreOnScreen();
        }
    }
    SDL_RaiseWindow(window_);
    shown_ = true;
    if (first && OnFirstShow) {
        OnFirstShow();
    }
}

void Form::ApplyScale() {
    scale_ = std::clamp(choice_.Factor, 1, LargestWindowScale);
    if (choice_.Fit) {
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        SDL_Rect usable{0, 0, 0, 0};
        WindowBorders borders;
        if (SDL_GetWindowBordersSize(window_, &borders.top, &borders.left, &borders.bottom,
                                     &borders.right) != 0) {
            borders = WindowBorders{};
        }
        scale_ = SDL_GetDisplayUsableBounds(display, &usable) == 0
                     ? FittingScale(pictureWidth_, pictureHeight_, borders, usable.w, usable.h,
                                    LargestWindowScale)
                     : 1;
    }
    SetClientSize(pictureWidth_ * scale_, pictureHeight_ * scale_);
}

void Form::SetBorderStyle(BorderStyle style) {
    SDL_SetWindowBordered(window_, style == BorderStyle::bsSingle ? SDL_TRUE : SDL_FALSE);
}

void Form::CentreOnScreen() {
    SDL_Rect screen{0, 0, 0, 0};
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
    SDL_SetWindowFullscreen(window_, cover ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
    placement_.stored = false;
}

} // namespace pokorina
