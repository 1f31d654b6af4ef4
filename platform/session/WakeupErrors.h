// SDL wakes a thread that waits for events by sending an event to one of the game's windows
// over a second X connection. When that window has just been destroyed (an error box closing,
// say), the X server answers BadWindow, and Xlib's default handling of any X error ends the
// process: the game would stop with status 1 for an event nobody needed, the waiting thread
// being awake anyway.
#pragma once

namespace pokorina {

// From now on, ignore a BadWindow error of a sent event; every other X error goes on to the
// handling in place before (SDL's, then Xlib's). Call after SDL's video has started. Does
// nothing where Xlib is not loaded.
void IgnoreWakeupsOfDestroyedWindows();

} // namespace pokorina
