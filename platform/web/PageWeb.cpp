// The game's words to the page's script, as values on the page's Module.
#include "platform/web/Page.h"

#include <emscripten.h>

namespace pokorina {

namespace {

// JavaScript, left as written.
// clang-format off
EM_JS(void, ShowPlay, (int coins, int gameState, int phase), {
    Module["pokorinaPlay"] = {coins: coins, gameState: gameState, phase: phase};
});

// kept is 0 when the coin file could not be read back or fails its check
EM_JS(void, TellGameEnded, (int kept, int coins), {
    if (Module["onGameEnded"]) {
        Module["onGameEnded"](kept ? coins : null);
    }
});
// clang-format on

} // namespace

void TellPagePlay(int coins, int gameState, int phase) {
    ShowPlay(coins, gameState, phase);
}

void TellPageGameEnded(bool kept, int coins) {
    TellGameEnded(kept ? 1 : 0, coins);
}

} // namespace pokorina
