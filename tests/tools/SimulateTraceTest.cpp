// The simulate command's trace for a few short seeded sessions, against lines worked out from
// the game's rules and the random stream apart from its code: a top prize and three 4s in Mode 1, a
// start with no coins (a new machine first), a player who runs out of coins, a credit that wraps,
// and a session of no game.
#include "tools/simulation/SimCommands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

namespace pokorina::simulation {
namespace {

struct TraceCase {
    SessionStart start; // seed, Setting, Mode, coins, bet
    std::int64_t games;
    std::string_view trace;
    std::string_view err;
};

const TraceCase TraceCases[] = {
    // Mode 1 forces a top prize in game 3 (Mode 1 after it, a top-symbol reach); the three 4s
    // of game 8 in Mode 1 draw a new Mode and Setting.
    {{7, 8, 1, 500, 5},
     8,
     "1 553 5 2 4 8 500 234\n"
     "2 163 0 0 4 8 495 175\n"
     "3 567 200 2 4 1 690 447\n"
     "4 144 0 1 4 1 685 184\n"
     "5 114 25 1 4 1 705 192\n"
     "6 341 4 1 4 1 704 225\n"
     "7 474 9 1 4 1 708 224\n"
     "8 767 5 2 3 8 708 349\n"
     "games=8 bet=5 won=248 rtp=6.200000\n",
     ""},
    // No coins: the new machine tops the credit up to 50 and draws Setting 4, Mode 6.
    {{5, 2, 2, 0, 2},
     9,
     "1 134 0 0 4 6 48 245\n"
     "2 526 0 1 4 6 46 243\n"
     "3 176 0 1 4 6 44 199\n"
     "4 552 0 1 4 6 42 242\n"
     "5 527 0 1 4 6 40 249\n"
     "6 743 0 0 4 6 38 194\n"
     "7 136 0 0 4 6 36 205\n"
     "8 153 5 1 4 5 39 199\n"
     "9 664 5 2 4 5 42 232\n"
     "games=9 bet=2 won=10 rtp=0.555556\n",
     ""},
    // One coin left after game 12 does not cover a bet of five.
    {{35, 1, 8, 51, 5},
     20,
     "1 671 0 1 1 8 46 184\n"
     "2 515 0 1 1 8 41 199\n"
     "3 627 0 1 1 8 36 177\n"
     "4 515 0 1 1 8 31 166\n"
     "5 151 5 1 1 1 31 178\n"
     "6 165 0 0 1 1 26 174\n"
     "7 564 0 2 1 1 21 185\n"
     "8 533 0 0 1 1 16 161\n"
     "9 541 0 0 1 1 11 174\n"
     "10 124 0 1 1 1 6 215\n"
     "11 767 5 2 1 3 6 176\n"
     "12 563 0 2 1 3 1 254\n"
     "games=12 bet=5 won=10 rtp=0.166667\n",
     "pokorina-sim: the player ran out of coins after 12 games\n"},
    // The top prize of game 5 pays the credit past 2147483647; it wraps below 0 and no bet
    // covers it.
    {{8, 4, 1, 2147483600, 5},
     20,
     "1 716 0 0 4 1 2147483595 150\n"
     "2 562 0 2 4 1 2147483590 269\n"
     "3 336 27 1 4 1 2147483612 248\n"
     "4 336 27 1 4 1 2147483634 227\n"
     "5 765 200 2 4 1 -2147483467 376\n"
     "games=5 bet=5 won=254 rtp=10.160000\n",
     "pokorina-sim: the credit passed 2147483647 coins and wrapped after 5 games\n"},
    {{9, 6, 4, 51, 4}, 0, "games=0 bet=4 won=0 rtp=0.000000\n", ""},
};

TEST(SimulateTrace, EqualsTheLinesWorkedOutFromTheRules) {
    for (const TraceCase& run : TraceCases) {
        SimCommandLine line;
        line.Command = SimCommand::Simulate;
        line.Start = run.start;
        line.SeedGiven = true;
        line.Games = run.games;
        line.Trace = true;
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(RunSimulate(line, {out, err, nullptr}), 0);
        EXPECT_EQ(out.str(), run.trace) << "seed " << run.start.Seed;
        EXPECT_EQ(err.str(), run.err) << "seed " << run.start.Seed;
    }
}

} // namespace
} // namespace pokorina::simulation
