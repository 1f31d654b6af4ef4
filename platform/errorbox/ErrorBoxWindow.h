// The error box on the screen: a small window of its own over the game's window, with its own
// event loop, so nothing of the game runs until the player closes it.
#pragma once

#include <string>

namespace pokorina {

class FontLibrary;
class Form;

// Shows the box for an error message (the full stop is added) under a caption and returns
// once the player closes it: Return, Space or Esc (pressed and released in the box), a click
// on OK, or the box's close button. The box is centred over the game's window when that has the
// keyboard focus, else over the screen, and hands the focus back when it closes. While it is up
// the game's window takes no keys or clicks; its other events wait in the queue until the box
// has closed. A request to quit (or the game's close button) closes the box too and stays in
// the queue for the game; so does a quit signal (QuitSignals), which the game's loop then sees.
// Throws PlatformError when the window cannot be made or would not be seen (SDL's dummy and
// offscreen drivers). The box is drawn at the game window's whole-pixel scale, each pixel of the
// box a block of scale x scale, as far as the screen holds it; without a game window at 1.
void RunErrorBoxWindow(const std::string& caption, const std::string& message, FontLibrary& fonts,
                       const Form* gameWindow);

} // namespace pokorina
