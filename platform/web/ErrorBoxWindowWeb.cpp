// A page has one canvas and no second window to put the error box in: ErrorBox then falls back
// on SDL's message box, which in a browser is the browser's own box; it holds the page, and so
// the game, until the player closes it.
#include "platform/ErrorBoxWindow.h"

#include "platform/PlatformError.h"

namespace pokorina {

void RunErrorBoxWindow(const std::string&, const std::string&, FontLibrary&) {
    throw PlatformError("A web page has no window of its own for the error box");
}

} // namespace pokorina
