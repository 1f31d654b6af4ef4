// What the play history holds: the games the player finished and the events that change what
// the player knows, as plain data. Nothing hidden (Setting, Mode, the draws) is part of it.
#pragma once

#include "game/GameRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace pokorina {

enum class HistoryKind {
    RunStart,    // the game was started; Coins as loaded from the coin file
    FreshCredit, // the menu's fresh credit of 50 coins
    NewMachine,  // a new machine: its Setting and Mode are new and unknown to the player
    Password,    // the password screen was shown, for half of the coins
    Quit,        // the player quit, giving up a tenth of the coins
    Game,        // a finished game
    // the run ended while the reels of a game ran or paid out: the spin start moved the
    // machine, and nobody saw the game to its end (Game.Bet only)
    UnfinishedSpin,
};

// What the player saw of one finished game.
struct PlayedGame {
    std::int32_t Bet = 0; // 1..5 coins, the lit lines
    // the stop index reel k came to rest at, 1..7: it shows strip cells n, n + 1, n + 2
    std::array<std::int32_t, ReelCount> Stop{};
    std::int32_t Win = 0;    // the coins the game paid
    std::int32_t Reach = 0;  // 0 none, 1 a reach, 2 a top-symbol reach (its sound)
    std::int32_t Nudge2 = 0; // pixels reel 2 moved up before it started, 0..1
    std::int32_t Nudge3 = 0; // pixels reel 3 moved up before it started, 0..2
    bool Crawl = false;      // reel 3 crawled at one pixel a tick towards its stop

    bool operator==(const PlayedGame&) const = default;
};

// One entry of the history, in the order things happened.
struct HistoryEntry {
    std::int64_t Id = 0;     // its place in the history, rising from 1
    std::int64_t TimeMs = 0; // when it happened: milliseconds since 1970-01-01 00:00 UTC
    HistoryKind Kind = HistoryKind::Game;
    std::int32_t Coins = 0; // the credit after it (for a game, after the payout)
    PlayedGame Game;        // for Kind Game; only Bet for UnfinishedSpin; all zero otherwise

    bool operator==(const HistoryEntry&) const = default;
};

// the name a kind is stored under: "run-start", "fresh-credit", "new-machine", "password",
// "quit", "game", "unfinished-spin"
std::string_view HistoryKindName(HistoryKind kind);

// the kind stored under a name, or nothing for a name no kind has
std::optional<HistoryKind> HistoryKindNamed(std::string_view name);

} // namespace pokorina
