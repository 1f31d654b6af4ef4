// Where the game's window stands on the desktop: made and shown centred at its scale, its
// border, covering the screen for full screen, and its placement kept meanwhile.
#include "platform/Form.h"

#include <SDL.h>

#include <algorithm>

namespace pokorina {

namespace {

// the thickness of the window's frame, nothing where the window manager does not tell it
WindowBorders BordersOf(SDL_Window* window) {
    WindowBorders borders;
    if (SDL_GetWindowBordersSize(window, &borders.top, &borders.left, &borders.bottom,
                                 &borders.right) != 0) {
        return WindowBorders{};
    }
    return borders;
}

// The factor the player chose: the fixed one, or the largest whose window, border included,
// fits the usable desktop of the display.
int ChosenScale(ScaleChoice choice, int pictureWidth, int pictureHeight, int display,
                WindowBorders borders) {
    if (!choice.Fit) {
        return std::clamp(choice.Factor, 1, LargestWindowScale);
    }
    SDL_Rect usable{0, 0, 0, 0};
    return SDL_GetDisplayUsableBounds(display, &usable) == 0
               ? FittingScale(pictureWidth, pictureHeight, borders, usable.w, usable.h,
                              LargestWindowScale)
               : 1;
}

// the display the window is on (the first when SDL cannot tell)
int DisplayOf(SDL_Window* window) {
    return std::max(0, SDL_GetWindowDisplayIndex(window));
}

// The chosen factor for the window as it now stands: on its display, with its border.
int ScaleForWindow(SDL_Window* window, ScaleChoice choice, int pictureWidth, int pictureHeight) {
    return ChosenScale(choice, pictureWidth, pictureHeight, DisplayOf(window), BordersOf(window));
}

// Where a client area of this size goes so that the whole window, border included, is centred
// on the screen, its top-left corner never above or left of the screen's.
SDL_Point CentredClientPlace(const SDL_Rect& screen, int width, int height, WindowBorders borders) {
    const int x = std::max(0, (screen.w - (width + borders.left + borders.right)) / 2);
    const int y = std::max(0, (screen.h - (height + borders.top + borders.bottom)) / 2);
    return {screen.x + x + borders.left, screen.y + y + borders.top};
}

} // namespace

SDL_Rect Form::FirstPlacement() {
    // Before the window is on the screen its border is not known; the window is the size of
    // its client area until then, which is also where SDL centres a window.
    constexpr int display = 0;
    scale_ = ChosenScale(choice_, pictureWidth_, pictureHeight_, display, WindowBorders{});
    const int width = pictureWidth_ * scale_;
    const int height = pictureHeight_ * scale_;
    SDL_Rect screen{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(display, &screen) != 0) {
        return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
    }
    const SDL_Point place = CentredClientPlace(screen, width, height, WindowBorders{});
    return {place.x, place.y, width, height};
}

void Form::Show() {
    const bool first = !shown_;
    SDL_ShowWindow(window_);
    if (first && choice_.Fit) {
        // The window manager tells the border's size only once the window is on the screen,
        // in a property change that SDL reads among the window's events.
        SDL_PumpEvents();
        const int fitting = ScaleForWindow(window_, choice_, pictureWidth_, pictureHeight_);
        if (fitting != scale_) {
            scale_ = fitting;
            SetClientSize(pictureWidth_ * scale_, pictureHeight_ * scale_);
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
    scale_ = ScaleForWindow(window_, choice_, pictureWidth_, pictureHeight_);
    SetClientSize(pictureWidth_ * scale_, pictureHeight_ * scale_);
}

void Form::SetBorderStyle(BorderStyle style) {
    SDL_SetWindowBordered(window_, style == BorderStyle::bsSingle ? SDL_TRUE : SDL_FALSE);
}

void Form::CentreOnScreen() {
    SDL_Rect screen{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(DisplayOf(window_), &screen) != 0) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const SDL_Point place = CentredClientPlace(screen, width, height, BordersOf(window_));
    SDL_SetWindowPosition(window_, place.x, place.y);
}

void Form::SetCoverScreen(bool cover) {
    if (cover) {
        // Placed over the whole screen by hand as well, for desktops without a window
        // manager to carry out the full-screen request.
        SDL_Rect screen{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(DisplayOf(window_), &screen) == 0) {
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
