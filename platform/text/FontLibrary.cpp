/*
 * Finds one font face, opens it once per pixel height asked for, and remembers what it has
 * measured and rendered. TextWidth and Glyphs both start from Entry, which tries the small recent
 * table before the maps, and each fills its part of the entry on first use with the face Font
 * returns. The recent table points into the maps, so the two must be emptied together. StoredValue
 * keeps a separate cache, tied to one palette state.
 */
#include "platform/text/FontLibrary.h"

#include "platform/PlatformError.h"
#include "platform/surfaces/NearestColour.h"
#include "platform/text/FontSearch.h"
#include "platform/text/GlyphRuns.h"
#include "texts/PlayerTexts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <utility>

namespace pokorina {

namespace {

// Enough of the game's texts to tell whether a face can draw them all: kana, half-width
// katakana, kanji, full-width digits and the arrows.
constexpr std::array<char32_t, 12> requiredCharacters = {U'ポ', U'メ', U'ﾌ',  U'ｺ', U'替', U'没',
                                                         U'収', U'５', U'０', U'↑', U'↓',  U'A'};

// The texts the cache keeps before it starts again.
constexpr std::size_t textLimit = 512;

// The face of the package the game depends on: opening it directly spares loading the whole
// font configuration at start.
constexpr const char* packagedFacePath = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";

// The packaged face opened, when it is installed and complete; null otherwise.
TTF_Font* OpenPackagedFace() {
    // The size 12 is only a start: Font sets the wanted size before this face draws anything.
    TTF_Font* font = TTF_OpenFont(packagedFacePath, 12);
    if (font == nullptr) {
        return nullptr;
    }
    bool complete = true;
    for (char32_t character : requiredCharacters) {
        complete = complete && TTF_GlyphIsProvided32(font, static_cast<Uint32>(character)) != 0;
    }
    if (!complete) {
        TTF_CloseFont(font);
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_MONO);
    return font;
}

} // namespace

FontLibrary::FontLibrary() {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw PlatformError(texts::FontRendererCannotStart(TTF_GetError()));
    }
    spareFace_ = OpenPackagedFace();
    if (spareFace_ != nullptr) {
        facePath_ = packagedFacePath;
    } else {
        facePath_ = FindJapaneseGothicFace(requiredCharacters);
    }
    // The path can only be empty when spareFace_ is null, so this throw leaves no face open; the
    // destructor would not run to close one.
    if (facePath_.empty()) {
        throw PlatformError(std::string(texts::NoGameFont));
    }
}

FontLibrary::~FontLibrary() {
    for (auto& entry : fontsByPixelHeight_) {
        TTF_CloseFont(entry.second);
    }
    // Null once Font has moved the spare face into the map, so no face is closed twice.
    TTF_CloseFont(spareFace_);
}

int FontLibrary::PixelHeight(int points) {
    // Both sides are doubled so that adding 72 rounds to the nearest pixel: 10 points give 1992 /
    // 144 = 13, 11 points give 2184 / 144 = 15.
    return (points * 96 * 2 + 72) / (72 * 2);
}

TTF_Font* FontLibrary::Font(int points) {
    const int pixels = PixelHeight(points < 1 ? 1 : points);
    if (auto found = fontsByPixelHeight_.find(pixels); found != fontsByPixelHeight_.end()) {
        return found->second;
    }
    TTF_Font* font = nullptr;
    if (spareFace_ != nullptr) {
        // Nothing has been drawn with it yet, so a new size costs it nothing.
        if (TTF_SetFontSize(spareFace_, pixels) != 0) {
            throw PlatformError(texts::FontCannotBeSized(facePath_, pixels, TTF_GetError()));
        }
        // Given up only after the size is set, so that after a failed resize spareFace_ still owns
        // the face and the destructor closes it.
        font = std::exchange(spareFace_, nullptr);
    } else {
        font = TTF_OpenFont(facePath_.c_str(), pixels);
        if (font == nullptr) {
            throw PlatformError(texts::FontCannotBeOpened(facePath_, TTF_GetError()));
        }
        TTF_SetFontHinting(font, TTF_HINTING_MONO);
    }
    fontsByPixelHeight_.emplace(pixels, font);
    return font;
}

