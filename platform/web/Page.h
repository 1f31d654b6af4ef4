// The page around the game in the browser: what its script (page.js, and the page's tests
// through it) learns from the game. Only the web build has these; a desktop has no page.
#pragma once

namespace pokorina {

// after a tick or a key: the credit, the game state and the phase
void TellPagePlay(int coins, int gameState, int phase);
// The data counter's figures as the page's tests compare them with pokorina-sim's.
struct PageCounterFigures {
    int RunGames;
    double Games;
    bool NewMachine;
    const double* Setting; // the chance of each of the 8 Settings
    const double* Mode;    // the chance of each of the 8 Modes
    int Bet;
    double ThisMachine;
    double NewMachineWorth;
    int NewMachineCost;
    // the machine's tally, once the earlier history is in
    bool MachineKnown;
    bool SinceNewMachine;
    double MachineGames;
    double TopPrizes;
    double GamesSinceTopPrize;
};
// whenever the data counter's figures change
void TellPageCounter(const PageCounterFigures& figures);
// at the game's end: the coins the coin file kept, or none when it could not be read back or
// fails its check (kept false)
void TellPageGameEnded(bool kept, int coins);

} // namespace pokorina
