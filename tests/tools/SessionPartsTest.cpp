// simulate --jobs: the parts' seeds and games, the merged totals, and runs that repeat exactly.
#include "tools/simulation/SessionParts.h"
#include "tools/simulation/SimCommands.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace pokorina::simulation {
namespace {

// The expected values are literals, so any change to how a part's seed is derived fails here. Such
// a change would make a known seed and part count replay different games.
TEST(SessionParts, SeedsFollowTheDocumentedRule) {
    EXPECT_EQ(PartSeed(12345, 1), 12345u) << "part 1 plays the seed itself";
    // SplitMix64's first outputs from the states 0 and 1
    EXPECT_EQ(PartSeed(0, 2), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(PartSeed(0, 3), 0x6E789E6AA1B965F4ULL);
    // Adding anything to a seed with all 64 bits set overflows. Unsigned arithmetic wraps modulo
    // 2^64, so the largest seed is as valid as the others.
    EXPECT_EQ(PartSeed(0xFFFFFFFFFFFFFFFFULL, 2), 0xE4D971771B652C20ULL) << "the sum wraps";
}

// Ten games in 3 parts give 3 each with 1 left over, which part 1 takes: 4, 3, 3. With fewer games
// than parts the last parts get 0, and their shares must still add up to the total.
TEST(SessionParts, GamesShareOutWithTheFirstPartsTakingTheRest) {
    struct Share {
        std::int64_t games;
        std::int32_t parts;
        // Needs one entry for each part: part n is looked up at index n - 1, and the loop below
        // runs to parts.
        std::vector<std::int64_t> each;
    };
    const Share shares[] = {
        {10, 3, {4, 3, 3}}, {2, 4, {1, 1, 0, 0}}, {0, 2, {0, 0}}, {9, 1, {9}}, {8, 2, {4, 4}},
    };
    for (const Share& share : shares) {
        for (std::int32_t part = 1; part <= share.parts; ++part) {
            EXPECT_EQ(PartGames(share.games, share.parts, part),
                      share.each[static_cast<std::size_t>(part - 1)])
                << share.games << " games in " << share.parts << " parts, part " << part;
        }
    }
}

// The same games played one part after another on this thread, tallied and merged, with the
// number of parts whose player ran out of coins.
struct OneByOne {
    SessionTally totals;
    std::int32_t outOfCoins = 0;
};

// The reference that PlayParts is held against. Seeds and shares come from PartSeed and PartGames,
// which the two tests above pin to literal values.
OneByOne PartsOneByOne(const SessionStart& start, std::int64_t games, std::int32_t parts) {
    OneByOne result{SessionTally(start.Bet, start.Coins)};
    for (std::int32_t part = 1; part <= parts; ++part) {
        // Only the seed differs between parts. Each one begins with the full start coins, Setting
        // and Mode instead of carrying on where the part before it ended.
        SessionStart partStart = start;
        partStart.Seed = PartSeed(start.Seed, part);
        SimulatedSession session(partStart);
        SessionTally tally(start.Bet, start.Coins);
        for (std::int64_t game = 0; game < PartGames(games, parts, part); ++game) {
            const std::optional<GameEnd> end = session.PlayNextGame();
            // No game comes back once the player has stopped, so the part ends short of its share.
            // Dereferencing the empty optional below would be undefined.
            if (!end) {
                break;
            }
            tally.Add(*end);
        }
        result.totals.Merge(tally);
        result.outOfCoins += session.Stop() == PlayerStop::OutOfCoins ? 1 : 0;
    }
    return result;
}

TEST(SessionParts, TotalsAreThoseOfThePartsPlayedOneByOne) {
    struct Run {
        SessionStart start;
        std::int32_t parts;
    };
    // the last: 60 coins at 3 a game, where some parts' players run out of coins and some not
    const Run runs[] = {{{77, 4, 5, 1000, 3}, 1}, {{77, 4, 5, 1000, 3}, 3}, {{3, 4, 5, 60, 3}, 4}};
    // In the last run each of the 4 parts is given 75 games, but 60 coins cover only 20 bets of 3,
    // so a part that wins too little stops early.
    for (const Run& run : runs) {
        const PartsResult result = PlayParts(run.start, 300, run.parts, nullptr);
        const OneByOne expected = PartsOneByOne(run.start, 300, run.parts);
        EXPECT_EQ(result.Totals.Games(), expected.totals.Games()) << run.parts;
        EXPECT_EQ(result.Totals.CoinsWon(), expected.totals.CoinsWon()) << run.parts;
        EXPECT_EQ(result.Totals.Hits(), expected.totals.Hits()) << run.parts;
        EXPECT_EQ(result.Totals.LowestCoins(), expected.totals.LowestCoins()) << run.parts;
        EXPECT_EQ(result.Totals.HighestCoins(), expected.totals.HighestCoins()) << run.parts;
        EXPECT_EQ(result.Totals.GamesByMode(), expected.totals.GamesByMode()) << run.parts;
        EXPECT_EQ(result.OutOfCoins, expected.outOfCoins) << run.parts;
    }
    // Each part plays 100 games, which cost at most 300 of its 1000 coins. No part can run dry, so
    // the merged count must be the full 300.
    EXPECT_EQ(PlayParts({77, 4, 5, 1000, 3}, 300, 3, nullptr).Totals.Games(), 300);
}

// Start's fields are seed, Setting, Mode, coins and bet. Status 0 and an empty Err are checked on
// every call, so parts that run out of coins may show up only in the summary.
std::string Simulate(std::uint64_t seed, std::int32_t jobs, std::int32_t coins) {
    SimCommandLine line;
    line.Command = SimCommand::Simulate;
    line.Start = SessionStart{seed, 4, 5, coins, 3};
    line.SeedGiven = true;
    line.Games = 300;
    line.Jobs = jobs;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunSimulate(line, {out, err, nullptr}), 0);
    EXPECT_EQ(err.str(), "");
    return out.str();
}

TEST(SessionParts, ARunInPartsRepeatsExactlyAndSaysHowItWasSplit) {
    const std::string first = Simulate(99, 4, 1000);
    EXPECT_EQ(Simulate(99, 4, 1000), first);
    // Guards the equality above against a summary that would be the same whatever the seed.
    EXPECT_NE(Simulate(100, 4, 1000), first);
    EXPECT_NE(first.find("seed                 99, in 4 parts"), std::string::npos) << first;
    EXPECT_NE(first.find("games                300\n"), std::string::npos) << first;
    EXPECT_NE(first.find("start 1000 in each part"), std::string::npos) << first;
}

TEST(SessionParts, TheSummarySaysInHowManyPartsThePlayerRanOutOfCoins) {
    const OneByOne expected = PartsOneByOne({3, 4, 5, 60, 3}, 300, 4);
    // The count has to lie strictly between 0 and 4. Otherwise the summary could pass by reporting
    // none or all of the parts.
    ASSERT_GT(expected.outOfCoins, 0);
    ASSERT_LT(expected.outOfCoins, 4);
    const std::string summary = Simulate(3, 4, 60);
    EXPECT_NE(summary.find("(the player ran out of coins in " +
                           std::to_string(expected.outOfCoins) + " parts)"),
              std::string::npos)
        << summary;
}

} // namespace
} // namespace pokorina::simulation
