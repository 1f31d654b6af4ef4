#include "platform/input/GamepadStart.h"

namespace pokorina {

bool GamepadsWaitForFirstFrame() {
    return false;
}

// A desktop game has no page around it.
void NoteGamepadsStarted() {}

} // namespace pokorina
