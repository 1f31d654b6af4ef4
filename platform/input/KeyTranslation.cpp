/*
 * Translates the key and modifiers of an SDL key event for the form's key handler; a key without a
 * code gives 0, which PressKey drops.
 */
#include "platform/input/KeyTranslation.h"

#include <SDL.h>

namespace pokorina {

KeyCode VirtualKeyOf(const SDL_Event& keyDown) {
    const SDL_Keycode key = keyDown.key.keysym.sym;
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return VK_RETURN;
    case SDLK_ESCAPE:
        return VK_ESCAPE;
    case SDLK_SPACE:
        return VK_SPACE;
    case SDLK_LEFT:
        return VK_LEFT;
    case SDLK_UP:
        return VK_UP;
    case SDLK_RIGHT:
        return VK_RIGHT;
    case SDLK_DOWN:
        return VK_DOWN;
    default:
        break;
    }
    // SDL numbers F1 to F12 in a row, so F3 gives 112 + 2 = 114, VK_F3.
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<KeyCode>(VK_F1 + (key - SDLK_F1));
    }
    // SDL's letter keys are lower-case characters: c gives 'A' + 2, 'C'.
    if (key >= SDLK_a && key <= SDLK_z) {
        return static_cast<KeyCode>('A' + (key - SDLK_a));
    }
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(key);
    }
    return 0;
}

ShiftState ShiftStateOf(const SDL_Event& keyDown) {
    const Uint16 held = keyDown.key.keysym.mod;
    ShiftState state = 0;
    // KMOD_SHIFT holds the left and right bits, so either key counts.
    if ((held & KMOD_SHIFT) != 0) {
        state |= ssShift;
    }
    if ((held & KMOD_ALT) != 0) {
        state |= ssAlt;
    }
    if ((held & KMOD_CTRL) != 0) {
        state |= ssCtrl;
    }
    return state;
}

} // namespace pokorina
