// simulate --history writes the play history the game keeps, from simulated games, and graph
// --history draws a history's coins with its top prizes marked.
#include "SimRun.h"
#include "history/HistoryReader.h"
#include "history/PlayHistory.h"
#include "tools/simulation/SimCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace pokorina::simulation {
namespace {

using SimulatedHistory = testing::SimRun;

// Each trace line is G S1S2S3 WIN REACH SETTING MODE COINS TICKS; the history holds what the
// player saw of the same games.
TEST_F(SimulatedHistory, SimulateKeepsEveryGameOfItsTraceAndAppendsLaterRuns) {
    // The trace and the history must describe the same 1500 games, so none may be cut short: the
    // stakes come to at most 1500 * 4 = 6000 coins, far below the 100000 the player starts with.
    const std::string history = (folder_ / "h.db").string();
    ASSERT_EQ(Run({"simulate", "--seed", "9", "--setting", "6", "--mode", "2", "--coins", "100000",
                   "--bet", "4", "--games", "1500", "--trace", "--history", history}),
              0)
        << err_.str();
    // The stream takes its own copy of the output, which the next Run clears.
    std::istringstream trace(out_.str());
    std::vector<HistoryEntry> entries = ReadHistory(history);
    // One RunStart entry comes before the 1500 games, so entry i belongs to trace line i and the
    // loop starts at 1. The summary line that ends the trace is left unread.
    ASSERT_EQ(entries.size(), 1501u);
    EXPECT_EQ(entries[0].Kind, HistoryKind::RunStart);
    EXPECT_EQ(entries[0].Coins, 100000);
    bool anyTell = false;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        std::int64_t number = 0;
        std::string stops;
        std::int32_t win = 0, reach = 0, setting = 0, mode = 0, coins = 0;
        std::int64_t ticks = 0;
        // The three stops are printed without gaps, as in 553, so they are read as one word and
        // compared as joined digits. Setting, Mode and ticks are read only to reach the next line.
        ASSERT_TRUE(trace >> number >> stops >> win >> reach >> setting >> mode >> coins >> ticks);
        const PlayedGame& game = entries[i].Game;
        SCOPED_TRACE("game " + std::to_string(number));
        EXPECT_EQ(entries[i].Kind, HistoryKind::Game);
        EXPECT_EQ(game.Bet, 4);
        EXPECT_EQ(std::to_string(game.Stop[0]) + std::to_string(game.Stop[1]) +
                      std::to_string(game.Stop[2]),
                  stops);
        EXPECT_EQ(game.Win, win);
        EXPECT_EQ(game.Reach, reach);
        EXPECT_EQ(entries[i].Coins, coins);
        // The trace has no column for nudges or the crawl, so they cannot be compared game by
        // game; it is enough that some game of the 1500 has one.
        anyTell = anyTell || game.Nudge2 > 0 || game.Nudge3 > 0 || game.Crawl;
    }
    EXPECT_TRUE(anyTell);

    ASSERT_EQ(
        Run({"simulate", "--seed", "10", "--coins", "40", "--games", "3", "--history", history}),
        0);
    entries = ReadHistory(history);
    // The 1501 entries of the first run stay, followed by a RunStart, a NewMachine and three
    // games: 1501 + 1 + 1 + 3 = 1506.
    ASSERT_EQ(entries.size(), 1506u) << "a later run appends";
    EXPECT_EQ(entries[1501].Kind, HistoryKind::RunStart);
    // The start is recorded with the 40 coins given, before the new machine raises them to 50.
    EXPECT_EQ(entries[1501].Coins, 40);
    EXPECT_EQ(entries[1502].Kind, HistoryKind::NewMachine) << "fewer than 51 coins";
    EXPECT_EQ(entries[1502].Coins, 50);
    EXPECT_EQ(entries[1503].Kind, HistoryKind::Game);
}

TEST_F(SimulatedHistory, AHistoryThatCannotBeKeptFailsTheRunWithOneLine) {
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the run opens it.
    std::ofstream(folder_ / "corrupt.db") << std::string(8192, 'x');
    EXPECT_EQ(Run({"simulate", "--games", "3", "--history", (folder_ / "corrupt.db").string()}), 1);
    EXPECT_EQ(out_.str(), "");
    EXPECT_EQ(err_.str(), "pokorina-sim: the play history cannot be kept in " +
                              (folder_ / "corrupt.db").string() + " (file is not a database)\n");
}

