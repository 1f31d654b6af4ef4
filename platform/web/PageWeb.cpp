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

EM_JS(void, ShowCounter, (int runGames, double games, int newMachine, const double* setting,
                          const double* mode, int bet, double thisMachine, double newMachineWorth,
                          int newMachineCost, int machineKnown, int sinceNewMachine,
                          double machineGames, double topPrizes, double gamesSinceTopPrize), {
    const chances = (at) => Array.from(HEAPF64.subarray(at >> 3, (at >> 3) + 8));
    Module["pokorinaCounter"] = {
        runGames: runGames, games: games, newMachine: newMachine !== 0, setting: chances(setting),
        mode: chances(mode), bet: bet, thisMachine: thisMachine, newMachineWorth: newMachineWorth,
        newMachineCost: newMachineCost, machine: machineKnown ? {
            sinceNewMachine: sinceNewMachine !== 0, games: machineGames, topPrizes: topPrizes,
            gamesSinceTopPrize: gamesSinceTopPrize} : null};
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

void TellPageCounter(const PageCounterFigures& figures) {
    ShowCounter(figures.RunGames, figures.Games, figures.NewMachine ? 1 : 0, figures.Setting,
                figures.Mode, figures.Bet, figures.ThisMachine, figures.NewMachineWorth,
                figures.NewMachineCost, figures.MachineKnown ? 1 : 0,
                figures.SinceNewMachine ? 1 : 0, figures.MachineGames, figures.TopPrizes,
                figures.GamesSinceTopPrize);
}

void TellPageGameEnded(bool kept, int coins) {
    TellGameEnded(kept ? 1 : 0, coins);
}

} // namespace pokorina
