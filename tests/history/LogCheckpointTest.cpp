// The history's write-ahead log is copied back into the database file and started over on the
// checkpointer's own thread, once it has grown long: the game's commits only ever append to it.
#include "history/HistoryReader.h"
#include "history/PlayHistory.h"
#include "history/SqliteConnection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace pokorina {
namespace {

// A log of this many pages is long (SQLite's own threshold); a page of the log takes its 4096
// bytes and a 24-byte frame header, after the log's 32-byte header.
constexpr std::uintmax_t LongLogBytes = 32 + 1000 * (4096 + 24);

// The log header's checkpoint sequence number, which rises each time the log starts over.
std::uint32_t LogGeneration(const std::filesystem::path& log) {
    std::ifstream file(log, std::ios::binary);
    unsigned char header[16] = {};
    file.read(reinterpret_cast<char*>(header), sizeof header);
    return static_cast<std::uint32_t>(header[12]) << 24 | header[13] << 16 | header[14] << 8 |
           header[15];
}

TEST(HistoryLog, ALongLogIsCheckpointedAndStartedOverWithoutTheWriter) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("pokorina-history-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "History.db";
    const std::filesystem::path log = folder / "History.db-wal";
    {
        PlayHistory history(file, [](const std::string& message) { FAIL() << message; });
        history.AppendEvent(HistoryKind::NewMachine, 50);
        const std::uint32_t generation = LogGeneration(log);
        const std::uintmax_t fileBytes = std::filesystem::file_size(file);
        int games = 0;
        for (; std::filesystem::file_size(log) < LongLogBytes; ++games) {
            ASSERT_LT(games, 100000) << "the log never grew long";
            history.AppendGame({5, {1, 2, 3}, 0, 0, 0, 0, false}, 50000 - games);
        }
        // The writer now stands still: only the checkpointer can copy the log and start it
        // over, and it must do both.
        for (int wait = 0; LogGeneration(log) == generation; ++wait) {
            ASSERT_LT(wait, 60000) << "the log was not started over within a minute";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_GT(std::filesystem::file_size(file), fileBytes) << "nothing was copied";
        // The writer goes on in the log the checkpointer started.
        history.AppendEvent(HistoryKind::Quit, 45000);
        ASSERT_TRUE(history.Working());
        EXPECT_EQ(LogGeneration(log), generation + 1);

        const std::vector<HistoryEntry> entries = ReadHistory(file);
        ASSERT_EQ(entries.size(), static_cast<std::size_t>(games) + 2);
        EXPECT_EQ(entries.front().Kind, HistoryKind::NewMachine);
        EXPECT_EQ(entries[static_cast<std::size_t>(games)].Coins, 50000 - games + 1);
        EXPECT_EQ(entries.back().Kind, HistoryKind::Quit);
        EXPECT_EQ(entries.back().Coins, 45000);
    }
    SqliteConnection check(file, SqliteConnection::Access::ReadWrite);
    EXPECT_EQ(check.QueryText("PRAGMA integrity_check"), "ok");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace pokorina
