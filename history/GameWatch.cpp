#include "history/GameWatch.h"

namespace pokorina {

namespace {

constexpr std::int32_t CellHeight = 40;
constexpr std::int32_t RestingOffset = 30;

} // namespace

std::int32_t NudgePixels(std::int32_t position) {
    const std::int64_t offset = (static_cast<std::int64_t>(position) - RestingOffset) % CellHeight;
    return static_cast<std::int32_t>(offset < 0 ? offset + CellHeight : offset);
}

std::optional<PlayedGame> GameWatch::AfterPlayTick(const GameRecord& record) {
    if (record.Phase == phIdle) {
        *this = GameWatch();
        return std::nullopt;
    }
    // Reels 2 and 3 stand, nudged or not, from the spin start until they are handed on.
    if (record.Reels[2].Motion == rmIdle) {
        nudge2_ = NudgePixels(record.Reels[2].Position);
    }
    if (record.Reels[3].Motion == rmIdle) {
        nudge3_ = NudgePixels(record.Reels[3].Position);
    }
    // At full speed reel 3 runs 13 pixels a tick; at one it crawls.
    if (record.Reels[3].Motion == rmFullSpeed && record.Reels[3].Speed == 1) {
        crawl_ = true;
    }
    if (record.GameState != gsPrepare) {
        return std::nullopt;
    }
    PlayedGame game;
    game.Bet = record.Bet;
    for (int reel = 1; reel <= ReelCount; ++reel) {
        game.Stop[static_cast<std::size_t>(reel - 1)] = record.Reels[reel].StopIndex;
    }
    game.Win = record.WinDisplay;
    game.Reach = record.Reach;
    game.Nudge2 = nudge2_;
    game.Nudge3 = nudge3_;
    game.Crawl = crawl_;
    *this = GameWatch();
    return game;
}

} // namespace pokorina
