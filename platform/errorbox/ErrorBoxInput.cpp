/*
 * Runs the box's event loop: both looks of the box are drawn once, then each event goes through
 * the input state, which answers whether to close or redraw and sets aside what the game must
 * still see. Closing by key or click takes a press and its release, so the press is remembered
 * between events. Once the loop ends, SDL's queue is emptied through the same sorting, and the
 * kept events go back to the caller in order.
 */
#include "platform/errorbox/ErrorBoxWindow.h"

#include "platform/errorbox/ErrorBoxPicture.h"

#include <SDL.h>

namespace pokorina {

namespace {

// keys, pointer and touch
bool IsInput(Uint32 type) {
    // SDL numbers its event types in blocks, so these ranges also take in kinds Handle has no case
    // for, such as text input and the wheel.
    return (type >= SDL_KEYDOWN && type <= SDL_TEXTEDITING_EXT) ||
           (type >= SDL_MOUSEMOTION && type <= SDL_MOUSEWHEEL) ||
           (type >= SDL_FINGERDOWN && type <= SDL_MULTIGESTURE);
}

bool ClosesTheBox(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE || key == SDLK_ESCAPE;
}

} // namespace

bool ErrorBoxInput::OnButton(int x, int y) const {
    // The mouse reports enlarged pixels, the button is in picture pixels: at factor 2, x 151
    // becomes 75. The right and bottom edges lie outside the button.
    x /= factor_;
    y /= factor_;
    return x >= button_.x && x < button_.x + button_.width && y >= button_.y &&
           y < button_.y + button_.height;
}

bool ErrorBoxInput::ButtonLooksPressed() const {
    return (buttonHeld_ && pointerOnButton_) || keyHeld_ == SDLK_SPACE;
}

ErrorBoxStep ErrorBoxInput::Handle(const SDL_Event& event, std::vector<SDL_Event>& forTheGame) {
    // Kept from before the event, so that the end of the method can tell whether the look changed.
    const bool lookedPressed = ButtonLooksPressed();
    // asked only of window, key and mouse events, which all begin with their type, their time
    // and their window
    const auto inTheBox = [&] { return event.window.windowID == boxId_; };
    ErrorBoxStep step;
    switch (event.type) {
    case SDL_QUIT:
        forTheGame.push_back(event);
        step.close = true;
        break;
    case SDL_WINDOWEVENT:
        if (!inTheBox()) {
            forTheGame.push_back(event);
            // The game's close event is both forwarded and closes the box, so the game can still
            // act on it afterwards.
            step.close = event.window.event == SDL_WINDOWEVENT_CLOSE;
        } else if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            step.close = true;
        } else {
            // On Wayland the frame the desktop draws around the box (its title bar showing the
            // focus) is shown only with the box's next picture, and no event says when.
            step.redraw = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                keyHeld_ = 0; // its release goes elsewhere
            }
        }
        break;
    case SDL_KEYDOWN:
        // Auto-repeats do not count as a press. A second closing key replaces the first, and then
        // only its release closes the box.
        if (inTheBox() && event.key.repeat == 0 && ClosesTheBox(event.key.keysym.sym)) {
            keyHeld_ = event.key.keysym.sym;
        }
        break;
    case SDL_KEYUP:
        // A release whose press was not seen in the box finds keyHeld_ at 0 or another key and
        // closes nothing.
        step.close = inTheBox() && keyHeld_ != 0 && event.key.keysym.sym == keyHeld_;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (inTheBox() && event.button.button == SDL_BUTTON_LEFT &&
            OnButton(event.button.x, event.button.y)) {
            buttonHeld_ = true;
            pointerOnButton_ = true;
        }
        break;
    case SDL_MOUSEMOTION:
        pointerOnButton_ = inTheBox() && OnButton(event.motion.x, event.motion.y);
        break;
    case SDL_MOUSEBUTTONUP:
        // The hold ends wherever the button comes up; released off OK, the click is dropped and
        // the box stays.
        if (event.button.button == SDL_BUTTON_LEFT && buttonHeld_) {
            buttonHeld_ = false;
            step.close = inTheBox() && OnButton(event.button.x, event.button.y);
        }
        break;
    default:
        if (!IsInput(event.type)) {
            forTheGame.push_back(event);
        }
        break;
    }
    // A closing box is not drawn again.
    step.redraw = !step.close && (step.redraw || ButtonLooksPressed() != lookedPressed);
    return step;
}

void ErrorBoxInput::KeepForTheGame(const SDL_Event& event,
                                   std::vector<SDL_Event>& forTheGame) const {
    if (!IsInput(event.type) &&
        !(event.type == SDL_WINDOWEVENT && event.window.windowID == boxId_)) {
        forTheGame.push_back(event);
    }
}

std::vector<SDL_Event> RunErrorBoxLoop(const ErrorBoxLayout& layout, FontLibrary& fonts,
                                       ErrorBoxInput& input,
                                       const std::function<bool(SDL_Event& event)>& nextEvent,
                                       const std::function<void(const Surface& picture)>& show) {
    const Surface raised = DrawErrorBox(layout, fonts, ButtonLook::Raised);
    const Surface pressed = DrawErrorBox(layout, fonts, ButtonLook::Pressed);
    std::vector<SDL_Event> forTheGame;
    show(raised);
    SDL_Event event;
    while (nextEvent(event)) {
        const ErrorBoxStep step = input.Handle(event, forTheGame);
        if (step.close) {
            break;
        }
        if (step.redraw) {
            show(input.ButtonLooksPressed() ? pressed : raised);
        }
    }
    // Input left in the queue would otherwise reach the game as if meant for it.
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        input.KeepForTheGame(event, forTheGame);
    }
    return forTheGame;
}

} // namespace pokorina
