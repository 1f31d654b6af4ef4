/*
 * Draws four centred texts on black, the title and key help in red, then the coin count and its
 * code in aqua.
 */
#include "presentation/PasswordScreen.h"

#include "game/PassCode.h"
#include "platform/surfaces/Surface.h"
#include "platform/text/TextCanvas.h"
#include "presentation/CanvasReleaseGuard.h"
#include "presentation/CentredText.h"
#include "texts/PlayerTexts.h"

#include <string>

namespace pokorina {

namespace {

constexpr int textSize = 18;
constexpr std::int32_t titleY = 2;
constexpr std::int32_t coinY = 50;
constexpr std::int32_t passY = 100;
constexpr std::int32_t helpY = 210;

} // namespace

void DrawPasswordScreen(const GameRecord& record, Surface& backSurface, TextCanvas& canvas) {
    backSurface.Fill(clBlack);

    CanvasReleaseGuard text(canvas);
    // Brush and size are set before the first text because TextOutCentred measures in the current
    // font; a size set later would leave the text off centre.
    text->Brush = bsClear;
    text->FontSize = textSize;
    text->FontColour = clRed;
    // made once: the help is too long to be kept without an allocation in every frame
    static const std::string title(texts::PasswordTitle);
    static const std::string help(texts::PasswordHelp);
    TextOutCentred(*text, ScreenCentreX, titleY, title);
    TextOutCentred(*text, ScreenCentreX, helpY, help);
    text->FontColour = clAqua;
    TextOutCentred(*text, ScreenCentreX, coinY, "COIN:" + std::to_string(record.PassCoins));
    // The code is worked out from the same PassCoins as the line above, in every frame, so the two
    // shown numbers belong together.
    TextOutCentred(*text, ScreenCentreX, passY,
                   "PASS:" + std::to_string(PassCode(record.PassCoins)));
}

} // namespace pokorina
