/*
 * Turns each text call into draws on the surface: with a solid brush a filled cell first, then the
 * glyph runs over it, both with colours already converted to the surface's pixel format.
 */
#include "platform/text/TextCanvas.h"

#include "platform/SdlAccess.h"
#include "platform/surfaces/Surface.h"
#include "platform/surfaces/SurfaceDraw.h"
#include "platform/text/FontLibrary.h"

#include <SDL.h>

#include <utility>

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
    // Past this check fonts_ is not null and the surface has pixels, as the code below needs.
    if (!Draws()) {
        return;
    }
    const SDL_PixelFormat& format = *SdlAccess::FormatOf(surface_);
    if (Brush == bsSolid) {
        FrameDraw cell;
        cell.kind = FrameDraw::Kind::FillRect;
        cell.area = {x, y, fonts_->TextWidth(text, FontSize), fonts_->CellHeight(FontSize)};
        cell.value = fonts_->StoredValue(BrushColour, format);
        surface_.Draw(cell);
    }
    if (text.empty()) {
        return;
    }
    // The draw holds only a bare pointer to the runs, so their shared owner is handed over with
    // it.
    std::shared_ptr<const GlyphRuns> runs = fonts_->Glyphs(text, FontSize);
    FrameDraw glyphs;
    glyphs.kind = FrameDraw::Kind::Glyphs;
    glyphs.glyphs = runs.get();
    glyphs.x = x;
    glyphs.y = y;
    glyphs.value = fonts_->StoredValue(FontColour, format);
    surface_.DrawGlyphs(glyphs, std::move(runs));
}

} // namespace pokorina
