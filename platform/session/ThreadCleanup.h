// What the platform keeps per thread (SDL's error texts), freed at the end of a thread that SDL
// did not start itself, such as a std::thread.
#pragma once

namespace pokorina {

// free the calling thread's platform state; call it last on a thread of the game's own
void ReleaseThreadPlatformState();

} // namespace pokorina
