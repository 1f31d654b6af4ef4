// The game's window itself: made hidden where it is first shown, sized, and the pointer over
// it. Where it stands on the screen is FormPlacement's.
#include "platform/window/Form.h"

#include "platform/PlatformError.h"
#include "platform/errorbox/ErrorBox.h"
#include "platform/window/WindowName.h"
#include "texts/PlayerTexts.h"

#include <SDL.h>

namespace pokorina {

Form::Form(const std::string& caption, int pictureWidth, int pictureHeight, ScaleChoice scale)
    : pictureWidth_(pictureWidth), pictureHeight_(pictureHeight), choice_(scale) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw PlatformError(texts::NoDisplayAvailable(SDL_GetError()));
    }
    // Made where and as large as it is first shown: each later move or resize waits for the
    // X server and the window manager.
    const SDL_Rect first = FirstPlacement();
    window_ =
        SDL_CreateWindow(caption.c_str(), first.x, first.y, first.w, first.h, SDL_WINDOW_HIDDEN);
    if (window_ == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw PlatformError(texts::WindowCannotBeMade(SDL_GetError()));
    }
    SDL_SetWindowResizable(window_, SDL_FALSE);
    WriteLegacyWindowName(window_, caption);
    // The error boxes of the run are the game's: drawn at its scale from the first one on,
    // which comes before the window is shown.
    ErrorBox::BelongTo(this);
}

Form::~Form() {
    ErrorBox::BelongTo(nullptr);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Form::SetPictureWidth(int width) {
    pictureWidth_ = width;
    if (shown_) {
        ApplyScale();
    }
}

void Form::SetClientSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

void Form::Hide() {
    SDL_HideWindow(window_);
}

void Form::ShowPointer(bool shown) {
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace pokorina
