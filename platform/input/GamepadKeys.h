// For the platform's own code only: a gamepad's buttons as the game's keys. Quitting costs
// coins, so no button quits; that stays on the keyboard.
#pragma once

#include "platform/input/Keys.h"

#include <SDL.h>

namespace pokorina {

// the key a game-controller button sends, 0 for a button that sends none
KeyCode KeyOfGamepadButton(SDL_GameControllerButton button);

} // namespace pokorina
