// A game that keeps its play history is killed outright (SIGKILL) at random moments while it
// plays. Whatever moment the kill hits, History.db must pass SQLite's integrity check and hold
// every game that had finished before the kill, as the game reported it.
#include "history/HistoryReader.h"
#include "history/SqliteConnection.h"
#include "persistence/CoinFile.h"
#include "platform/errorbox/ErrorBox.h"
#include "shell/GameForm.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pokorina {
namespace {

constexpr int KillRounds = 60;
// Each kill waits for up to this many games to be reported, then for up to a few milliseconds
// more, so that it may hit the opening of the history, a game or the commit of its entry.
constexpr int MostGamesBeforeKill = 8;
constexpr int LatestKillMicroseconds = 3000;

// The playing process: plays games of one to five coins until killed, and after each tick that
// ended a game writes the credit after it to the pipe.
[[noreturn]] void PlayForever(const std::filesystem::path& folder, std::uint64_t seed, int pipe) {
    ErrorBox::CaptureWith([](const std::string&) {});
    Application application;
    FormOptions options;
    options.Backend = DisplayBackend::DrawingFree;
    options.Sound = SoundOutput::Discarding;
    options.CoinFile = folder / "Coin.dat";
    options.HistoryFile = folder / "History.db";
    options.Seed = seed;
    TForm1 form(application, options);
    form.Show();
    const GameRecord& record = form.Record();
    for (int bet = 1;; bet = bet % 5 + 1) {
        const bool playing = record.GameState == gsPlay;
        form.DXTimer1Timer(1);
        if (playing && record.GameState == gsPrepare &&
            ::write(pipe, &record.Coins, sizeof record.Coins) != sizeof record.Coins) {
            ::_exit(1);
        }
        if (record.GameState == gsPlay && record.Phase == phIdle && record.Bet == 0) {
            for (int coin = 0; coin < bet; ++coin) {
                KeyCode key = VK_SPACE;
                form.FormKeyDown(key, 0);
            }
            KeyCode key = VK_RETURN;
            form.FormKeyDown(key, 0);
        }
    }
}

// Reads reports until count have come or the pipe ends; false when a minute goes by first.
bool ReadReports(int pipe, std::vector<std::int32_t>& coins, std::size_t count) {
    const auto deadline = std::chrono::steady_clock::now() + WaitLimit;
    std::int32_t value = 0;
    while (coins.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        pollfd readable{pipe, POLLIN, 0};
        if (left <= 0 || ::poll(&readable, 1, static_cast<int>(left)) <= 0) {
            return false;
        }
        if (::read(pipe, &value, sizeof value) != sizeof value) {
            return true;
        }
        coins.push_back(value);
    }
    return true;
}

TEST(HistoryKill, EveryKillLeavesAWholeHistoryWithEveryFinishedGame) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("pokorina-history-kill-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    WriteCoinFile(folder / "Coin.dat", 100000, 4, 5);
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> gamesBeforeKill(0, MostGamesBeforeKill);
    std::uniform_int_distribution<int> killAfter(0, LatestKillMicroseconds);

    std::size_t entriesBefore = 0;
    int gamesReported = 0;
    int gamesKept = 0;
    for (int round = 0; round < KillRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t player = ::fork();
        ASSERT_GE(player, 0) << "fork";
        if (player == 0) {
            ::close(pipeEnds[0]);
            PlayForever(folder, static_cast<std::uint64_t>(round), pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        std::vector<std::int32_t> reported;
        const bool reportsCame =
            ReadReports(pipeEnds[0], reported, static_cast<std::size_t>(gamesBeforeKill(random)));
        std::this_thread::sleep_for(std::chrono::microseconds(killAfter(random)));
        ASSERT_EQ(::kill(player, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(player, &status, 0), player);
        ASSERT_TRUE(reportsCame) << "the player reported no game for a minute";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the player ended by itself";
        ASSERT_TRUE(ReadReports(pipeEnds[0], reported, SIZE_MAX));
        ::close(pipeEnds[0]);

        if (!std::filesystem::exists(folder / "History.db")) {
            ASSERT_TRUE(reported.empty());
            continue;
        }
        {
            SqliteConnection check(folder / "History.db", SqliteConnection::Access::ReadWrite);
            ASSERT_EQ(check.QueryText("PRAGMA integrity_check"), "ok");
        }
        const std::vector<HistoryEntry> entries = ReadHistory(folder / "History.db");
        ASSERT_GE(entries.size(), entriesBefore) << "the history lost entries";
        std::vector<std::int32_t> kept;
        for (std::size_t i = entriesBefore; i < entries.size(); ++i) {
            if (entries[i].Kind == HistoryKind::Game) {
                kept.push_back(entries[i].Coins);
            } else {
                ASSERT_EQ(entries[i].Kind, HistoryKind::RunStart);
                ASSERT_EQ(i, entriesBefore) << "a run starts with its run-start entry";
            }
        }
        // A game reported is kept; a game may be kept whose report the kill cut off.
        ASSERT_GE(kept.size(), reported.size());
        ASSERT_LE(kept.size(), reported.size() + 1);
        ASSERT_TRUE(std::equal(reported.begin(), reported.end(), kept.begin()));
        gamesReported += static_cast<int>(reported.size());
        gamesKept += static_cast<int>(kept.size());
        entriesBefore = entries.size();
    }
    // The kills must have let the players finish games, or nothing was tested.
    EXPECT_GT(gamesReported, 0);
    std::printf("history kill: %d kills, %d games reported, %d kept\n", KillRounds, gamesReported,
                gamesKept);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace pokorina
