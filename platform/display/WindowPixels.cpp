/*
 * Tells Wayland from the other video drivers by SDL's driver name; no driver running (null) counts
 * as having pixels.
 */
#include "platform/display/WindowPixels.h"

#include <SDL.h>

#include <cstring>

namespace pokorina {

bool DriverGivesWindowPixels() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver == nullptr || std::strcmp(driver, "wayland") != 0;
}

const char* WindowSurfaceAcceleration() {
    return DriverGivesWindowPixels() ? "0" : "1";
}

} // namespace pokorina