TEST_F(SimulatedHistory, GraphDrawsAHistoryAndMarksItsTopPrizes) {
    const std::filesystem::path history = folder_ / "History.db";
    {
        // The block destroys the writer before the graph command reads the file.
        PlayHistory writer(history, {});
        writer.AppendEvent(HistoryKind::RunStart, 120);
        writer.AppendGame({3, {1, 2, 3}, 0, 0, 0, 0, false}, 117);
        // Each credit follows from the one before: 117 - 3 + 200 = 314.
        writer.AppendGame({3, {7, 7, 7}, 200, 2, 0, 1, true}, 314);
        // The password sets the credit to 157 without a game, so the next game leaves 157 - 1 + 2
        // = 158.
        writer.AppendEvent(HistoryKind::Password, 157);
        writer.AppendGame({1, {4, 4, 4}, 2, 0, 0, 0, false}, 158);
        writer.AppendGame({5, {7, 7, 7}, 200, 2, 1, 2, false}, 353);
    }
    const std::string svgFile = (folder_ / "g.svg").string();
    ASSERT_EQ(Run({"graph", "--history", history.string(), "--out", svgFile}), 0) << err_.str();
    // Only games are summed: bets 3 + 3 + 1 + 5 = 12, wins 200 + 2 + 200 = 402. The three 4s are
    // no top prize.
    EXPECT_EQ(out_.str(), "games=4 bet=12 won=402 top-prizes=2\n");
    std::ifstream file(svgFile);
    const std::string svg{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(svg.find("coins over 4 games of History.db"), std::string::npos);
    EXPECT_NE(svg.find("top prize (2)"), std::string::npos);
    // Games 0..4 span x 80..776; the credit axis runs 100..400 over y 394..48.
    const std::regex mark("<circle class=\"top-prize\" cx=\"([0-9.]+)\" cy=\"([0-9.]+)\"");
    std::vector<std::pair<double, double>> marks;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), mark); it != std::sregex_iterator();
         ++it) {
        marks.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    }
    ASSERT_EQ(marks.size(), 2u);
    // Game 2 of 4 lies halfway, at x = 80 + 348 = 428, and 314 coins give y of about 147.2. The
    // tolerance allows for coordinates rounded when written as text.
    EXPECT_NEAR(marks[0].first, 80 + 696 * 2 / 4.0, 0.1);
    EXPECT_NEAR(marks[0].second, 394 - 346 * (314 - 100) / 300.0, 0.1);
    // The password entry takes no place on the x axis, so the second prize, in game 4, sits at the
    // right edge.
    EXPECT_NEAR(marks[1].first, 776, 0.1);
    EXPECT_NEAR(marks[1].second, 394 - 346 * (353 - 100) / 300.0, 0.1);

    EXPECT_EQ(Run({"graph", "--history", (folder_ / "none.db").string()}), 1);
    EXPECT_EQ(err_.str(), "pokorina-sim: cannot read the play history " +
                              (folder_ / "none.db").string() + ": no such file\n");
}

TEST_F(SimulatedHistory, GraphOfAPathThatCannotBeLookedUpSaysWhy) {
    // The first argument is the target, which need not exist yet. The two links point at each
    // other, so following either never reaches a file.
    std::filesystem::create_symlink(folder_ / "loop-b", folder_ / "loop-a");
    std::filesystem::create_symlink(folder_ / "loop-a", folder_ / "loop-b");
    const struct {
        std::string file;
        std::string why;
    } cases[] = {
        {(folder_ / "loop-a").string(), "Too many levels of symbolic links"},
        {(folder_ / std::string(300, 'n') / "History.db").string(), "File name too long"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.why);
        EXPECT_EQ(Run({"graph", "--history", bad.file, "--out", (folder_ / "g.svg").string()}), 1);
        EXPECT_EQ(err_.str(),
                  "pokorina-sim: cannot read the play history " + bad.file + ": " + bad.why + "\n");
        EXPECT_FALSE(std::filesystem::exists(folder_ / "g.svg"));
    }
}

// A history the game keeps holds the player's own games: simulate never adds to it, and it
// stays as it was.
TEST_F(SimulatedHistory, SimulateNeverAppendsToThePlayersHistory) {
    const std::filesystem::path history = folder_ / "History.db";
    {
        // No origin is passed here, unlike a history opened as Simulated, and that is what makes
        // simulate refuse the file.
        PlayHistory game(history, {});
        game.AppendEvent(HistoryKind::RunStart, 300);
        game.AppendGame({3, {1, 2, 3}, 0, 0, 0, 0, false}, 297);
    }
    EXPECT_EQ(Run({"simulate", "--seed", "4", "--games", "50", "--history", history.string()}), 1);
    EXPECT_EQ(out_.str(), "");
    EXPECT_NE(err_.str().find("player's own games"), std::string::npos) << err_.str();
    // Still the RunStart and one game: the refused run has not even added a RunStart of its own.
    EXPECT_EQ(ReadHistory(history).size(), 2u);
}

} // namespace
} // namespace pokorina::simulation
