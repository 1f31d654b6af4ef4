/*
 * Owns an SDL palette of 256 entries and takes a new generation number when it is made and
 * whenever its colours are set.
 */
#include "platform/surfaces/Palette.h"

#include "platform/PlatformError.h"
#include "platform/surfaces/SurfaceDraw.h"
#include "texts/PlayerTexts.h"

#include <SDL.h>

namespace pokorina {

Palette::Palette() : colours_(SDL_AllocPalette(256)), generation_(NewContentGeneration()) {
    if (colours_ == nullptr) {
        throw PlatformError(std::string(texts::CannotMakePalette));
    }
}

Palette::~Palette() {
    // SDL counts references, so a surface still using the palette keeps it alive.
    SDL_FreePalette(colours_);
}

void Palette::SetColours(const ColourTable& colours) {
    std::array<SDL_Color, 256> entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = SDL_Color{colours[i].red, colours[i].green, colours[i].blue, 255};
    }
    SDL_SetPaletteColors(colours_, entries.data(), 0, 256);
    generation_ = NewContentGeneration();
}

} // namespace pokorina
