// The history's write-ahead log is copied back into the database file and started over on the
// checkpointer's own thread, once it has grown long: the game's commits only ever append to it.
#include "history/HistoryReader.h"
#include "history/PlayHistory.h"
#include "history/SqliteConnection.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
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
        ASSERT_TRUE(WaitUntil([&] { return LogGeneration(log) != generation; }))
            << "the log was not started over within a minute";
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

// A checkpoint that cannot be written (the disk full just as the log is copied back) gives the
// history up like any other failed write: said once, and what was committed stays readable.
// The file size limit stands for the full disk, in a child process of its own.
TEST(HistoryLog, ACheckpointThatCannotBeWrittenIsReportedOnceAndLosesNoCommittedEntry) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("pokorina-history-checkpoint-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "History.db";
    const std::filesystem::path log = folder / "History.db-wal";
    // A history larger than a long log, so that a limit just above its size lets the log grow
    // long but stops the copy that makes the file grow.
    constexpr int EarlierGames = 120000;
    {
        PlayHistory earlier(file, {}, HistoryCommits::InBatches);
        for (int game = 0; game < EarlierGames; ++game) {
            earlier.AppendGame({5, {1, 2, 3}, 0, 0, 0, 0, false}, game);
        }
    }
    const std::uintmax_t fileBytes = std::filesystem::file_size(file);
    ASSERT_GT(fileBytes, LongLogBytes + 300 * (4096 + 24)) << "room for hundreds of commits";
    ASSERT_FALSE(std::filesystem::exists(log) && std::filesystem::file_size(log) > 0);

    // The child's exit status is 0 when the history said once that it gave up, at a checkpoint;
    // it tells how many entries it appended through the pipe.
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        const std::uintmax_t limitBytes = fileBytes + 2 * 4096;
        const rlimit limit{limitBytes, limitBytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<std::string> messages;
        PlayHistory history(file, [&](const std::string& message) {
            messages.push_back(message);
            std::fprintf(stderr, "%s\n", message.c_str());
        });
        int appended = 0;
        while (std::filesystem::file_size(log) < LongLogBytes) {
            history.AppendGame({5, {1, 2, 3}, 0, 0, 0, 0, false}, appended);
            if (!history.Working()) {
                std::_Exit(3); // a commit failed before the log was long
            }
            ++appended;
        }
        // Slow appends, so that a checkpoint delayed by a busy machine meets no commit at the
        // limit: the log has room for hundreds of commits more.
        for (int wait = 0; history.Working() && wait < 6000; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            history.AppendEvent(HistoryKind::Quit, 0);
            appended += history.Working() ? 1 : 0;
        }
        if (::write(pipeEnds[1], &appended, sizeof appended) != sizeof appended) {
            std::_Exit(6);
        }
        if (std::filesystem::file_size(log) + 4096 + 24 > limitBytes) {
            std::_Exit(7); // the log grew up to the limit: a commit failed, not a checkpoint
        }
        const bool once =
            messages.size() == 1 && messages[0].find(file.string()) != std::string::npos;
        std::_Exit(history.Working() ? 4 : once ? 0 : 5);
    }
    ::close(pipeEnds[1]);
    int appended = 0;
    const ssize_t told = ::read(pipeEnds[0], &appended, sizeof appended);
    ::close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "3: a commit failed first; 4: no failure within a "
                                         "minute; 5: not said once; 7: not at a checkpoint";
    ASSERT_EQ(told, static_cast<ssize_t>(sizeof appended));

    SqliteConnection check(file, SqliteConnection::Access::ReadWrite);
    EXPECT_EQ(check.QueryText("PRAGMA integrity_check"), "ok");
    const std::vector<HistoryEntry> entries = ReadHistory(file);
    EXPECT_EQ(entries.size(), static_cast<std::size_t>(EarlierGames + appended))
        << "every entry committed into the log before the failed checkpoint is kept";
    EXPECT_GT(appended, 100);
    EXPECT_EQ(entries[EarlierGames].Kind, HistoryKind::Game);
    EXPECT_EQ(entries[EarlierGames].Coins, 0);
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace pokorina
