// In the browser the gamepads start once the first frame is shown, and the page watches them
// from then on too (controls.js: a pad in use hides the touch controls).
#include "platform/input/GamepadStart.h"

#include <emscripten.h>

namespace pokorina {

namespace {

// JavaScript, left as written.
// clang-format off
EM_JS(void, TellPageGamepadsStarted, (), {
    if (Module["gamepadsStarted"]) {
        Module["gamepadsStarted"]();
    }
});
// clang-format on

} // namespace

bool GamepadsWaitForFirstFrame() {
    return true;
}

void NoteGamepadsStarted() {
    TellPageGamepadsStarted();
}

} // namespace pokorina
