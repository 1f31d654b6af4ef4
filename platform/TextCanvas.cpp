/*
 * Measures text and writes it onto a surface, using the font library for both. Without fonts a
 * text measures 0 wide and nothing is drawn.
 */
#include "platform/TextCanvas.h"

#include "platform/FontLibrary.h"
#include "platform/SdlAccess.h"
#include "platform/Surface.h"
#include "platform/SurfacePixels.h"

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
    PixelAccess access(target);
    if (!access.Ready()) {
        return;
    }
    if (Brush == bsSolid) {
        // The cell is filled before the glyphs go on top. It is only as wide as this text, so a
        // shorter text leaves the end of a longer one standing.
        SDL_Rect cell{x, y, fonts_->TextWidth(text, FontSize), fonts_->CellHeight(FontSize)};
        FillStoredValue(*target, &cell, fonts_->StoredValue(BrushColour, *target->format));
    }
    fonts_->DrawText(*target, x, y, text, FontSize, FontColour);
}

} // namespace pokorina
