// A seeded session of the real game played without a screen: the form's own tick and key
// handler, driven by a player who always bets the same number of coins.
#pragma once

#include "platform/session/Session.h"
#include "shell/GameForm.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace pokorina::simulation {

// What the session starts from; the coins, Setting and Mode take the place of the coin file.
struct SessionStart {
    std::uint64_t Seed = 0;
    std::int32_t Setting = 1; // 1..8
    std::int32_t Mode = 1;    // 1..8
    std::int32_t Coins = 0;   // 0 or more; below 51 the game starts with a new machine
    std::int32_t Bet = 1;     // 1..5 coins, every game
};

// Where a session keeps its play history, as the game keeps it.
struct SessionHistory {
    std::filesystem::path File;
    // receives the one message about a history that cannot be kept
    HistoryTroubleReport Trouble;
};

// One game as it stands in the tick that ended it.
struct GameEnd {
    std::int64_t Number = 0;                 // from 1
    std::array<std::int32_t, 3> StopIndex{}; // reels 1..3 after the reel set-up, 1..7
    std::int32_t Win = 0;                    // WinDisplay
    std::int32_t Reach = 0;                  // 0, 1 or 2
    std::int32_t Setting = 0;                // after the game's Mode moves
    std::int32_t Mode = 0;                   // after the game's Mode moves
    std::int32_t Coins = 0;                  // after the payout
    std::int64_t Ticks = 0;                  // every tick since the previous game ended
    std::int32_t SettingAtSpin = 0;          // the Setting the game was played under
    std::int32_t ModeAtSpin = 0;             // the Mode its outcome was drawn in
};

// Whether the player goes on.
enum class PlayerStop {
    StillPlaying,
    OutOfCoins,  // the credit no longer covers the bet
    CreditLimit, // the credit passed the game's 32-bit limit and wrapped below 0
};

class SimulatedSession {
  public:
    // Creates the form with a drawing-free display and discarding sound, seeded, with the
    // given credit, and initialises its display; with a history, the form appends its games
    // and events to it, committing in batches. Throws std::invalid_argument for a Setting or
    // Mode outside 1..8, a Bet outside 1..5 or negative coins.
    explicit SimulatedSession(const SessionStart& start,
                              const std::optional<SessionHistory>& history = std::nullopt);
    SimulatedSession(const SimulatedSession&) = delete;
    SimulatedSession& operator=(const SimulatedSession&) = delete;

    // Ticks until the next game ends. After each tick that leaves the game betting with no
    // coin bet, the player bets: Space once per coin, then Enter when fewer than five.
    // Returns nothing, without ticking further, once the player has stopped for want of coins.
    std::optional<GameEnd> PlayNextGame();

    // the game record as the last tick and key press left it
    const GameRecord& Record() const { return form_.Record(); }
    // why the player stopped, or StillPlaying
    PlayerStop Stop() const { return stop_; }

  private:
    // After a tick that left the game betting with no coin bet: bets, or stops the player for
    // want of coins (false).
    bool PlayerActs();
    // the game that ended in the last tick, `ticks` ticks after the one before it
    GameEnd EndOfGame(std::int64_t ticks);

    Application application_;
    TForm1 form_;
    std::int32_t bet_;
    std::int64_t gamesEnded_ = 0;
    std::int64_t ticksSinceGameEnd_ = 0;
    std::int32_t settingAtSpin_ = 0;
    std::int32_t modeAtSpin_ = 0;
    PlayerStop stop_ = PlayerStop::StillPlaying;
};

} // namespace pokorina::simulation
