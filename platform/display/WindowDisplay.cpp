#include "platform/display/WindowDisplay.h"

#include "platform/PlatformError.h"
#include "platform/SdlAccess.h"
#include "platform/display/FramePacer.h"
#include "platform/display/TexturePresenter.h"
#include "platform/display/WholePixelEnlarger.h"
#include "platform/display/WindowPixels.h"
#include "platform/window/Form.h"
#include "platform/window/WindowScale.h"
#include "texts/PlayerTexts.h"

#ifdef __EMSCRIPTEN__
#include "platform/display/CanvasOrderCopy.h"
#include "platform/web/PageCanvas.h"
#endif

#include <SDL.h>

#include <algorithm>
#include <string>

namespace pokorina {

namespace {

// Shows the window surface of a flip. In the browser SDL hands control back to the page for a
// moment after each update of the window; the flip's pacer does so right after anyway, and a
// second return to the page every frame costs the unwinding and rewinding of the game's stack
// and a task of the page's more.
void ShowFlippedSurface(SDL_Window* window) {
#ifdef __EMSCRIPTEN__
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    SDL_UpdateWindowSurface(window);
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "1");
#else
    SDL_UpdateWindowSurface(window);
#endif
}

} // namespace

WindowDisplay::WindowDisplay(FontLibrary* fonts, Form& form) : Display(fonts), form_(form) {}

WindowDisplay::~WindowDisplay() {
    CloseScreen();
}

PixelDepth WindowDisplay::OpenScreen() {
    SDL_Window* window = SdlAccess::WindowOf(form_);
    PixelDepth depth = PixelDepth::Bits32;
    if (FullScreen) {
        const int displayIndex = SDL_GetWindowDisplayIndex(window);
        const std::vector<ScreenMode> offered =
            OfferedScreenModes(displayIndex < 0 ? 0 : displayIndex);
        const std::optional<ScreenMode> chosen = ChooseFullScreenMode(offered, DisplaySettings);
        if (!chosen) {
            throw PlatformError(std::string(texts::CannotChangeDisplayMode) + " (" +
                                std::to_string(DisplaySettings.Width) + "x" +
                                std::to_string(DisplaySettings.Height) + " " +
                                std::to_string(DisplaySettings.BitCount) + "bit)");
        }
        DisplaySettings = *chosen;
        form_.SetCoverScreen(true);
        coversScreen_ = true;
        depth = DepthOfBitCount(DisplaySettings.BitCount);
    }
    // The picture is drawn by hand into the window's own pixels, which SDL hands to the X
    // server directly rather than through a hidden renderer of its own; where windows have no
    // pixels of their own, a renderer kept for the window's life enlarges it.
    if (DriverGivesWindowPixels()) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else if (!textures_) {
        textures_ = std::make_unique<TexturePresenter>(window);
    }
    pacer_ = std::make_unique<FramePacer>();
    if (depth != PixelDepth::Bits32) {
        staging_ = Surface::Create(SurfaceWidth, SurfaceHeight, PixelDepth::Bits32, nullptr);
    }
    shownOn_ = nullptr;
    return depth;
}

void WindowDisplay::CloseScreen() {
    staging_ = Surface();
    composed_ = Surface();
    pacer_.reset();
    shownOn_ = nullptr;
    if (coversScreen_) {
        coversScreen_ = false;
        form_.SetCoverScreen(false);
    }
}

void WindowDisplay::ClearScreen() {
    if (textures_) {
        if (FlipCount() > 0) {
            textures_->Clear();
        }
        return;
    }
    SDL_Window* window = SdlAccess::WindowOf(form_);
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (screen == nullptr) {
        return;
    }
    SDL_FillRect(screen, nullptr, 0);
    // Until the first frame the window has shown nothing to clear: its black is shown with
    // that frame rather than on its own, which would cost the first frame a round trip to the
    // X server and the copy of a whole window.
    if (FlipCount() > 0) {
        SDL_UpdateWindowSurface(window);
    }
    shownOn_ = screen;
    shownWidth_ = screen->w;
    shownHeight_ = screen->h;
}

