#include "platform/TextCanvas.h"

#include "platform/FontLibrary.h"
#include "platform/SdlAccess.h"
#include "platform/Surface.h"

#include <SDL.h>

namespace pokorina {

int TextCanvas::TextWidth(const std::string& text) {
    inUse_ = true;
    return fonts_ != nullptr ? fonts_->TextWidth(text, FontSize) : 0;
}

bool TextCanvas::Draws() const {
    return fonts_ != nullptr && surface_.HasPixels();
}

void TextCanvas::TextOut(int x, int y, const std::string& text) {
    inUse_ = true;
    if (!Draws()) {
        return;
    }
    SDL_Surface* target = SdlAccess::PixelsOf(surface_);
    if (Brush == bsSolid) {
        SDL_Rect cell{x, y, fonts_->TextWidth(text, FontSize), fonts_->CellHeight(FontSize)};
        SDL_FillRect(target, &cell, fonts_->StoredValue(BrushColour, *target->format));
    }
    if (SDL_Surface* glyphs = fonts_->RenderedText(text, FontSize, FontColour, *target->format)) {
        SDL_Rect at{x, y, glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, target, &at);
    }
}

} // namespace pokorina
