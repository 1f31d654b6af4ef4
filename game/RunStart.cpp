/*
 * Builds the record for the first tick, drawing from random only to place the reels.
 */
#include "game/RunStart.h"

#include "game/NewMachine.h"
#include "game/SpinStart.h"

namespace pokorina {

void StartRun(GameRecord& record, RandomSource& random, const StartingCredit& credit) {
    record.DiagnosticOverlay = 0;
    record.GameState = gsPrepare;
    PlaceReelsAtStart(record, random);
    record.Coins = credit.Coins;
    record.Setting = credit.Setting;
    record.Mode = credit.Mode;
    // A credit of 50 still goes to a new machine; 51 keeps the given Setting and Mode.
    if (StartsOnNewMachine(record.Coins)) {
        record.GameState = gsNewMachine;
    }
    UpdateLineLamps(record);
}

} // namespace pokorina
