// A line for every tick in a file of the player's (POKORINA_TICK_TRACE): when the tick ran
// and what it left, so that a run can be watched tick by tick from outside without changing
// it: how many ticks each second of real time holds, and whether two runs tick alike.
#pragma once

#include "game/GameRecord.h"
#include "presentation/ReducedFlashing.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace pokorina {

class TickTrace {
  public:
    // Opens (truncates) the file; throws InOutError when it cannot be made.
    explicit TickTrace(const std::filesystem::path& file);
    ~TickTrace();
    TickTrace(const TickTrace&) = delete;
    TickTrace& operator=(const TickTrace&) = delete;

    // One line, written at once: the milliseconds since the trace was opened, then GameState,
    // Phase, FrameCount, Coins, Bet, WinDisplay, BonusFlash, and the celebration picture shown
    // (the panel's pattern, 1 when the dancer is shown), separated by spaces.
    void Note(const GameRecord& record, const CelebrationPicture& shown);

  private:
    std::FILE* file_;
    std::chrono::steady_clock::time_point start_;
};

} // namespace pokorina
