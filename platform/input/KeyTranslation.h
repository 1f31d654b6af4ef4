// For the platform's own code only: SDL's key events as the game's key codes.
#pragma once

#include "platform/input/Keys.h"

#include <SDL.h>

namespace pokorina {

// the virtual-key code of an SDL key-down event, 0 for a key the game has no code for
KeyCode VirtualKeyOf(const SDL_Event& keyDown);
// the modifier state of an SDL key-down event
ShiftState ShiftStateOf(const SDL_Event& keyDown);

} // namespace pokorina
