#include "platform/ErrorBox.h"

#include "platform/ErrorBoxWindow.h"
#include "platform/FontLibrary.h"

#include <SDL.h>

#include <cstdio>

namespace pokorina {

namespace {

ErrorBox::Capture& CaptureFunction() {
    static ErrorBox::Capture capture;
    return capture;
}

const Form*& GameWindow() {
    static const Form* gameWindow = nullptr;
    return gameWindow;
}

// the code point of the last UTF-8 character of a non-empty text
char32_t LastCharacter(const std::string& text) {
    std::size_t start = text.size() - 1;
    while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0u) == 0x80u) {
        --start;
    }
    const auto lead = static_cast<unsigned char>(text[start]);
    const int length = lead < 0x80u ? 1 : lead < 0xE0u ? 2 : lead < 0xF0u ? 3 : 4;
    char32_t code = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t i = start + 1; i < text.size(); ++i) {
        code = (code << 6u) | (static_cast<unsigned char>(text[i]) & 0x3Fu);
    }
    return code;
}

} // namespace

std::string ErrorBoxText(const std::string& message) {
    if (!message.empty() && LastCharacter(message) > U'.') {
        return message + ".";
    }
    return message;
}

void ErrorBox::Show(const std::string& caption, const std::string& message) {
    const std::string text = ErrorBoxText(message);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    if (CaptureFunction()) {
        CaptureFunction()(text);
        return;
    }
    try {
        FontLibrary fonts;
        RunErrorBoxWindow(caption, message, fonts, GameWindow());
        return;
    } catch (...) {
        // Without the game's face (or a window for the box) SDL's own box still tells the
        // player, as well as it can.
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
}

void ErrorBox::CaptureWith(Capture capture) {
    CaptureFunction() = std::move(capture);
}

void ErrorBox::BelongTo(const Form* gameWindow) {
    GameWindow() = gameWindow;
}

} // namespace pokorina
