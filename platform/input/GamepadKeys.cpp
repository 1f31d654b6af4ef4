/*
 * Turns a game-controller button into the virtual-key code that Application passes to the form's
 * key handler, so a pad press arrives as a key press without modifiers.
 */
#include "platform/input/GamepadKeys.h"

namespace pokorina {

KeyCode KeyOfGamepadButton(SDL_GameControllerButton button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return VK_SPACE;
    case SDL_CONTROLLER_BUTTON_START:
        return VK_RETURN;
    case SDL_CONTROLLER_BUTTON_BACK:
        return VK_F1;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return VK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return VK_DOWN;
    case SDL_CONTROLLER_BUTTON_Y:
        return VK_F3;
    default:
        return 0;
    }
}

} // namespace pokorina
