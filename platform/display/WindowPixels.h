// Whether the running video driver gives a window pixels of its own, which a program writes and
// hands to the display system (SDL's window surface with its framebuffer acceleration hint at
// "0"). X11 does, on shared memory with the X server. SDL 2's Wayland driver has none: a window
// surface there is only SDL's own texture on a hidden renderer, and with the hint at "0" there
// is no surface at all, so nothing is drawn and the window is never mapped. The game's window
// then shows its picture through a renderer of its own (TexturePresenter).
#pragma once

namespace pokorina {

bool DriverGivesWindowPixels();

// the framebuffer acceleration hint that gives a window a surface on the running driver: its
// own pixels where it has them, else SDL's texture
const char* WindowSurfaceAcceleration();

} // namespace pokorina
