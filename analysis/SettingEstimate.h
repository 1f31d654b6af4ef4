// The player's estimate of the hidden Setting and Mode: the session since the last new
// machine, folded game by game into the exact filter.
#pragma once

#include "analysis/GameLikelihood.h"
#include "analysis/ObservedGame.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace pokorina::analysis {

// What the play history tells of the machine, oldest first.
struct PlayEvent {
    enum class Kind {
        NewMachine,     // a new Setting and Mode, unknown to the player
        Game,           // a finished game
        UnfinishedSpin, // the reels were started and the game not seen to its end (Game.Bet)
    };
    Kind What = Kind::Game;
    ObservedGame Game;
};

using Chances = std::array<double, SettingCount>;

struct SettingEstimate {
    std::int64_t Games = 0;                // finished games in the session
    bool NewMachine = false;               // whether the session began with a new machine
    Chances Setting{};                     // index Setting - 1
    Chances Mode{};                        // the Mode of the next game, index Mode - 1
    std::vector<Chances> SettingAfterGame; // the Setting's chances after each game
    std::vector<Chances> ModeAfterGame;    // the next game's Mode's chances after each game
};

// The session is what follows the last new machine; its first state is the new machine's own
// draw, or, without a new machine in the history, the long-run share of each state for the
// bet of the session's first game (bet 1 when it has none). Throws std::domain_error when the
// games cannot come from the machine (a history that was changed, or of another game).
SettingEstimate EstimateSetting(std::span<const PlayEvent> events, GameLikelihood& likelihood);

// the chance of each state the session's first game starts in: the new machine's own draw, or
// without a new machine the long-run share of each state for the bet of the session's first
// game or unfinished spin
StateVector SessionStart(bool newMachine, std::int32_t firstBet, GameLikelihood& likelihood);

// chances worked out in extended precision, as the estimate gives them
Chances ToChances(const std::array<long double, SettingCount>& chances);

// the most likely entry (the first of equals), 1-based
std::int32_t MostLikely(const Chances& chances);

} // namespace pokorina::analysis
