/*
 * Measures UTF-8 texts and turns them into coloured SDL surfaces, using the one font file chosen
 * in the constructor. A text to be drawn goes through Font, which opens the face at a pixel size,
 * then Mask, which rasterises the glyphs without a colour, then InTargetFormat, which writes them
 * in the target's pixel format. Widths, masks, palette lookups and finished surfaces have separate
 * caches, emptied or rotated once they reach one shared limit. The library owns the surfaces it
 * returns, so a caller must neither free nor keep them.
 */
#include "platform/FontLibrary.h"

#include "platform/FontSearch.h"
#include "platform/PlatformError.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>

namespace pokorina {

namespace {

// Enough of the game's texts to tell whether a face can draw them all: kana, half-width
// katakana, kanji, full-width digits and the arrows.
constexpr std::array<char32_t, 12> requiredCharacters = {U'ポ', U'メ', U'ﾌ',  U'ｺ', U'替', U'没',
                                                         U'収', U'５', U'０', U'↑', U'↓',  U'A'};

// The rendered strings of one cache generation.
constexpr std::size_t renderedTextLimit = 512;

// The face of the package the game depends on, when it is installed and complete: opening
// it directly spares loading the whole font configuration at start.
std::string PackagedFace() {
    // The size opened here does not matter, as only glyph coverage is asked. An empty result, for
    // an unopened file or a missing glyph, sends the constructor on to the wider search.
    const char* path = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
    TTF_Font* font = TTF_OpenFont(path, 12);
    if (font == nullptr) {
        return {};
    }
    bool complete = true;
    for (char32_t character : requiredCharacters) {
        complete = complete && TTF_GlyphIsProvided32(font, static_cast<Uint32>(character)) != 0;
    }
    TTF_CloseFont(font);
    return complete ? path : std::string();
}

} // namespace

FontLibrary::FontLibrary() {
    // The renderer is started only if it is not running yet, and the destructor leaves it running,
    // so a second library, such as the one ErrorBox::Show makes, cannot stop it under the first.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw PlatformError(std::string("The font renderer cannot start: ") + TTF_GetError());
    }
    facePath_ = PackagedFace();
    if (facePath_.empty()) {
        facePath_ = FindJapaneseGothicFace(requiredCharacters);
    }
    if (facePath_.empty()) {
        throw PlatformError("No Japanese Gothic font with the game's characters was found; "
                            "install the package fonts-ipafont-gothic");
    }
}

void FontLibrary::FreeAll(RenderedTexts& texts) {
    for (auto& entry : texts) {
        SDL_FreeSurface(entry.second);
    }
    texts.clear();
}

FontLibrary::~FontLibrary() {
    FreeAll(renderedTexts_);
    FreeAll(previousRenderedTexts_);
    FreeMasks();
    for (auto& entry : fontsByPixelHeight_) {
        TTF_CloseFont(entry.second);
    }
}

int FontLibrary::PixelHeight(int points) {
    // Adding half the divisor rounds points * 96 / 72 to the nearest pixel: 10 points (13.33) give
    // 1992 / 144 = 13, and 11 points (14.67) give 2184 / 144 = 15.
    return (points * 96 * 2 + 72) / (72 * 2);
}

