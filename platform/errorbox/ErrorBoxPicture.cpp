#include "platform/errorbox/ErrorBoxPicture.h"
#include "platform/SdlAccess.h"

#include "assets/embed/EmbeddedAssets.h"
#include "platform/PlatformError.h"
#include "platform/errorbox/ErrorBox.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextCanvas.h"
#include "platform/text/Utf8Text.h"

#include <SDL.h>

#include <algorithm>
#include <span>

namespace pokorina {

namespace {

// the box's measures in pixels
constexpr int Margin = 12; // around the contents and between icon and text
constexpr int IconSize = 32;
constexpr int MaxTextWidth = 360;
constexpr int MaxLines = 20; // keeps the box on a small screen
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
constexpr int TitleBarButtons = 96; // room the title bar needs beside its caption for its buttons
constexpr int LineGap = 3;          // a little room between the lines of a long text

// the face and edges of a classic desktop dialog
constexpr ColourValue Face = ColourOf({212, 208, 200});
constexpr ColourValue Shadow = ColourOf({128, 128, 128});
constexpr ColourValue Dark = ColourOf({64, 64, 64});

// The default button's frames from the outside in, each one pixel wide, its top and left in
// one colour and its bottom and right in the other: raised, or flat while pressed.
struct Frame {
    ColourValue topLeft;
    ColourValue bottomRight;
};
constexpr Frame RaisedButton[] = {{clBlack, clBlack}, {clWhite, Dark}, {Face, Shadow}};
constexpr Frame PressedButton[] = {{clBlack, clBlack}, {Shadow, Shadow}};

void DropTrailingSpaces(std::string& line) {
    line.erase(line.find_last_not_of(' ') + 1);
}

Rect Inset(Rect rect, int by) {
    return {rect.x + by, rect.y + by, rect.width - 2 * by, rect.height - 2 * by};
}

void Text(Surface& surface, FontLibrary& fonts, int x, int y, const std::string& text) {
    TextCanvas canvas(surface, &fonts);
    canvas.Brush = bsClear;
    canvas.FontSize = ErrorBoxFontSize;
    canvas.FontColour = clBlack;
    canvas.TextOut(x, y, text);
}

void StopIcon(Surface& surface, Rect at) {
    const std::span<const std::uint8_t> file = StopIconFile();
    SDL_RWops* stream = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    Surface icon = SdlAccess::Adopt(stream != nullptr ? SDL_LoadBMP_RW(stream, 1) : nullptr);
    if (!icon.HasPixels()) {
        throw PlatformError(std::string("The stop icon cannot be read: ") + SDL_GetError());
    }
    icon.SetColourKey(true, clAqua);
    surface.CopyFrom(icon, {0, 0, at.width, at.height}, at.x, at.y, true);
}

// OK, the default button: its frames, the label (a pixel down and right while pressed) and the
// focus mark inside, a rectangle of every other pixel.
void OkButton(Surface& surface, FontLibrary& fonts, Rect button, ButtonLook look) {
    surface.FillRect(button, Face);
    const std::span<const Frame> frames = look == ButtonLook::Raised
                                              ? std::span<const Frame>(RaisedButton)
                                              : std::span<const Frame>(PressedButton);
    for (std::size_t inset = 0; inset < frames.size(); ++inset) {
        const auto [x, y, width, height] = Inset(button, static_cast<int>(inset));
        surface.FillRect({x, y, width, 1}, frames[inset].topLeft);
        surface.FillRect({x, y, 1, height}, frames[inset].topLeft);
        surface.FillRect({x, y + height - 1, width, 1}, frames[inset].bottomRight);
        surface.FillRect({x + width - 1, y, 1, height}, frames[inset].bottomRight);
    }
    const int shift = look == ButtonLook::Pressed ? 1 : 0;
    Text(surface, fonts,
         button.x + (button.width - fonts.TextWidth("OK", ErrorBoxFontSize)) / 2 + shift,
         button.y + (button.height - fonts.CellHeight(ErrorBoxFontSize)) / 2 + shift, "OK");
    const Rect mark = Inset(button, 4);
    for (int x = mark.x; x < mark.x + mark.width; x += 2) {
        surface.FillRect({x, mark.y, 1, 1}, clBlack);
        surface.FillRect({x, mark.y + mark.height - 1, 1, 1}, clBlack);
    }
    for (int y = mark.y; y < mark.y + mark.height; y += 2) {
        surface.FillRect({mark.x, y, 1, 1}, clBlack);
        surface.FillRect({mark.x + mark.width - 1, y, 1, 1}, clBlack);
    }
}

} // namespace

std::vector<std::string> WrapText(const std::string& text, int maxWidth, int maxLines,
                                  const TextMeasure& measure) {
    const auto lineLimit = static_cast<std::size_t>(std::max(maxLines, 1));
    std::vector<std::string> lines(1);
    // ends the last line at a byte of it, the rest of it starting the next line
    const auto breakAt = [&lines](std::size_t at) {
        std::string rest = lines.back().substr(std::min(at, lines.back().size()));
        lines.back().resize(lines.back().size() - rest.size());
        DropTrailingSpaces(lines.back());
        lines.push_back(std::move(rest));
    };
    for (const Utf8Character& character : Utf8Characters(text)) {
        if (lines.size() > lineLimit) {
            break;
        }
        const std::string glyph = text.substr(character.begin, character.end - character.begin);
        if (character.code == U'\n') {
            breakAt(std::string::npos);
        } else if (character.code != U'\r') {
            // a character too wide for the line breaks it after its last space, else (the line
            // one word) before the character
            while (character.code != U' ' && !lines.back().empty() &&
                   measure(lines.back() + glyph) > maxWidth) {
                const std::size_t space = lines.back().rfind(' ');
                breakAt(space != std::string::npos ? space + 1 : std::string::npos);
            }
            lines.back() += glyph;
        }
    }
    if (lines.size() > lineLimit) {
        lines.resize(lineLimit);
        while (!lines.back().empty() && measure(lines.back() + "…") > maxWidth) {
            lines.back().resize(Utf8Characters(lines.back()).back().begin);
        }
        DropTrailingSpaces(lines.back());
        lines.back() += "…";
    }
    DropTrailingSpaces(lines.back());
    return lines;
}

ErrorBoxLayout LayOutErrorBox(const std::string& text, const std::string& caption, int lineHeight,
                              const TextMeasure& measure) {
    ErrorBoxLayout box;
    box.lines = WrapText(text, MaxTextWidth, MaxLines, measure);
    box.lineHeight = lineHeight;
    int textWidth = 0;
    for (const std::string& line : box.lines) {
        textWidth = std::max(textWidth, measure(line));
    }
    const int textHeight = static_cast<int>(box.lines.size()) * lineHeight;
    box.icon = {Margin, Margin, IconSize, IconSize};
    box.textX = Margin + IconSize + Margin;
    // a short text stands in the middle of the icon's height, a long one starts at its top
    box.textY = Margin + std::max(0, (IconSize - textHeight) / 2);
    box.width = std::max({box.textX + textWidth + Margin, Margin + ButtonWidth + Margin,
                          measure(caption) + TitleBarButtons});
    box.button = {(box.width - ButtonWidth) / 2,
                  std::max(Margin + IconSize, box.textY + textHeight) + Margin, ButtonWidth,
                  ButtonHeight};
    box.height = box.button.y + ButtonHeight + Margin;
    return box;
}

ErrorBoxLayout ErrorBoxLayoutFor(const std::string& message, const std::string& caption,
                                 FontLibrary& fonts) {
    return LayOutErrorBox(
        ErrorBoxText(message), caption, fonts.CellHeight(ErrorBoxFontSize) + LineGap,
        [&](const std::string& text) { return fonts.TextWidth(text, ErrorBoxFontSize); });
}

Surface DrawErrorBox(const ErrorBoxLayout& layout, FontLibrary& fonts, ButtonLook look) {
    Surface picture = Surface::Create(layout.width, layout.height, PixelDepth::Bits32, nullptr);
    picture.Fill(Face);
    StopIcon(picture, layout.icon);
    for (std::size_t line = 0; line < layout.lines.size(); ++line) {
        Text(picture, fonts, layout.textX,
             layout.textY + static_cast<int>(line) * layout.lineHeight, layout.lines[line]);
    }
    OkButton(picture, fonts, layout.button, look);
    return picture;
}

} // namespace pokorina
