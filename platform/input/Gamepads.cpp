/*
 * Keeps the controller subsystem and the open pads for the length of Application's message loop.
 * Start runs once, from the constructor or from StartOnceShown, and Handle ignores device events
 * unless it succeeded.
 */
#include "platform/input/Gamepads.h"

#include "platform/input/GamepadStart.h"

#include <algorithm>

namespace pokorina {

Gamepads::Gamepads() {
    if (!GamepadsWaitForFirstFrame()) {
        Start();
    }
}

void Gamepads::StartOnceShown(bool frameShown) {
    if (frameShown && !startTried_) {
        Start();
    }
}

void Gamepads::Start() {
    // Set before the outcome is known, so a failed start is not tried again on each turn of the
    // loop.
    startTried_ = true;
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    NoteGamepadsStarted();
}

Gamepads::~Gamepads() {
    // The pads are closed while their subsystem is still up.
    for (SDL_GameController* pad : open_) {
        SDL_GameControllerClose(pad);
    }
    if (started_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

void Gamepads::Handle(const SDL_Event& event) {
    if (!started_) {
        return;
    }
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        // a pad already open (reported again) keeps its one handle
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(event.cdevice.which);
        if (SDL_GameControllerFromInstanceID(id) != nullptr) {
            return;
        }
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
            open_.push_back(pad);
        }
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Here which is already an instance id; in an added event it is a device index.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which);
        const auto found = std::find(open_.begin(), open_.end(), pad);
        if (pad != nullptr && found != open_.end()) {
            SDL_GameControllerClose(pad);
            open_.erase(found);
        }
    }
}

} // namespace pokorina
