/*
 * Uploads each picture to a streaming texture and has the renderer scale, centre and present it.
 * The texture is made at the first Show and kept until the picture's width changes. Show records
 * the output size it drew for and Clear zeroes it, which is how ShowsItsPicture tells whether the
 * picture still stands.
 */
#include "platform/display/TexturePresenter.h"

#include "platform/PlatformError.h"
#include "platform/window/WindowScale.h"
#include "texts/PlayerTexts.h"

#include <SDL.h>

#include <string>

namespace pokorina {

TexturePresenter::TexturePresenter(SDL_Window* window)
    : renderer_(SDL_CreateRenderer(window, -1, 0)) {
    if (renderer_ == nullptr) {
        throw PlatformError(texts::WindowCannotBeDrawnOn(SDL_GetError()));
    }
}

TexturePresenter::~TexturePresenter() {
    // The texture goes first, because destroying a renderer frees its textures too and would leave
    // this pointer dangling.
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
    }
    SDL_DestroyRenderer(renderer_);
}

void TexturePresenter::Clear() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_);
    SDL_RenderPresent(renderer_);
    shownWidth_ = 0;
    shownHeight_ = 0;
}

bool TexturePresenter::ShowsItsPicture() const {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return shownWidth_ > 0 && width == shownWidth_ && height == shownHeight_;
}

void TexturePresenter::Show(SDL_Surface* picture) {
    int textureWidth = 0;
    if (texture_ != nullptr) {
        SDL_QueryTexture(texture_, nullptr, nullptr, &textureWidth, nullptr);
    }
    // Only the width is compared, so successive pictures must share one height and pixel format.
    if (texture_ != nullptr && textureWidth != picture->w) {
        // the picture grew or shrank sideways (a panel beside it)
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (texture_ == nullptr) {
        texture_ = SDL_CreateTexture(renderer_, picture->format->format,
                                     SDL_TEXTUREACCESS_STREAMING, picture->w, picture->h);
        if (texture_ == nullptr) {
            throw PlatformError(texts::WindowCannotBeDrawnOn(SDL_GetError()));
        }
        SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    }
    SDL_UpdateTexture(texture_, nullptr, picture->pixels, picture->pitch);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    const int factor = WholeFactorWithin(picture->w, picture->h, width, height);
    // a window held smaller than the picture shows its top-left part
    const bool fits = picture->w * factor <= width && picture->h * factor <= height;
    // With factor 2, a 640x480 picture in a 1400x1000 output becomes 1280x960 at (60, 20). One
    // that doesn't fit is drawn unscaled from the corner, and the output's edge cuts off the rest.
    const SDL_Rect to =
        fits ? SDL_Rect{(width - picture->w * factor) / 2, (height - picture->h * factor) / 2,
                        picture->w * factor, picture->h * factor}
             : SDL_Rect{0, 0, picture->w, picture->h};
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
    // The whole output is cleared each time, since a renderer's back buffer can't be relied on to
    // keep its contents after a present.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &to);
    SDL_RenderPresent(renderer_);
    shownWidth_ = width;
    shownHeight_ = height;
}

} // namespace pokorina
