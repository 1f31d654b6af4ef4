// For the platform's own code: the window's title as X clients that read WM_NAME show it.
#pragma once

#include <string>

struct SDL_Window;

namespace pokorina {

// SDL writes a window's WM_NAME as the title's bytes in the locale's encoding labelled as
// Latin-1, which window managers, pagers and xprop that read WM_NAME show as mojibake for a
// Japanese title, in a UTF-8 locale as in any other (_NET_WM_NAME, in UTF-8, is right). This
// writes WM_NAME again as compound text, which every X client reads in its own locale. Nothing
// happens on other display systems, or when Xlib cannot encode the title.
void WriteLegacyWindowName(SDL_Window* window, const std::string& title);

} // namespace pokorina
