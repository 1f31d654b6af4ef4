// The data counter goes on from the history the earlier runs left: the machine's tally counts
// its whole life and the estimate takes in every earlier game, new machine and unfinished spin;
// a history that cannot be read leaves the counter to the run alone.
#include "counter/DataCounter.h"

#include "analysis/SettingEstimate.h"
#include "counter/ObservedPlay.h"
#include "history/SqliteConnection.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace pokorina::counter {
namespace {

// a losing game without a reach, and a top prize, at three coins
const PlayedGame Lost{3, {1, 2, 3}, 0, 0, 0, 0, false};
const PlayedGame TopPrize{3, {5, 5, 5}, 200, 2, 0, 0, false};
// stops that pay 200, written down as paying nothing
const PlayedGame Altered{3, {5, 5, 5}, 0, 2, 0, 0, false};

HistoryEntry Entry(HistoryKind kind, const PlayedGame& game = {}) {
    return {0, 0, kind, 100, kind == HistoryKind::Game ? game : PlayedGame{}};
}
HistoryEntry Game(const PlayedGame& game) {
    return Entry(HistoryKind::Game, game);
}
HistoryEntry UnfinishedSpin(std::int32_t bet) {
    HistoryEntry entry = Entry(HistoryKind::UnfinishedSpin);
    entry.Game.Bet = bet;
    return entry;
}

struct EarlierCase {
    const char* name;
    std::vector<HistoryEntry> entries;
    bool failsAfterEntries; // the reading fails once the entries are handed over
    // the machine's tally once the run's one game, a loss, is in
    bool sinceNewMachine;
    std::int64_t machineGames;
    std::int64_t topPrizes;
    std::deque<std::int64_t> gamesBeforeTopPrizes;
    std::int64_t gamesSinceTopPrize;
    // the entries the estimate must have taken in before the run's game
    std::vector<HistoryEntry> counted;
};

TEST(DataCounterEarlierHistory, GoesOnFromWhatTheHistoryHolds) {
    const HistoryEntry runStart = Entry(HistoryKind::RunStart);
    const HistoryEntry newMachine = Entry(HistoryKind::NewMachine);
    const std::vector<EarlierCase> cases = {
        {"a new machine in it",
         {runStart, Game(Lost), Game(TopPrize), Game(Lost), newMachine, Game(Lost), Game(Lost),
          Game(TopPrize), Game(Lost)},
         false,
         true,
         5,
         1,
         {3},
         2,
         {newMachine, Game(Lost), Game(Lost), Game(TopPrize), Game(Lost)}},
        {"a run that ended mid-spin",
         {runStart, Game(Lost), Game(TopPrize), Game(Lost), UnfinishedSpin(5), runStart},
         false,
         false,
         4,
         1,
         {2},
         2,
         {Game(Lost), Game(TopPrize), Game(Lost), UnfinishedSpin(5)}},
        {"an unreadable history",
         {runStart, Game(Lost), Game(TopPrize)},
         true,
         false,
         1,
         0,
         {},
         1,
         {}},
        {"a game this machine cannot show",
         {runStart, Game(Lost), Game(Altered)},
         false,
         false,
         1,
         0,
         {},
         1,
         {}},
        {"no history", {}, false, false, 1, 0, {}, 1, {}},
    };
    analysis::GameLikelihood likelihood;
    for (const EarlierCase& test : cases) {
        SCOPED_TRACE(test.name);
        EarlierHistory earlier;
        if (!test.entries.empty()) {
            earlier = [&test, handed = std::size_t{0}](std::size_t most,
                                                       const EarlierEntryVisitor& visit) mutable {
                for (; most > 0 && handed < test.entries.size(); --most, ++handed) {
                    visit(test.entries[handed]);
                }
                if (handed < test.entries.size()) {
                    return true;
                }
                if (test.failsAfterEntries) {
                    throw HistoryError("entry 4: its bet is 9, not in 1..5");
                }
                return false;
            };
        }
        DataCounter counter(100, earlier);
        counter.WaitUntilReady();
        EXPECT_TRUE(counter.MachineKnown());
        EXPECT_EQ(counter.Figures().has_value(), !test.counted.empty());
        counter.AddGame(Lost, 97);
        ASSERT_TRUE(counter.Ready());

        const MachineTally& machine = counter.Tally().Machine;
        EXPECT_EQ(machine.SinceNewMachine, test.sinceNewMachine);
        EXPECT_EQ(machine.Games, test.machineGames);
        EXPECT_EQ(machine.TopPrizes, test.topPrizes);
        EXPECT_EQ(machine.GamesBeforeTopPrizes, test.gamesBeforeTopPrizes);
        EXPECT_EQ(machine.GamesSinceTopPrize, test.gamesSinceTopPrize);
        EXPECT_EQ(counter.Tally().Run.Games, 1);
        EXPECT_EQ(counter.Tally().Run.CoinsBet, 3);

        // the estimate of the whole history at once, as the analysis works it out
        std::vector<analysis::PlayEvent> events;
        for (const HistoryEntry& entry : test.counted) {
            events.push_back(*PlayEventOf(entry));
        }
        events.push_back({analysis::PlayEvent::Kind::Game, ObservedGameOf(Lost)});
        const analysis::SettingEstimate expected = analysis::EstimateSetting(events, likelihood);
        ASSERT_TRUE(counter.Figures().has_value());
        const analysis::SettingEstimate& estimate = counter.Figures()->Estimate;
        EXPECT_EQ(estimate.Games, test.machineGames);
        EXPECT_EQ(estimate.NewMachine, test.sinceNewMachine);
        EXPECT_EQ(estimate.Setting, expected.Setting);
        EXPECT_EQ(estimate.Mode, expected.Mode);
        EXPECT_EQ(counter.Figures()->Worth.Bet, 3);
    }
}

} // namespace
} // namespace pokorina::counter
