// The figures of a session: the tally of its games, the trace and summary lines and the
// summary table.
#include "tools/simulation/SessionTally.h"

#include <gtest/gtest.h>

#include <sstream>

namespace pokorina::simulation {
namespace {

// Setting and Mode after the game are fixed at 8 and 1, while the states at the spin vary. A tally
// that counted the wrong pair would put every game under Setting 8 and Mode 1.
GameEnd Game(std::int64_t number, std::int32_t win, std::int32_t coins, std::int32_t mode,
             std::int32_t setting) {
    GameEnd game;
    game.Number = number;
    game.StopIndex = {7, 1, 4};
    game.Win = win;
    game.Reach = 2;
    game.Setting = 8;
    game.Mode = 1;
    game.Coins = coins;
    game.Ticks = 163;
    game.ModeAtSpin = mode;
    game.SettingAtSpin = setting;
    return game;
}

TEST(SessionTally, CountsWinsTopPrizesSwingsAndTheStatesGamesStartIn) {
    SessionTally tally(2, 100);
    // The first three credits follow from the bet of 2: 100 - 2 = 98, 98 - 2 + 200 = 296, 296 - 2
    // + 5 = 299. The last is simply set to 40, so that the lowest credit is also the end.
    const GameEnd games[] = {Game(1, 0, 98, 5, 3), Game(2, 200, 296, 2, 3), Game(3, 5, 299, 1, 3),
                             Game(4, 0, 40, 1, 6)};
    for (const GameEnd& game : games) {
        tally.Add(game);
    }
    EXPECT_EQ(tally.Games(), 4);
    EXPECT_EQ(tally.CoinsBet(), 8);
    EXPECT_EQ(tally.CoinsWon(), 205);
    EXPECT_DOUBLE_EQ(tally.PayoutRate(), 205.0 / 8);
    // Only the win of 200 is a top prize; the win of 5 counts as a hit alone.
    EXPECT_EQ(tally.TopPrizes(), 1);
    EXPECT_EQ(tally.Hits(), 2);
    EXPECT_EQ(tally.EndCoins(), 40);
    EXPECT_EQ(tally.LowestCoins(), 40);
    EXPECT_EQ(tally.HighestCoins(), 299);
    // Index 0 is Mode 1. The games started in Modes 5, 2, 1 and 1, hence 2 at index 0 and 1 at
    // indexes 1 and 4.
    EXPECT_EQ(tally.GamesByMode(), (std::array<std::int64_t, 8>{2, 1, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(tally.GamesBySetting(), (std::array<std::int64_t, 8>{0, 0, 3, 0, 0, 1, 0, 0}));

    // The trace shows the state after the game, 8 1, not the 3 2 it was spun in. The stops 7, 1, 4
    // are written without spaces.
    EXPECT_EQ(TraceLine(games[1]), "2 714 200 2 8 1 296 163");
    EXPECT_EQ(SummaryLine(tally), "games=4 bet=2 won=205 rtp=25.625000");

    std::ostringstream table;
    WriteSummaryTable(table, tally, 77, PlayerStop::OutOfCoins);
    for (const char* row :
         {"seed                 77\n", "games                4 (the player ran out of coins)\n",
          "payout rate          25.625000\n", "top prizes           1 (one in 4.0 games)\n",
          "hit rate             50.00% of games win\n",
          "coins                start 100, end 40, lowest 40, highest 299\n",
          "games by Mode        1:50.00% 2:25.00% 3:0.00%"}) {
        EXPECT_NE(table.str().find(row), std::string::npos) << row << "\nin\n" << table.str();
    }
}

// With no games there is nothing to divide by, so the rate is 0. The summary's bet is the stake
// per game, 5, and not the coins bet, which would be 0.
TEST(SessionTally, ASessionWithoutGamesHasRateZero) {
    const SessionTally tally(5, 3);
    EXPECT_EQ(SummaryLine(tally), "games=0 bet=5 won=0 rtp=0.000000");
    std::ostringstream table;
    WriteSummaryTable(table, tally, 1, PlayerStop::StillPlaying);
    EXPECT_NE(table.str().find("games                0\n"), std::string::npos) << table.str();
    // Without a top prize the "one in" figure would divide by zero, so the row has to leave it
    // out.
    EXPECT_EQ(table.str().find("top prizes           0 (one in"), std::string::npos);
}

} // namespace
} // namespace pokorina::simulation