bool WindowDisplay::ScreenKeepsItsPicture() {
    if (textures_) {
        return textures_->ShowsItsPicture();
    }
    // A window surface made anew (the window resized or made again) holds nothing yet.
    const SDL_Surface* screen = SDL_GetWindowSurface(SdlAccess::WindowOf(form_));
    return screen != nullptr && screen == shownOn_ && screen->w == shownWidth_ &&
           screen->h == shownHeight_;
}

bool WindowDisplay::Present() {
    if (textures_) {
        int width = 0;
        int height = 0;
        SDL_GetWindowSizeInPixels(SdlAccess::WindowOf(form_), &width, &height);
        SDL_Surface* picture = PictureToShow(SideFits(width, height));
        if (picture == nullptr) {
            return false;
        }
        textures_->Show(picture);
        return true;
    }
    SDL_Window* window = SdlAccess::WindowOf(form_);
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (screen == nullptr) {
        return false;
    }
    const bool newScreen =
        screen != shownOn_ || screen->w != shownWidth_ || screen->h != shownHeight_;
    if (newScreen) {
        // A new window surface (the first, or the window changed size): black around the picture.
        SDL_FillRect(screen, nullptr, 0);
        shownOn_ = screen;
        shownWidth_ = screen->w;
        shownHeight_ = screen->h;
    }
    SDL_Surface* picture = PictureToShow(SideFits(screen->w, screen->h));
    if (picture == nullptr) {
        return false;
    }
    const int factor = WholeFactorWithin(picture->w, picture->h, screen->w, screen->h);
#ifdef __EMSCRIPTEN__
    // The page enlarges the canvas, which holds the picture's own pixels.
    if (factor == 1 && picture->w <= screen->w && picture->h <= screen->h &&
        screen->pitch == screen->w * 4 && CopiesInCanvasOrder(picture, screen)) {
        ShowOnPageCanvas(picture, screen, (screen->w - picture->w) / 2,
                         (screen->h - picture->h) / 2, newScreen);
        return true;
    }
#endif
    if (picture->w * factor <= screen->w && picture->h * factor <= screen->h) {
        EnlargeWholePixels(picture, screen, (screen->w - picture->w * factor) / 2,
                           (screen->h - picture->h * factor) / 2, factor);
    } else {
        // A window held smaller than the picture shows its top-left part.
        SDL_Rect at{0, 0, SurfaceWidth, SurfaceHeight};
        SDL_BlitSurface(picture, nullptr, screen, &at);
    }
    ShowFlippedSurface(window);
    return true;
}

bool WindowDisplay::SideFits(int screenWidth, int screenHeight) const {
    if (SidePicture == nullptr || !SidePicture->HasPixels()) {
        return false;
    }
    const int factor = WholeFactorWithin(SurfaceWidth, SurfaceHeight, screenWidth, screenHeight);
    return (SurfaceWidth + SidePicture->Width()) * factor <= screenWidth;
}

SDL_Surface* WindowDisplay::PictureToShow(bool withSide) {
    if (withSide) {
        const int width = SurfaceWidth + SidePicture->Width();
        if (!composed_.HasPixels() || composed_.Width() != width) {
            composed_ = Surface::Create(width, SurfaceHeight, PixelDepth::Bits32, nullptr);
        }
        composed_.CopyFrom(BackSurface(), {0, 0, SurfaceWidth, SurfaceHeight}, 0, 0, false);
        composed_.CopyFrom(*SidePicture, {0, 0, SidePicture->Width(), SurfaceHeight}, SurfaceWidth,
                           0, false);
        return SdlAccess::PixelsOf(composed_);
    }
    if (staging_.HasPixels()) {
        staging_.CopyFrom(BackSurface(), {0, 0, SurfaceWidth, SurfaceHeight}, 0, 0, false);
        return SdlAccess::PixelsOf(staging_);
    }
    return SdlAccess::PixelsOf(BackSurface());
}

void WindowDisplay::LetFirstFrameShow() {
    if (pacer_) {
        pacer_->LetFirstFrameShow();
    }
}

void WindowDisplay::AfterFlip() {
    if (pacer_) {
        pacer_->WaitForNextTick();
    }
    NoteFrameShown();
}

} // namespace pokorina
