// A write-ahead log and index left beside a History.db that the player removed: a new history made
// in its place starts empty, a file that is there keeps its log, and a log that a program still
// uses is never touched.
#include "history/HistoryReader.h"
#include "history/PlayHistory.h"
#include "history/SqliteConnection.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pokorina {
namespace {

std::vector<std::string> Parts(const std::filesystem::path& file) {
    return {file.string(), file.string() + "-wal", file.string() + "-shm"};
}

std::vector<HistoryKind> Kinds(const std::vector<HistoryEntry>& entries) {
    std::vector<HistoryKind> kinds;
    for (const HistoryEntry& entry : entries) {
        kinds.push_back(entry.Kind);
    }
    return kinds;
}

// The files in the folder, by name.
std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Whether a process holds SQLite's lock on the index that says it has the log open, as seen
// from a file description of the test's own (which also sees this process's locks).
bool IndexHeld(const std::filesystem::path& index) {
    const int descriptor = ::open(index.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return false;
    }
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 128;
    probe.l_len = 1;
    const bool held = ::fcntl(descriptor, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    ::close(descriptor);
    return held;
}

// A process of the test's own, forked, with a pipe each way; what it runs ends with _exit.
class Child {
  public:
    explicit Child(const std::function<void(int toParent, int fromParent)>& run) {
        std::array<int, 2> up{};
        std::array<int, 2> down{};
        if (::pipe(up.data()) != 0 || ::pipe(down.data()) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(up[0]);
            ::close(down[1]);
            run(up[1], down[0]);
            ::_exit(0);
        }
        ::close(up[1]);
        ::close(down[0]);
        fromChild_ = up[0];
        toChild_ = down[1];
    }
    ~Child() {
        ::close(toChild_);
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        ::close(fromChild_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t Pid() const { return pid_; }
    // what the child writes up to its end, once it ends or within a minute
    std::string Read() {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + WaitLimit;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd ready{fromChild_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) != 1) {
                ADD_FAILURE() << "the child said nothing within a minute";
                return text;
            }
            char piece[256];
            const ssize_t got = ::read(fromChild_, piece, sizeof piece);
            if (got <= 0) {
                return text;
            }
            text.append(piece, static_cast<std::size_t>(got));
            if (text.ends_with('\n')) {
                return text;
            }
        }
    }
    // lets a child that waits for it go on
    void Release() {
        ::close(toChild_);
        toChild_ = -1;
    }

  private:
    pid_t pid_ = -1;
    int fromChild_ = -1;
    int toChild_ = -1;
};

void Say(int toParent, const std::string& text) {
    const std::string line = text + "\n";
    [[maybe_unused]] const ssize_t written = ::write(toParent, line.data(), line.size());
}

void WaitForParent(int fromParent) {
    char ignored = 0;
    [[maybe_unused]] const ssize_t got = ::read(fromParent, &ignored, 1);
}

class HistoryOrphanedLog : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("pokorina-history-orphaned-log-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "left");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path File() const { return folder_ / "History.db"; }
    std::filesystem::path Log() const { return folder_ / "History.db-wal"; }
    std::filesystem::path Index() const { return folder_ / "History.db-shm"; }

    // A history with a run of three games, its file, log and index as a game killed after them
    // leaves them, in left/: the games are in the log alone.
    void LeaveKilledGamesHistory() {
        PlayHistory history(File(), [](const std::string& message) { FAIL() << message; });
        history.AppendEvent(HistoryKind::RunStart, 50);
        history.AppendGame({3, {1, 5, 7}, 15, 1, 1, 2, true}, 62);
        history.AppendGame({1, {2, 2, 2}, 0, 0, 0, 0, false}, 61);
        history.AppendGame({5, {7, 3, 4}, 8, 2, 0, 1, false}, 64);
        for (const std::string& part : Parts(File())) {
            std::filesystem::copy_file(part,
                                       folder_ / "left" / std::filesystem::path(part).filename());
        }
    }
    // puts back what the killed game left: with its file or without it
    void PutBackLeft(bool withFile) {
        for (const std::string& part : Parts(File())) {
            std::filesystem::remove(part);
        }
        for (const std::string& part : Parts(File())) {
            const std::filesystem::path left =
                folder_ / "left" / std::filesystem::path(part).filename();
            if (withFile || part != File().string()) {
                std::filesystem::copy_file(left, part);
            }
        }
    }
    std::uintmax_t LeftLogBytes() const {
        return std::filesystem::file_size(folder_ / "left" / "History.db-wal");
    }

    std::filesystem::path folder_;
};

TEST_F(HistoryOrphanedLog, ANewHistoryStartsEmptyBesideALeftLogAndAFileInPlaceKeepsItsLog) {
    LeaveKilledGamesHistory();
    struct Case {
        const char* what;
        bool fileInPlace;
        // a log of a reader that read only, which holds nothing, instead of the game's
        bool emptyLog;
        std::vector<HistoryKind> kinds;
        std::vector<std::string> beside;
    };
    using K = HistoryKind;
    const std::vector<Case> cases = {
        {"the file removed, its log and index left",
         false,
         false,
         {K::RunStart},
         {"History.db", "History.db-wal-orphaned-1", "left"}},
        {"the file removed, a reader's empty log left",
         false,
         true,
         {K::RunStart},
         {"History.db", "left"}},
        {"the file and its log in place",
         true,
         false,
         {K::RunStart, K::Game, K::Game, K::Game, K::RunStart},
         {"History.db", "left"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PutBackLeft(c.fileInPlace);
        if (c.emptyLog) {
            std::filesystem::resize_file(Log(), 0);
        }
        std::vector<std::string> messages;
        {
            PlayHistory history(File(),
                                [&](const std::string& message) { messages.push_back(message); });
            history.AppendEvent(HistoryKind::RunStart, 50);
        }
        EXPECT_EQ(messages, std::vector<std::string>{});
        std::vector<HistoryEntry> entries;
        try {
            entries = ReadHistory(File());
        } catch (const HistoryError& error) {
            ADD_FAILURE() << "the history cannot be read: " << error.what();
        }
        EXPECT_EQ(Kinds(entries), c.kinds);
        EXPECT_EQ(Names(folder_), c.beside);
        // a log that held pages is kept whole, for whoever wants the games it holds
        if (std::filesystem::exists(folder_ / "History.db-wal-orphaned-1")) {
            EXPECT_EQ(std::filesystem::file_size(folder_ / "History.db-wal-orphaned-1"),
                      LeftLogBytes());
            std::filesystem::remove(folder_ / "History.db-wal-orphaned-1");
        }
    }
}

TEST_F(HistoryOrphanedLog, ALogAReaderOfTheRemovedFileStillUsesIsLeftAloneAndTheHistoryGivenUp) {
    {
        PlayHistory history(File(), [](const std::string& message) { FAIL() << message; });
        history.AppendEvent(HistoryKind::RunStart, 50);
        history.AppendGame({3, {1, 5, 7}, 15, 1, 1, 2, true}, 62);
    }
    const auto readerHere = [&](const std::function<void()>& whileReading) {
        SqliteConnection reader(File(), SqliteConnection::Access::ReadOnly);
        reader.Execute("BEGIN");
        ASSERT_EQ(reader.QueryInteger("SELECT count(*) FROM entries"), 2);
        whileReading();
        // it still reads the removed file as it was
        EXPECT_EQ(reader.QueryInteger("SELECT count(*) FROM entries"), 2);
        reader.Execute("COMMIT");
    };
    const auto readerElsewhere = [&](const std::function<void()>& whileReading) {
        Child reader([&](int toParent, int fromParent) {
            SqliteConnection connection(File(), SqliteConnection::Access::ReadOnly);
            connection.Execute("BEGIN");
            Say(toParent, std::to_string(connection.QueryInteger("SELECT count(*) FROM entries")));
            WaitForParent(fromParent);
        });
        ASSERT_EQ(reader.Read(), "2\n");
        whileReading();
        reader.Release();
    };
    const std::vector<std::pair<const char*, std::function<void(const std::function<void()>&)>>>
        readers = {{"a reader in this process", readerHere},
                   {"a reader in another process", readerElsewhere}};
    for (const auto& [what, read] : readers) {
        SCOPED_TRACE(what);
        const std::filesystem::path kept = folder_ / "kept.db";
        std::filesystem::copy_file(File(), kept, std::filesystem::copy_options::overwrite_existing);
        read([&] {
            std::filesystem::remove(File());
            std::vector<std::string> messages;
            {
                PlayHistory history(
                    File(), [&](const std::string& message) { messages.push_back(message); });
                history.AppendEvent(HistoryKind::RunStart, 50);
                EXPECT_FALSE(history.Working());
            }
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_NE(messages[0].find("still in use by another program"), std::string::npos)
                << messages[0];
            EXPECT_FALSE(std::filesystem::exists(File()));
            EXPECT_TRUE(std::filesystem::exists(Log()));
            // the reader's locks on the index are its own still
            EXPECT_TRUE(IndexHeld(Index()));
        });
        std::filesystem::rename(kept, File());
    }
}

TEST_F(HistoryOrphanedLog, ARunMakingItsHistoryAtTheSameMomentNeverSetsAsideTheOtherRunsLog) {
    LeaveKilledGamesHistory();
    PutBackLeft(false);
    // This test is the other run: it holds the lock runs making a new history take.
    const std::filesystem::path lockFile = File().string() + "-new.lock";
    const int lock = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);

    Child starting([&](int toParent, int) {
        std::string said = "no message";
        {
            PlayHistory history(File(), [&](const std::string& message) { said = message; });
            history.AppendEvent(HistoryKind::RunStart, 7);
        }
        Say(toParent, said);
    });
    // the run has looked at the place and is making its file beside it (or is already done)
    const std::filesystem::path beside = File().string() + "-new-" + std::to_string(starting.Pid());
    int status = 0;
    ASSERT_TRUE(WaitUntil([&] {
        return std::filesystem::exists(beside) || ::waitpid(starting.Pid(), &status, WNOHANG) != 0;
    }));

    // The other run's own making, with the lock held: the left log set aside, its new file
    // linked into place and its run written, which stays in the log while it plays.
    std::filesystem::remove(Log());
    std::filesystem::remove(Index());
    const std::filesystem::path made = folder_ / "made.db";
    {
        PlayHistory empty(made, [](const std::string& message) { FAIL() << message; });
    }
    ASSERT_EQ(::link(made.c_str(), File().c_str()), 0) << "the starting run took the place";
    std::filesystem::remove(made);
    {
        PlayHistory other(File(), [](const std::string& message) { FAIL() << message; });
        other.AppendEvent(HistoryKind::RunStart, 50);
        other.AppendGame({3, {1, 5, 7}, 15, 1, 1, 2, true}, 62);
        // let go as a run does; the starting run's own copy of the descriptor goes with it
        ::unlink(lockFile.c_str());
        ::flock(lock, LOCK_UN);
        ::close(lock);
        // the starting run opens the other run's file as it is, and finds it taken
        EXPECT_NE(starting.Read().find("locked by another run"), std::string::npos);
    }
    EXPECT_EQ(Kinds(ReadHistory(File())),
              (std::vector<HistoryKind>{HistoryKind::RunStart, HistoryKind::Game}));
    EXPECT_EQ(Names(folder_), (std::vector<std::string>{"History.db", "left"}));
}

} // namespace
} // namespace pokorina
