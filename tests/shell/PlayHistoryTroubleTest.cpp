// A history that cannot be opened or written never disturbs the game: the game plays exactly
// as it would without a history, the coin file is saved as ever, and the trouble is reported
// once. Each run happens in a child process, so that a file size limit or another user's
// rights stay with it.
#include "history/HistoryReader.h"
#include "history/PlayHistory.h"
#include "history/SqliteConnection.h"
#include "persistence/CoinFile.h"
#include "platform/errorbox/ErrorBox.h"
#include "shell/GameForm.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace pokorina {
namespace {

constexpr int GamesPerRun = 20;
// Twenty one-coin games can take at most 20 of these, so the credit stays at 280 or more however
// the draws fall and cannot run out within a run.
constexpr std::int32_t StartCoins = 300;
// nobody, for the cases that need a user without the right to write
constexpr uid_t OtherUser = 65534;

// What a run of twenty games came to.
struct RunOutcome {
    // Filled through the form's HistoryTrouble callback. It is the one field that must differ
    // between a run with trouble and a run without a history.
    std::vector<std::string> historyMessages;
    std::vector<std::string> errorBoxes;
    std::int32_t coins = 0;
    int games = 0;
    std::string coinFile;

    // Compares every field, so the tests check historyMessages first and clear it before they
    // compare two runs.
    bool operator==(const RunOutcome&) const = default;
};

// A missing file reads as an empty string: the stream fails to open and the iterators meet at
// once.
std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// Plays twenty one-coin games from the coin file in folder and closes the form, which saves.
RunOutcome PlayTwentyGames(const std::filesystem::path& folder, bool keepHistory) {
    RunOutcome outcome;
    ErrorBox::CaptureWith([&](const std::string& text) { outcome.errorBoxes.push_back(text); });
    {
        // The form lives in this inner block because closing it saves. The coin file may be read
        // only after the block, and trouble reported during closing still reaches outcome, which
        // outlives the form.
        Application application;
        FormOptions options;
        options.Backend = DisplayBackend::Memory;
        options.Sound = SoundOutput::Discarding;
        options.CoinFile = folder / "Coin.dat";
        options.Player.History = keepHistory;
        options.HistoryFile = folder / "History.db";
        options.HistoryTrouble = [&](const std::string& message) {
            outcome.historyMessages.push_back(message);
        };
        // A fixed seed gives both runs of a case the same draws, so a difference in coins or coin
        // file comes from the history.
        options.Seed = 11;
        TForm1 form(application, options);
        form.Show();
        // The tick limit ends a run whose games never finish. It then returns fewer than twenty
        // games, which the caller's check on games catches, instead of hanging.
        for (long tick = 0; outcome.games < GamesPerRun && tick < 100000; ++tick) {
            // Taken before the tick, since a finished game shows only as the step from gsPlay to
            // gsPrepare within one tick.
            const bool playing = form.Record().GameState == gsPlay;
            form.DXTimer1Timer(1);
            if (playing && form.Record().GameState == gsPrepare) {
                ++outcome.games;
            }
            // Bets one coin and starts the spin, only when the machine stands idle with nothing
            // bet. The tick that ends the twentieth game leaves gsPrepare, so no further coin is
            // bet before the coins are read.
            if (form.Record().GameState == gsPlay && form.Record().Phase == phIdle &&
                form.Record().Bet == 0) {
                KeyCode key = VK_SPACE;
                form.FormKeyDown(key, 0);
                key = VK_RETURN;
                form.FormKeyDown(key, 0);
            }
        }
        outcome.coins = form.Record().Coins;
    }
    // The capturing lambda refers to the local outcome, so it must be taken out before this
    // function returns.
    ErrorBox::CaptureWith({});
    outcome.coinFile = ReadBytes(folder / "Coin.dat");
    return outcome;
}

// Writes the number of lines, then each line: {"310", "20"} becomes "2\n310\n20\n". A line must
// hold no line break, as the reader counts lines. A short write ends the child with status 3.
void WriteLines(int fd, const std::vector<std::string>& lines) {
    std::string text = std::to_string(lines.size()) + "\n";
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? void() : _exit(3);
}

// The run in a child process, as the given user (or as this one), with setUp applied first.
RunOutcome PlayInChild(const std::filesystem::path& folder, bool keepHistory, bool asOtherUser,
                       const std::function<void()>& inChild) {
    // The child's memory is its own, so its messages and numbers come back through this pipe. The
    // coin file is read from disk instead.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) {
        ADD_FAILURE() << "pipe";
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        // The group goes first, because after setuid the process no longer has the right to change
        // it. When the tests don't run as root, the child stays the same user and the file modes
        // already bind it.
        if (asOtherUser && ::geteuid() == 0 &&
            (::setgid(OtherUser) != 0 || ::setuid(OtherUser) != 0)) {
            _exit(4);
        }
        // Runs after the change of user and before the game opens any file, so a limit set here
        // covers the whole run and ends with the child.
        inChild();
        const RunOutcome outcome = PlayTwentyGames(folder, keepHistory);
        WriteLines(pipeEnds[1], outcome.historyMessages);
        WriteLines(pipeEnds[1], outcome.errorBoxes);
        WriteLines(pipeEnds[1], {std::to_string(outcome.coins), std::to_string(outcome.games)});
        // _exit skips the exit handlers and buffered output that fork copied from the test
        // process, which would otherwise run or appear twice.
        _exit(0);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    // The read returns 0 only once every write end is closed, which is why the parent closed its
    // own above. Emptying the pipe before waitpid keeps a child with much to write from blocking
    // while the parent waits for it.
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed: " << status;

    std::istringstream lines(text);
    // Reads one block as WriteLines wrote it. If the child ended early the count line is empty and
    // the block has no lines, so the outcome keeps its zeros instead of stoul throwing.
    const auto readLines = [&] {
        std::string line;
        std::getline(lines, line);
        std::vector<std::string> read(line.empty() ? 0 : std::stoul(line));
        for (std::string& each : read) {
            std::getline(lines, each);
        }
        return read;
    };
    RunOutcome outcome;
    outcome.historyMessages = readLines();
    outcome.errorBoxes = readLines();
    const std::vector<std::string> numbers = readLines();
    if (numbers.size() == 2) {
        outcome.coins = std::stoi(numbers[0]);
        outcome.games = std::stoi(numbers[1]);
    }
    outcome.coinFile = ReadBytes(folder / "Coin.dat");
    return outcome;
}

// The prepare step runs in the parent before each of a case's two runs, always on a fresh folder.
// The inChild step runs in the child and leaves the test process untouched.
struct TroubleCase {
    const char* name;
    // prepares the folder beside the coin file; runs as root or the test's user
    std::function<void(const std::filesystem::path& folder)> prepare;
    // run as a user without rights over the folder's files
    bool asOtherUser = false;
    // done in the child before it plays, e.g. a file size limit
    std::function<void()> inChild = [] {};
    // the history holds whole games up to the trouble (checked after the run)
    bool someGamesKept = false;
};

class PlayHistoryTrouble : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() /
                  ("pokorina-history-trouble-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
    }
    void TearDown() override {
        // A case may have left the folder read-only, and a user other than root could not delete
        // its files then. The folder must exist here, so each test calls Prepare.
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(folder_);
    }

