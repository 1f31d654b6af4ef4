// The game's history opens on a thread of its own, started once the game's first frame is
// shown, so that its start waits for no disk. What the game appends before and meanwhile must
// reach the file in order, with the times it happened, and without waiting for a later append;
// an opening never started is made at the end; a file that cannot be opened is still reported
// once, on the game's own thread.
#include "history/HistoryReader.h"
#include "history/PlayHistory.h"
#include "history/SqliteConnection.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace pokorina {
namespace {

class HistoryBackgroundOpening : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("pokorina-history-opening-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path File() const { return folder_ / "History.db"; }

    std::filesystem::path folder_;
};

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST_F(HistoryBackgroundOpening, EntriesAppendedWhileItOpensAreWrittenInOrderAtOnceWhenOpen) {
    // Another connection holds the file locked, so the opening waits (up to its busy timeout of
    // a second) while the entries come.
    auto blocker =
        std::make_unique<SqliteConnection>(File(), SqliteConnection::Access::ReadWriteCreate);
    blocker->Execute("BEGIN EXCLUSIVE");

    std::vector<std::string> messages;
    PlayHistory history(
        File(), [&](const std::string& message) { messages.push_back(message); },
        HistoryCommits::EveryEntry, HistoryOpening::InBackground);
    const std::int64_t before = NowMs();
    history.AppendEvent(HistoryKind::RunStart, 300);
    history.StartOpening();
    history.AppendGame({3, {1, 5, 7}, 15, 1, 1, 2, true}, 312);
    history.AppendUnfinishedSpin(5, 307);
    const std::int64_t after = NowMs();
    EXPECT_TRUE(history.Working());
    ASSERT_EQ(blocker->QueryInteger("SELECT count(*) FROM sqlite_schema"), 0)
        << "the history opened before the entries came, so none of them waited";
    blocker->Execute("COMMIT");
    blocker.reset();

    // No further append and no end: the opening thread writes what waited.
    std::vector<HistoryEntry> entries;
    ASSERT_TRUE(WaitUntil([&] {
        if (std::filesystem::file_size(File()) > 0) {
            entries = ReadHistory(File());
        }
        return entries.size() >= 3;
    })) << "the waiting entries were not written within a minute";
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Kind, HistoryKind::RunStart);
    EXPECT_EQ(entries[0].Coins, 300);
    EXPECT_EQ(entries[1].Kind, HistoryKind::Game);
    EXPECT_EQ(entries[1].Coins, 312);
    EXPECT_EQ(entries[1].Game, (PlayedGame{3, {1, 5, 7}, 15, 1, 1, 2, true}));
    EXPECT_EQ(entries[2].Kind, HistoryKind::UnfinishedSpin);
    EXPECT_EQ(entries[2].Coins, 307);
    EXPECT_EQ(entries[2].Game, (PlayedGame{5, {}, 0, 0, 0, 0, false}));
    for (const HistoryEntry& entry : entries) {
        EXPECT_GE(entry.TimeMs, before) << "an entry keeps the time it was appended";
        EXPECT_LE(entry.TimeMs, after) << "an entry keeps the time it was appended";
    }

    // Once open, appends are written as they come.
    history.AppendEvent(HistoryKind::Quit, 304);
    entries = ReadHistory(File());
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[3].Kind, HistoryKind::Quit);
    EXPECT_TRUE(messages.empty());
}

// A run that ends before its first frame never starts the opening: the entries are written
// at the end all the same, and nothing touches the file before.
TEST_F(HistoryBackgroundOpening, AnOpeningNeverStartedIsMadeAtTheEnd) {
    std::vector<std::string> messages;
    {
        PlayHistory history(
            File(), [&](const std::string& message) { messages.push_back(message); },
            HistoryCommits::EveryEntry, HistoryOpening::InBackground);
        history.AppendEvent(HistoryKind::RunStart, 300);
        history.AppendUnfinishedSpin(5, 295);
        EXPECT_FALSE(std::filesystem::exists(File()));
    }
    const std::vector<HistoryEntry> entries = ReadHistory(File());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Kind, HistoryKind::RunStart);
    EXPECT_EQ(entries[1].Kind, HistoryKind::UnfinishedSpin);
    EXPECT_EQ(entries[1].Coins, 295);
    EXPECT_TRUE(messages.empty());
}

TEST_F(HistoryBackgroundOpening, AFileThatCannotBeOpenedIsReportedOnceOnTheAppendingThread) {
    const std::string notAHistory(16384, 'x');
    std::ofstream(File(), std::ios::binary) << notAHistory;
    const std::thread::id game = std::this_thread::get_id();
    for (const bool started : {true, false}) {
        std::vector<std::string> messages;
        bool reportedElsewhere = false;
        {
            PlayHistory history(
                File(),
                [&](const std::string& message) {
                    reportedElsewhere = reportedElsewhere || std::this_thread::get_id() != game;
                    messages.push_back(message);
                },
                HistoryCommits::EveryEntry, HistoryOpening::InBackground);
            history.AppendEvent(HistoryKind::RunStart, 300);
            if (started) {
                history.StartOpening();
            }
            history.AppendGame({1, {2, 2, 2}, 0, 0, 0, 0, false}, 299);
        }
        ASSERT_EQ(messages.size(), 1u) << (started ? "started" : "never started");
        EXPECT_NE(messages[0].find(File().string()), std::string::npos) << messages[0];
        EXPECT_FALSE(reportedElsewhere);
        std::ifstream file(File(), std::ios::binary);
        const std::string after{std::istreambuf_iterator<char>(file), {}};
        EXPECT_TRUE(after == notAHistory) << "a file the game cannot use is left as it was";
    }
}

} // namespace
} // namespace pokorina
