// A reader of the history (pokorina-sim estimate, graph, a test) may open History.db at the very
// moment a game makes it: the game keeps its history all the same.
#include "history/HistoryReader.h"
#include "history/PlayHistory.h"
#include "history/SqliteConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace pokorina {
namespace {

class HistoryFirstOpening : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("pokorina-history-first-opening-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path File() const { return folder_ / "History.db"; }

    std::filesystem::path folder_;
};

TEST_F(HistoryFirstOpening, AReaderInTheEmptyFileDoesNotStopTheGameMakingItsHistory) {
    // an empty file, as a reader finds one the moment it is made, read by a reader that goes on
    // reading while the game makes its history
    std::ofstream(File()).close();
    SqliteConnection reader(File(), SqliteConnection::Access::ReadWrite);
    reader.Execute("BEGIN");
    ASSERT_EQ(reader.QueryInteger("SELECT count(*) FROM sqlite_schema"), 0);

    std::vector<std::string> messages;
    {
        PlayHistory history(File(),
                            [&](const std::string& message) { messages.push_back(message); });
        history.AppendEvent(HistoryKind::RunStart, 50);
        history.AppendGame({3, {1, 5, 7}, 15, 1, 1, 2, true}, 62);
        EXPECT_TRUE(history.Working());
    }
    EXPECT_EQ(messages, std::vector<std::string>{});
    reader.Execute("COMMIT");

    const std::vector<HistoryEntry> entries = ReadHistory(File());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Kind, HistoryKind::RunStart);
    EXPECT_EQ(entries[1].Kind, HistoryKind::Game);
    EXPECT_EQ(entries[1].Coins, 62);
    // nothing is left beside it
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_),
                            std::filesystem::directory_iterator()),
              1);
}

TEST_F(HistoryFirstOpening, ReadingOverAndOverWhileTheGameMakesItLosesNoHistory) {
    // Each round a new history is made while a reader reads it as often as it can, opening and
    // closing it as pokorina-sim does; the moments of their meeting differ from round to round.
    constexpr int Rounds = 300;
    int keptRounds = 0;
    std::vector<std::string> messages;
    for (int round = 0; round < Rounds; ++round) {
        // the last round's file goes with its log: a reader that closed last, reading only,
        // leaves the log behind, and SQLite would take it for the new file's
        for (const char* part : {"", "-wal", "-shm"}) {
            std::filesystem::remove(File().string() + part);
        }
        std::atomic<bool> done{false};
        std::thread reader([&] {
            while (!done) {
                try {
                    ReadHistory(File());
                } catch (const HistoryError&) {
                    // not made yet, or held for a moment: read again
                }
            }
        });
        bool kept = false;
        {
            PlayHistory history(File(),
                                [&](const std::string& message) { messages.push_back(message); });
            history.AppendEvent(HistoryKind::RunStart, 50);
            kept = history.Working();
        }
        done = true;
        reader.join();
        if (kept && messages.empty()) {
            ++keptRounds;
        }
        if (!messages.empty()) {
            break;
        }
    }
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(keptRounds, Rounds);
    EXPECT_EQ(ReadHistory(File()).size(), 1u);
}

} // namespace
} // namespace pokorina
