// A process that saves the coin file over and over is killed outright (SIGKILL) at random
// moments. Whatever moment the kill hits, Coin.dat must be a whole, valid file holding one of
// the credits saved, never an older one than the file held before that process started.
#include "persistence/CoinFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pokorina {
namespace {

constexpr int KillRounds = 200;
// The kill comes this long after the start at most: long enough to span many saves.
constexpr int LatestKillMicroseconds = 5000;

// Setting and Mode follow from the credit, so that a file mixing the lines of two saves
// shows even if its check value happens to agree.
std::int32_t SettingFor(std::int32_t coins) {
    return 1 + coins % 8;
}
std::int32_t ModeFor(std::int32_t coins) {
    return 1 + coins / 8 % 8;
}

// The saving process: from the credit in the file on, save one coin more each time, until
// killed. Exits with 1 if a save fails.
[[noreturn]] void SaveForever(const std::filesystem::path& coinFile) {
    std::int32_t coins = ReadCoinFile(coinFile).values.Coins;
    try {
        for (;;) {
            ++coins;
            WriteCoinFile(coinFile, coins, SettingFor(coins), ModeFor(coins));
        }
    } catch (const InOutError& error) {
        std::fprintf(stderr, "save failed: %s\n", error.what());
    }
    ::_exit(1);
}

// Waits until a save has written more than `coins`; false if none does within a minute.
bool WaitForASaveBeyond(const std::filesystem::path& coinFile, std::int32_t coins) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < limit) {
        const CoinFileReading reading = ReadCoinFile(coinFile);
        if (!reading.error && reading.values.Coins > coins) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

class CoinFileKill : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("pokorina-kill-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(CoinFileKill, EveryKillLeavesAWholeValidFileThatNeverGoesBack) {
    const std::filesystem::path coinFile = folder_ / "Coin.dat";
    constexpr std::int32_t startCoins = 100;
    WriteCoinFile(coinFile, startCoins, SettingFor(startCoins), ModeFor(startCoins));
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> killAfter(0, LatestKillMicroseconds);

    std::int32_t lastCoins = startCoins;
    for (int round = 0; round < KillRounds; ++round) {
        const pid_t saver = ::fork();
        ASSERT_GE(saver, 0) << "fork";
        if (saver == 0) {
            SaveForever(coinFile);
        }
        // Every eighth kill waits for a finished save first, so that the savers are seen to
        // work however slowly a busy machine (or a sanitizer build) lets them save.
        if (round % 8 == 0) {
            ASSERT_TRUE(WaitForASaveBeyond(coinFile, lastCoins)) << "round " << round;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(killAfter(random)));
        ASSERT_EQ(::kill(saver, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(saver, &status, 0), saver);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself in round " << round;

        const CoinFileReading reading = ReadCoinFile(coinFile);
        ASSERT_FALSE(reading.error) << "round " << round << ": " << reading.error->what();
        const CoinFileValues& values = reading.values;
        ASSERT_TRUE(CheckPasses(values)) << "round " << round;
        ASSERT_EQ(values.Setting, SettingFor(values.Coins)) << "round " << round;
        ASSERT_EQ(values.Mode, ModeFor(values.Coins)) << "round " << round;
        ASSERT_GE(values.Coins, lastCoins) << "round " << round << ": the credit went back";
        lastCoins = values.Coins;
    }
    // The kills must have let the savers work, or nothing was tested.
    EXPECT_GT(lastCoins, startCoins);

    int leftovers = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
        leftovers += entry.path().filename() != "Coin.dat" ? 1 : 0;
    }
    std::printf("coin file kill: %d kills, %d saves survived, %d kills left a new file behind\n",
                KillRounds, lastCoins - startCoins, leftovers);
}

} // namespace
} // namespace pokorina
