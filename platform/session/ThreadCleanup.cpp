/*
 * Frees the thread-local storage SDL holds for the calling thread alone.
 */
#include "platform/session/ThreadCleanup.h"

#include <SDL.h>

namespace pokorina {

void ReleaseThreadPlatformState() {
    SDL_TLSCleanup();
}

} // namespace pokorina
