// Another program that holds the history's write lock (a database browser in the middle of a
// change) never holds the game up and never costs it an entry: the entries wait in memory and
// go into the file, in order, with the first entry after the lock is gone.
#include "history/HistoryReader.h"
#include "history/PlayHistory.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace pokorina {
namespace {

class ForeignWriteLock : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("pokorina-foreign-lock-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        Release();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path File() const { return folder_ / "History.db"; }

    // the other program takes the write lock, as BEGIN IMMEDIATE does
    void Hold() {
        ASSERT_EQ(sqlite3_open(File().c_str(), &other_), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void Release() {
        if (other_ != nullptr) {
            sqlite3_exec(other_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other_);
            other_ = nullptr;
        }
    }

    std::filesystem::path folder_;
    sqlite3* other_ = nullptr;
};

TEST_F(ForeignWriteLock, EntriesWaitForTheLockAndLoseNothing) {
    std::vector<std::string> messages;
    PlayHistory history(File(), [&](const std::string& message) { messages.push_back(message); });
    history.AppendEvent(HistoryKind::RunStart, 300);
    Hold();
    history.AppendGame({3, {1, 5, 7}, 0, 0, 0, 0, false}, 297);
    history.AppendGame({3, {2, 2, 2}, 15, 1, 1, 2, true}, 309);
    EXPECT_TRUE(history.Working());
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_EQ(ReadHistory(File()).size(), 1u) << "nothing is written while the lock is held";

    Release();
    history.AppendEvent(HistoryKind::Quit, 279);
    EXPECT_TRUE(history.Working());
    EXPECT_TRUE(messages.empty()) << messages.front();
    const std::vector<HistoryEntry> entries = ReadHistory(File());
    ASSERT_EQ(entries.size(), 4u);
    const std::vector<std::int32_t> coins{entries[0].Coins, entries[1].Coins, entries[2].Coins,
                                          entries[3].Coins};
    EXPECT_EQ(coins, (std::vector<std::int32_t>{300, 297, 309, 279}));
    EXPECT_EQ(entries[2].Game, (PlayedGame{3, {2, 2, 2}, 15, 1, 1, 2, true}));
    EXPECT_EQ(entries[3].Kind, HistoryKind::Quit);
}

TEST_F(ForeignWriteLock, EntriesStillLockedOutWhenTheRunEndsAreReported) {
    std::vector<std::string> messages;
    {
        PlayHistory history(File(),
                            [&](const std::string& message) { messages.push_back(message); });
        history.AppendEvent(HistoryKind::RunStart, 300);
        Hold();
        history.AppendGame({3, {1, 5, 7}, 0, 0, 0, 0, false}, 297);
        history.AppendEvent(HistoryKind::Quit, 267);
    }
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("another program held its write lock for the last 2 entries"),
              std::string::npos)
        << messages[0];
}

} // namespace
} // namespace pokorina