std::size_t FontLibrary::RecentSlot(const std::string& text, int points) {
    // Bytes are taken as unsigned, since UTF-8 bytes above 127 may be negative as char. "A" at 12
    // points gives 7 + 260 + 156 = 423, slot 7 of 8. Different texts can share a slot, so Entry
    // compares size and text too.
    const std::size_t ends = text.empty() ? 0
                                          : static_cast<unsigned char>(text.front()) * 3u +
                                                static_cast<unsigned char>(text.back());
    return (text.size() * 7u + ends + static_cast<std::size_t>(points) * 13u) %
           std::tuple_size_v<decltype(recentEntries_)>;
}

FontLibrary::SizedText& FontLibrary::Entry(const std::string& text, int points) {
    const RecentEntry& recent = recentEntries_[RecentSlot(text, points)];
    if (recent.entry != nullptr && recent.points == points && recent.entry->first == text) {
        return recent.entry->second;
    }
    return LookUpEntry(text, points);
}

FontLibrary::SizedText& FontLibrary::LookUpEntry(const std::string& text, int points) {
    auto& texts = texts_[points];
    auto found = texts.find(text);
    if (found == texts.end()) {
        // The limit counts the texts of all sizes together. Only the inner maps are cleared, so
        // the reference texts stays valid, but SizedText references returned earlier do not: a
        // caller must not hold one across another lookup.
        if (textCount_ >= textLimit) {
            for (auto& entry : texts_) {
                entry.second.clear();
            }
            textCount_ = 0;
            recentEntries_.fill({});
        }
        ++textCount_;
        found = texts.try_emplace(text).first;
    }
    // The address stays good while other texts are added, as std::map does not move its nodes.
    recentEntries_[RecentSlot(text, points)] = {&*found, points};
    return found->second;
}

int FontLibrary::TextWidth(const std::string& text, int points) {
    SizedText& entry = Entry(text, points);
    // A negative width means not measured yet. A failed measurement throws before anything is
    // stored, so the next call tries again; an empty text is 0 wide without asking for a font.
    if (entry.width < 0) {
        int width = 0;
        int height = 0;
        if (!text.empty() && TTF_SizeUTF8(Font(points), text.c_str(), &width, &height) != 0) {
            throw PlatformError(texts::TextCannotBeMeasured(TTF_GetError()));
        }
        entry.width = width;
    }
    return entry.width;
}

std::uint32_t FontLibrary::StoredValue(ColourValue colour, const SDL_PixelFormat& format) {
    if (format.palette == nullptr) {
        return NearestStoredValue(format, RgbOf(colour));
    }
    // SDL changes a palette's version when its colours are set, so remembered indexes are dropped
    // even if the palette object is the same.
    if (valuesPalette_ != format.palette || valuesFormat_ != format.format ||
        valuesPaletteVersion_ != format.palette->version || storedValues_.size() >= textLimit) {
        storedValues_.clear();
        valuesPalette_ = format.palette;
        valuesFormat_ = format.format;
        valuesPaletteVersion_ = format.palette->version;
        // The old iterator may name an entry that the clear has just destroyed.
        lastStoredValue_ = storedValues_.end();
    }
    const ColourValue rgb = colour & 0xFFFFFFu;
    if (lastStoredValue_ != storedValues_.end() && lastStoredValue_->first == rgb) {
        return lastStoredValue_->second;
    }
    auto [entry, added] = storedValues_.try_emplace(rgb, 0u);
    if (added) {
        entry->second = NearestStoredValue(format, RgbOf(colour));
    }
    lastStoredValue_ = entry;
    return entry->second;
}

int FontLibrary::CellHeight(int points) {
    return TTF_FontHeight(Font(points));
}

std::shared_ptr<const GlyphRuns> FontLibrary::Glyphs(const std::string& text, int points) {
    SizedText& entry = Entry(text, points);
    if (!entry.glyphs) {
        // Solid rendering draws every glyph pixel in the one text colour on a keyed background.
        SDL_Surface* rendered =
            TTF_RenderUTF8_Solid(Font(points), text.c_str(), SDL_Color{255, 255, 255, 255});
        // GlyphRuns reads one byte per pixel and tells glyph from background by the colour key, so
        // a surface lacking either is refused.
        if (rendered == nullptr || SDL_HasColorKey(rendered) == SDL_FALSE ||
            rendered->format->BytesPerPixel != 1) {
            SDL_FreeSurface(rendered);
            throw PlatformError(texts::TextCannotBeDrawn(TTF_GetError()));
        }
        entry.glyphs = std::make_shared<const GlyphRuns>(*rendered);
        SDL_FreeSurface(rendered);
    }
    return entry.glyphs;
}

} // namespace pokorina
