#include "platform/errorbox/ErrorBoxPicture.h"
#include "platform/SdlAccess.h"

#include "assets/embed/EmbeddedAssets.h"
#include "platform/PlatformError.h"
#include "platform/errorbox/ErrorBox.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextCanvas.h"

#include <SDL.h>

namespace pokorina {

namespace {

// The face and bevels of a classic desktop dialog.
constexpr ColourValue faceColour = ColourOf({212, 208, 200});
constexpr ColourValue lightEdge = clWhite;
constexpr ColourValue shadowEdge = ColourOf({128, 128, 128});
constexpr ColourValue darkEdge = ColourOf({64, 64, 64});
constexpr ColourValue textColour = clBlack;
constexpr ColourValue iconKey = clAqua;
// a little room between the lines of a long text
constexpr int lineGap = 3;

void Fill(Surface& surface, Rect rect, ColourValue colour) {
    SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
    SDL_FillRect(SdlAccess::PixelsToWrite(surface), &area, surface.MapColour(colour));
}

// one pixel wide lines along the top and left edges of a rectangle, then along its bottom and
// right edges
void Bevel(Surface& surface, Rect rect, ColourValue topLeft, ColourValue bottomRight) {
    Fill(surface, {rect.x, rect.y, rect.width, 1}, topLeft);
    Fill(surface, {rect.x, rect.y, 1, rect.height}, topLeft);
    Fill(surface, {rect.x, rect.y + rect.height - 1, rect.width, 1}, bottomRight);
    Fill(surface, {rect.x + rect.width - 1, rect.y, 1, rect.height}, bottomRight);
}

Rect Inset(Rect rect, int by) {
    return {rect.x + by, rect.y + by, rect.width - 2 * by, rect.height - 2 * by};
}

// the keyboard focus mark: a rectangle of every other pixel
void FocusMark(Surface& surface, Rect rect) {
    for (int x = rect.x; x < rect.x + rect.width; x += 2) {
        Fill(surface, {x, rect.y, 1, 1}, textColour);
        Fill(surface, {x, rect.y + rect.height - 1, 1, 1}, textColour);
    }
    for (int y = rect.y; y < rect.y + rect.height; y += 2) {
        Fill(surface, {rect.x, y, 1, 1}, textColour);
        Fill(surface, {rect.x + rect.width - 1, y, 1, 1}, textColour);
    }
}

void Text(Surface& surface, FontLibrary& fonts, int x, int y, const std::string& text) {
    TextCanvas canvas(surface, &fonts);
    canvas.Brush = bsClear;
    canvas.FontSize = ErrorBoxFontSize;
    canvas.FontColour = textColour;
    canvas.TextOut(x, y, text);
}

void StopIcon(Surface& surface, Rect at) {
    const std::span<const std::uint8_t> file = StopIconFile();
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    Surface icon = SdlAccess::Adopt(stream != nullptr ? SDL_LoadBMP_RW(stream, 1) : nullptr);
    if (!icon.HasPixels()) {
        throw PlatformError(std::string("The stop icon cannot be read: ") + SDL_GetError());
    }
    icon.SetColourKey(true, iconKey);
    surface.CopyFrom(icon, {0, 0, at.width, at.height}, at.x, at.y, true);
}

// The default button, which has the keyboard focus: a black frame, then a raised bevel or,
// while pressed, a flat shadow with the label moved down and right by a pixel.
void OkButton(Surface& surface, FontLibrary& fonts, Rect button, ButtonLook look) {
    Fill(surface, button, faceColour);
    Bevel(surface, button, clBlack, clBlack);
    const Rect inside = Inset(button, 1);
    if (look == ButtonLook::Raised) {
        Bevel(surface, inside, lightEdge, darkEdge);
        Bevel(surface, Inset(inside, 1), faceColour, shadowEdge);
    } else {
        Bevel(surface, inside, shadowEdge, shadowEdge);
    }
    const int shift = look == ButtonLook::Pressed ? 1 : 0;
    const std::string label = "OK";
    const int labelX = button.x + (button.width - fonts.TextWidth(label, ErrorBoxFontSize)) / 2;
    const int labelY = button.y + (button.height - fonts.CellHeight(ErrorBoxFontSize)) / 2;
    Text(surface, fonts, labelX + shift, labelY + shift, label);
    FocusMark(surface, Inset(button, 4));
}

} // namespace

ErrorBoxLayout ErrorBoxLayoutFor(const std::string& message, const std::string& caption,
                                 FontLibrary& fonts) {
    return LayOutErrorBox(
        ErrorBoxText(message), caption, fonts.CellHeight(ErrorBoxFontSize) + lineGap,
        [&](const std::string& text) { return fonts.TextWidth(text, ErrorBoxFontSize); });
}

Surface DrawErrorBox(const ErrorBoxLayout& layout, FontLibrary& fonts, ButtonLook look) {
    Surface picture = Surface::Create(layout.width, layout.height, PixelDepth::Bits32, nullptr);
    picture.Fill(faceColour);
    StopIcon(picture, layout.icon);
    for (std::size_t line = 0; line < layout.lines.size(); ++line) {
        Text(picture, fonts, layout.textX,
             layout.textY + static_cast<int>(line) * layout.lineHeight, layout.lines[line]);
    }
    OkButton(picture, fonts, layout.button, look);
    return picture;
}

} // namespace pokorina
