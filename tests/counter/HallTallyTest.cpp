// The hall's tally: the games between top prizes, the last ten kept, and a slump that keeps its
// shape in bounded memory however long the run.
#include "counter/HallTally.h"

#include <gtest/gtest.h>

#include <deque>

namespace pokorina::counter {
namespace {

PlayedGame GameOf(std::int32_t bet, std::int32_t win) {
    PlayedGame game;
    game.Bet = bet;
    game.Win = win;
    return game;
}

TEST(HallTally, CountsTheGamesBeforeEachTopPrizeAndKeepsTheLastTenOfTheMachine) {
    HallTally tally;
    // top prizes after 3 games, then after 1, then eleven more after 2 each
    for (std::int32_t win : {0, 15, 200, 200}) {
        tally.AddGame(GameOf(5, win));
    }
    EXPECT_EQ(tally.Machine.GamesBeforeTopPrizes, (std::deque<std::int64_t>{3, 1}));
    EXPECT_EQ(tally.Machine.GamesSinceTopPrize, 0);
    for (int prize = 0; prize < 11; ++prize) {
        tally.AddGame(GameOf(1, 0));
        tally.AddGame(GameOf(1, 200));
    }
    tally.AddGame(GameOf(2, 5));
    EXPECT_EQ(tally.Machine.GamesBeforeTopPrizes, (std::deque<std::int64_t>(10, 2)));
    EXPECT_EQ(tally.Machine.TopPrizes, 13);
    EXPECT_EQ(tally.Machine.GamesSinceTopPrize, 1);
    EXPECT_EQ(tally.Run.Games, 27);
    EXPECT_EQ(tally.Run.CoinsBet, 20 + 22 + 2);
    EXPECT_EQ(tally.Run.CoinsWon, 15 + 400 + 2200 + 5);
    EXPECT_DOUBLE_EQ(RunTally().PayoutPercent(), 0.0);
    EXPECT_DOUBLE_EQ(tally.Run.PayoutPercent(), 100.0 * 2620 / 44);
    EXPECT_EQ(tally.Machine.Games, 27);
    EXPECT_FALSE(tally.Machine.SinceNewMachine);

    // a new machine starts its own count; the run's goes on
    tally.Machine.AddNewMachine();
    tally.AddGame(GameOf(3, 0));
    tally.AddGame(GameOf(3, 200));
    tally.AddGame(GameOf(3, 0));
    EXPECT_TRUE(tally.Machine.SinceNewMachine);
    EXPECT_EQ(tally.Machine.Games, 3);
    EXPECT_EQ(tally.Machine.TopPrizes, 1);
    EXPECT_EQ(tally.Machine.GamesBeforeTopPrizes, (std::deque<std::int64_t>{2}));
    EXPECT_EQ(tally.Machine.GamesSinceTopPrize, 1);
    EXPECT_EQ(tally.Run.Games, 30);
    EXPECT_EQ(tally.Run.CoinsBet, 44 + 9);
}

TEST(HallTally, ALongRunKeepsEveryOtherPointOnceTheSlumpIsFull) {
    HallTally tally;
    // losing games of one coin: after game n the slump stands at -n
    for (int game = 1; game <= 4096; ++game) {
        tally.AddGame(GameOf(1, 0));
    }
    ASSERT_EQ(tally.Run.Slump.size(), 4096u);
    EXPECT_EQ(tally.Run.Slump.front(), -1);
    EXPECT_EQ(tally.Run.Slump.back(), -4096);
    EXPECT_EQ(tally.Run.SlumpStride, 1);
    // game 4097 halves the slump to games 2, 4, ..., 4096, every second game is kept from then
    // on, and game 8194 halves it again to every fourth
    for (int game = 4097; game <= 10000; ++game) {
        tally.AddGame(GameOf(1, 0));
    }
    EXPECT_EQ(tally.Run.SlumpStride, 4);
    EXPECT_LE(tally.Run.Slump.size(), 4096u);
    EXPECT_EQ(tally.Run.Slump.front(), -4);
    EXPECT_EQ(tally.Run.Slump[1], -8);
    EXPECT_EQ(tally.Run.Slump.back(), -10000);
    EXPECT_EQ(tally.Run.Slump.size(), 2500u);
}

} // namespace
} // namespace pokorina::counter
