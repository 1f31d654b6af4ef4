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
    for (auto& entry : fontsByPixelHeight_) {
        TTF_CloseFont(entry.second);
    }
}

int FontLibrary::PixelHeight(int points) {
    return (points * 96 * 2 + 72) / (72 * 2);
}

TTF_Font* FontLibrary::Font(int points) {
    const int pixels = PixelHeight(points < 1 ? 1 : points);
    if (auto found = fontsByPixelHeight_.find(pixels); found != fontsByPixelHeight_.end()) {
        return found->second;
    }
    TTF_Font* font = TTF_OpenFont(facePath_.c_str(), pixels);
    if (font == nullptr) {
        throw PlatformError("The font " + facePath_ + " cannot be opened: " + TTF_GetError());
    }
    TTF_SetFontHinting(font, TTF_HINTING_MONO);
    fontsByPixelHeight_.emplace(pixels, font);
    return font;
}

int FontLibrary::TextWidth(const std::string& text, int points) {
    const auto key = std::make_pair(text, points);
    if (auto found = widths_.find(key); found != widths_.end()) {
        return found->second;
    }
    int width = 0;
    int height = 0;
    if (!text.empty() && TTF_SizeUTF8(Font(points), text.c_str(), &width, &height) != 0) {
        throw PlatformError(std::string("A text cannot be measured: ") + TTF_GetError());
    }
    if (widths_.size() >= renderedTextLimit) {
        widths_.clear();
    }
    widths_.emplace(key, width);
    return width;
}

int FontLibrary::CellHeight(int points) {
    return TTF_FontHeight(Font(points));
}

SDL_Surface* FontLibrary::RenderedText(const std::string& text, int points, ColourValue colour) {
    if (text.empty()) {
        return nullptr;
    }
    const TextKey key = std::make_tuple(text, points, colour & 0xFFFFFFu);
    if (auto found = renderedTexts_.find(key); found != renderedTexts_.end()) {
        return found->second;
    }
    if (auto found = previousRenderedTexts_.find(key); found != previousRenderedTexts_.end()) {
        SDL_Surface* glyphs = found->second;
        previousRenderedTexts_.erase(found);
        renderedTexts_.emplace(key, glyphs);
        return glyphs;
    }
    const Rgb rgb = RgbOf(colour);
    SDL_Surface* glyphs = TTF_RenderUTF8_Solid(Font(points), text.c_str(),
                                               SDL_Color{rgb.red, rgb.green, rgb.blue, 255});
    if (glyphs == nullptr) {
        throw PlatformError(std::string("A text cannot be drawn: ") + TTF_GetError());
    }
    if (renderedTexts_.size() >= renderedTextLimit) {
        FreeAll(previousRenderedTexts_);
        previousRenderedTexts_.swap(renderedTexts_);
    }
    renderedTexts_.emplace(key, glyphs);
    return glyphs;
}

} // namespace pokorina
