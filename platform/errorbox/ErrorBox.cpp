#include "platform/errorbox/ErrorBox.h"

#include "platform/errorbox/ErrorBoxWindow.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/Utf8Text.h"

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
