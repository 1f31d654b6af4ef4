#include "platform/errorbox/ErrorBox.h"

#include "platform/errorbox/ErrorBoxWindow.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/Utf8Text.h"

#include <SDL.h>

#include <cstdio>

namespace pokorina {

namespace {

// where the boxes go instead of the screen, if anywhere, and the window they belong to
ErrorBox::Capture capture;
const Form* gameWindow = nullptr;

} // namespace

std::string ErrorBoxText(const std::string& message) {
    if (!message.empty() && Utf8Characters(message).back().code > U'.') {
        return message + ".";
    }
    return message;
}

void ErrorBox::Show(const std::string& caption, const std::string& message) {
    const std::string text = ErrorBoxText(message);
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    if (capture) {
        capture(text);
        return;
    }
    try {
        FontLibrary fonts;
        RunErrorBoxWindow(caption, message, fonts, gameWindow);
        return;
    } catch (...) {
        // Without the game's face (or a window for the box) SDL's own box still tells the
        // player, as well as it can.
    }
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), nullptr);
}

void ErrorBox::CaptureWith(Capture with) {
    capture = std::move(with);
}

void ErrorBox::BelongTo(const Form* window) {
    gameWindow = window;
}

} // namespace pokorina
