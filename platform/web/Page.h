// The page around the game in the browser: what its script (page.js, and the page's tests
// through it) learns from the game. Only the web build has these; a desktop has no page.
#pragma once

namespace pokorina {

// after a tick or a key: the credit, the game state and the phase
void TellPagePlay(int coins, int gameState, int phase);
// at the game's end: the coins the coin file kept, or none when it could not be read back or
// fails its check (kept false)
void TellPageGameEnded(bool kept, int coins);

} // namespace pokorina