TTF_Font* FontLibrary::Font(int points) {
    // Sizes below 1 count as 1, so the face is not opened at height 0. Opened fonts stay in the
    // map until the destructor, which keeps the returned pointer usable.
    const int pixels = PixelHeight(points < 1 ? 1 : points);
    if (auto found = fontsByPixelHeight_.find(pixels); found != fontsByPixelHeight_.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont(facePath_.c_str(), pixels);
    if (font == nullptr) {
        throw PlatformError("The font " + facePath_ + " cannot be opened: " + TTF_GetError());
    }
    // Hinting for one-bit glyphs, as Mask renders without smoothing. It is set before the font is
    // cached, so measuring and drawing use the same glyph shapes.
    TTF_SetFontHinting(font, TTF_HINTING_MONO);
    fontsByPixelHeight_.emplace(pixels, font);
    return font;
}

int FontLibrary::TextWidth(const std::string& text, int points) {
    auto& widths = widths_[points];
    if (auto found = widths.find(text); found != widths.end()) {
        return found->second;
    }
    int width = 0;
    int height = 0;
    // An empty text is 0 wide and needs no font.
    if (!text.empty() && TTF_SizeUTF8(Font(points), text.c_str(), &width, &height) != 0) {
        throw PlatformError(std::string("A text cannot be measured: ") + TTF_GetError());
    }
    if (widthCount_ >= renderedTextLimit) {
        // Only the inner maps are emptied. Clearing widths_ itself would destroy the map that
        // widths refers to, and the emplace below still uses it.
        for (auto& entry : widths_) {
            entry.second.clear();
        }
        widthCount_ = 0;
    }
    widths.emplace(text, width);
    ++widthCount_;
    return width;
}

std::uint32_t FontLibrary::StoredValue(ColourValue colour, const SDL_PixelFormat& format) {
    const Rgb rgb = RgbOf(colour);
    if (format.palette == nullptr) {
        return SDL_MapRGB(&format, rgb.red, rgb.green, rgb.blue);
    }
    // A palette can change its colours in place, which leaves its address alone but raises its
    // version, so all three must match for the remembered values to hold.
    if (valuesPalette_ != format.palette || valuesFormat_ != format.format ||
        valuesPaletteVersion_ != format.palette->version ||
        storedValues_.size() >= renderedTextLimit) {
        storedValues_.clear();
        valuesPalette_ = format.palette;
        valuesFormat_ = format.format;
        valuesPaletteVersion_ = format.palette->version;
    }
    // Only the low 24 bits form the key, so colours that differ above them share an entry. The 0
    // is a placeholder, filled in just below.
    auto [entry, added] = storedValues_.try_emplace(colour & 0xFFFFFFu, 0u);
    if (added) {
        entry->second = SDL_MapRGB(&format, rgb.red, rgb.green, rgb.blue);
    }
    return entry->second;
}

int FontLibrary::CellHeight(int points) {
    return TTF_FontHeight(Font(points));
}

namespace {

// A text's glyphs in one colour: every glyph pixel becomes the colour's stored value, every
// other pixel a key value that differs from it. That is what a copy of the rendered glyphs
// through SDL's colour mapping writes, but copies from it need no mapping, and, keyed and run-
// length encoded, they skip the background runs.
SDL_Surface* InTargetFormat(SDL_Surface* mask, std::uint32_t value, const SDL_PixelFormat& format) {
    SDL_Surface* drawn =
        SDL_CreateRGBSurfaceWithFormat(0, mask->w, mask->h, format.BitsPerPixel, format.format);
    if (drawn == nullptr) {
        return nullptr;
    }
    // With the target's own palette an 8-bit copy can move indexes unchanged. The surface also
    // holds a reference to the palette, so its address, part of the cache key, is not reused while
    // the entry lives.
    if (format.palette != nullptr) {
        SDL_SetSurfacePalette(drawn, format.palette);
    }
    Uint32 maskKey = 0;
    SDL_GetColorKey(mask, &maskKey);
    // Flipping the lowest bit gives a value that cannot equal the glyph colour and still fits the
    // pixel: 0x12 gives 0x13, and 0x13 gives 0x12.
    const Uint32 key = value ^ 1u;
    SDL_FillRect(drawn, nullptr, key);
    for (int y = 0; y < mask->h; ++y) {
        // Rows are stepped by pitch, in bytes, because they may be padded and the two surfaces can
        // differ in pixel size.
        const auto* from = static_cast<const Uint8*>(mask->pixels) + y * mask->pitch;
        auto* to = static_cast<Uint8*>(drawn->pixels) + y * drawn->pitch;
        for (int x = 0; x < mask->w; ++x) {
            if (from[x] == maskKey) {
                continue;
            }
            switch (format.BytesPerPixel) {
            case 1:
                to[x] = static_cast<Uint8>(value);
                break;
            case 2:
                reinterpret_cast<Uint16*>(to)[x] = static_cast<Uint16>(value);
                break;
            default:
                reinterpret_cast<Uint32*>(to)[x] = value;
                break;
            }
        }
    }
    SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
    SDL_SetColorKey(drawn, SDL_TRUE, key);
    // This comes after the pixel loop because a run-length encoded surface may not be written to
    // directly without locking it.
    SDL_SetSurfaceRLE(drawn, 1);
    return drawn;
}

} // namespace

SDL_Surface* FontLibrary::Mask(const std::string& text, int points) {
    auto& masks = masks_[points];
    if (auto found = masks.find(text); found != masks.end()) {
        return found->second;
    }
    // Solid rendering draws every glyph pixel in the one text colour on a keyed background.
    SDL_Surface* mask =
        TTF_RenderUTF8_Solid(Font(points), text.c_str(), SDL_Color{255, 255, 255, 255});
    // InTargetFormat reads one byte per pixel and compares it with the colour key, so a mask of
    // another kind is refused here.
    if (mask == nullptr || SDL_HasColorKey(mask) == SDL_FALSE || mask->format->BytesPerPixel != 1) {
        SDL_FreeSurface(mask);
        throw PlatformError(std::string("A text cannot be drawn: ") + TTF_GetError());
    }
    if (maskCount_ >= renderedTextLimit) {
        FreeMasks();
    }
    // The size is looked up again because FreeMasks may just have cleared masks_, leaving the
    // reference masks dangling.
    masks_[points].emplace(text, mask);
    ++maskCount_;
    return mask;
}

void FontLibrary::FreeMasks() {
    for (auto& bySize : masks_) {
        for (auto& entry : bySize.second) {
            SDL_FreeSurface(entry.second);
        }
    }
    masks_.clear();
    maskCount_ = 0;
}

SDL_Surface* FontLibrary::RenderedText(const std::string& text, int points, ColourValue colour,
                                       const SDL_PixelFormat& format) {
    if (text.empty()) {
        return nullptr;
    }
    // The key holds the stored value, not the colour asked for, so two colours that map to the
    // same palette entry share one surface.
    const TextKeyView key{text, points, format.format, format.palette, StoredValue(colour, format)};
    if (auto found = renderedTexts_.find(key); found != renderedTexts_.end()) {
        return found->second;
    }
    if (auto found = previousRenderedTexts_.find(key); found != previousRenderedTexts_.end()) {
        // Moving the map node keeps the surface and its key as they are, so nothing is redrawn or
        // copied.
        auto moved = previousRenderedTexts_.extract(found);
        return renderedTexts_.insert(std::move(moved)).position->second;
    }
    SDL_Surface* glyphs = InTargetFormat(Mask(text, points), key.value, format);
    if (glyphs == nullptr) {
        throw PlatformError(std::string("A text cannot be drawn: ") + SDL_GetError());
    }
    // With 512 current entries, a new text frees the previous generation, makes those 512 the
    // previous one and starts the current one afresh. The swap relies on FreeAll having emptied
    // the older map.
    if (renderedTexts_.size() >= renderedTextLimit) {
        FreeAll(previousRenderedTexts_);
        previousRenderedTexts_.swap(renderedTexts_);
    }
    renderedTexts_.emplace(TextKey{text, points, key.format, key.palette, key.value}, glyphs);
    return glyphs;
}

} // namespace pokorina
