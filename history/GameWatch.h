// Reads off the game record, tick by tick, what the player sees of a game, and hands the whole
// game over in the tick its payout ends. Only visible facts are read: the stop symbols, the
// win, the reach, and the motion of the reels (a standing reel nudged up by a pixel or two
// before it starts, reel 3 crawling at one pixel a tick).
#pragma once

#include "game/GameRecord.h"
#include "history/HistoryEntry.h"

#include <cstdint>
#include <optional>

namespace pokorina {

class GameWatch {
  public:
    // Call after the payout step of every gsPlay tick. Returns the game when this tick's
    // payout step ended it (GameState is then gsPrepare), else nothing.
    std::optional<PlayedGame> AfterPlayTick(const GameRecord& record);

  private:
    std::int32_t nudge2_ = 0;
    std::int32_t nudge3_ = 0;
    bool crawl_ = false;
};

// how far a standing reel stands above a resting place (every resting and starting Position
// is 30 + 40n): the pixels the spin start nudged it up by
std::int32_t NudgePixels(std::int32_t position);

} // namespace pokorina