    // a fresh folder with the starting coin file, then the case's own preparation
    void Prepare(const TroubleCase& trouble) {
        if (std::filesystem::exists(folder_)) {
            std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add);
        }
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // Written before the case's preparation, which may take away the right to write in the
        // folder.
        WriteCoinFile(folder_ / "Coin.dat", StartCoins, 4, 5);
        trouble.prepare(folder_);
    }

    std::filesystem::path folder_;
};

void MakeGoodHistory(const std::filesystem::path& folder) {
    // The temporary history is destroyed at the end of this statement, so the file is closed
    // before its rights change or a child opens it.
    PlayHistory(folder / "History.db", {}).AppendEvent(HistoryKind::RunStart, StartCoins);
}

void LetEveryoneWrite(const std::filesystem::path& folder) {
    std::filesystem::permissions(folder, std::filesystem::perms::all);
}

TEST_F(PlayHistoryTrouble, TheGamePlaysAsWithoutAHistorySavesItsCoinsAndSaysSoOnce) {
    const std::string corruptBytes(16384, 'x');
    const std::vector<TroubleCase> cases{
        {"a read-only folder",
         [](const std::filesystem::path& folder) {
             // Whatever these rights do to saving the coin file, they do in the run without a
             // history too, so the comparison still isolates the history.
             std::filesystem::permissions(
                 folder,
                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                     std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                     std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
         },
         true},
        {"a read-only history",
         [](const std::filesystem::path& folder) {
             MakeGoodHistory(folder);
             // With the folder and the coin file open to everyone, the history's own mode is the
             // only obstacle left.
             LetEveryoneWrite(folder);
             std::filesystem::permissions(folder / "Coin.dat", std::filesystem::perms::all);
             std::filesystem::permissions(folder / "History.db",
                                          std::filesystem::perms::owner_read |
                                              std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read);
         },
         true},
        {"a full disk", [](const std::filesystem::path&) {}, false,
         [] {
             // The history's files may grow to 40 KiB only, room for a few games.
             std::signal(SIGXFSZ, SIG_IGN);
             // With SIGXFSZ ignored, a write past the limit fails with an error instead of killing
             // the child. The limit holds for each file separately, and the coin file is far
             // smaller.
             const rlimit limit{40960, 40960};
             ::setrlimit(RLIMIT_FSIZE, &limit);
         },
         true},
        {"a corrupt file",
         [&](const std::filesystem::path& folder) {
             std::ofstream(folder / "History.db", std::ios::binary) << corruptBytes;
         }},
        {"another program's database",
         [](const std::filesystem::path& folder) {
             // A valid SQLite database with a foreign table, so the file opens as a database and
             // can only be told apart by what it holds.
             SqliteConnection(folder / "History.db", SqliteConnection::Access::ReadWriteCreate)
                 .Execute("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')");
         }},
    };
    for (const TroubleCase& trouble : cases) {
        SCOPED_TRACE(trouble.name);
        Prepare(trouble);
        // The yardstick is played under the same trouble, not in a healthy folder, so any effect
        // on the coin file appears on both sides.
        const RunOutcome without =
            PlayInChild(folder_, false, trouble.asOtherUser, trouble.inChild);
        ASSERT_EQ(without.games, GamesPerRun);
        ASSERT_TRUE(without.historyMessages.empty());

        // The first run has saved a new credit, so the folder is built again and the second run
        // also starts from 300 coins.
        Prepare(trouble);
        // False for the read-only folder and the full disk, where no history exists beforehand and
        // there are no bytes to compare.
        const bool hadHistory = std::filesystem::exists(folder_ / "History.db");
        const std::string historyBefore = ReadBytes(folder_ / "History.db");
        RunOutcome with = PlayInChild(folder_, true, trouble.asOtherUser, trouble.inChild);
        ASSERT_EQ(with.historyMessages.size(), 1u);
        EXPECT_NE(with.historyMessages[0].find((folder_ / "History.db").string()),
                  std::string::npos)
            << with.historyMessages[0];
        with.historyMessages.clear();
        EXPECT_EQ(with, without) << "the game plays and saves as without a history";

        if (trouble.someGamesKept) {
            const std::vector<HistoryEntry> entries = ReadHistory(folder_ / "History.db");
            // At least the run's start and one game were kept, but fewer than the 21 entries of a
            // full run (one start and twenty games), which proves that writing stopped partway.
            ASSERT_GE(entries.size(), 2u);
            EXPECT_LT(entries.size(), static_cast<std::size_t>(GamesPerRun) + 1);
            EXPECT_EQ(entries.back().Kind, HistoryKind::Game);
            SqliteConnection check(folder_ / "History.db", SqliteConnection::Access::ReadWrite);
            EXPECT_EQ(check.QueryText("PRAGMA integrity_check"), "ok");
        } else if (hadHistory) {
            EXPECT_TRUE(ReadBytes(folder_ / "History.db") == historyBefore)
                << "a file the game cannot use is left as it was";
        }
    }
}

TEST_F(PlayHistoryTrouble, AHistoryHeldByAnotherRunIsLeftToIt) {
    const TroubleCase locked{"locked", [](const std::filesystem::path&) {}};
    Prepare(locked);
    const RunOutcome without = PlayInChild(folder_, false, false, [] {});
    Prepare(locked);
    // Opened after Prepare, which deletes the folder, and kept open while the child plays, so the
    // child finds the history in use.
    PlayHistory otherRun(folder_ / "History.db", {});
    otherRun.AppendEvent(HistoryKind::RunStart, 77);
    RunOutcome with = PlayInChild(folder_, true, false, [] {});
    ASSERT_EQ(with.historyMessages.size(), 1u);
    EXPECT_NE(with.historyMessages[0].find("locked"), std::string::npos) << with.historyMessages[0];
    with.historyMessages.clear();
    EXPECT_EQ(with, without);

    // The history is the first run's alone, and it can be read while that run writes it.
    std::vector<HistoryEntry> entries = ReadHistory(folder_ / "History.db");
    // Only the first run's entry is there. Its 77 coins differ from the child's 300, so an entry
    // from the child would stand out.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Coins, 77);
    // The first run can still append after the child was turned away, and the new entry is
    // readable while its history stays open.
    otherRun.AppendEvent(HistoryKind::Quit, 69);
    EXPECT_TRUE(otherRun.Working());
    entries = ReadHistory(folder_ / "History.db");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[1].Kind, HistoryKind::Quit);
}

} // namespace
} // namespace pokorina
