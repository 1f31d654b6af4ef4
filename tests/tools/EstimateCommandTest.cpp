// pokorina-sim estimate on play histories written as the game writes them.
#include "SimRun.h"
#include "history/PlayHistory.h"
#include "tools/simulation/SimCommands.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace pokorina::simulation {
namespace {

// Runs pokorina-sim estimate on history databases written through PlayHistory and checks the exit
// status, the printed figures and the refusals. Most tests append events and games inside a block,
// whose end closes the history, then call Run and look at out_ and err_. One test instead keeps
// the history open in a forked process while the commands read it, and one alters stored entries
// through SQLite to get values PlayHistory would not write.
class Estimate : public testing::SimRun {
  protected:
    void SetUp() override {
        // The base goes first, because history_ is built from folder_.
        SimRun::SetUp();
        history_ = folder_ / "History.db";
    }

    std::filesystem::path history_;
};

TEST_F(Estimate, ANewMachineWithoutGamesIsItsOwnDraw) {
    {
        // Whatever the history reports becomes a test failure. FAIL returns from the lambda only,
        // so the test itself goes on.
        PlayHistory history(history_, [](const std::string& message) { FAIL() << message; });
        history.AppendEvent(HistoryKind::RunStart, 0);
        history.AppendEvent(HistoryKind::NewMachine, 50);
    }
    ASSERT_EQ(Run({"estimate", "--history", history_.string()}), 0) << err_.str();
    const std::string out = out_.str();
    // The text before "going on" is compared word for word, the rest by pattern, since its two
    // amounts are calculated. The last line of the first part names one setting and one mode; with
    // all candidates level it shows the lowest of each, 1 and 3.
    const std::size_t goingOn = out.find("going on");
    ASSERT_NE(goingOn, std::string::npos) << out;
    // Setting 1..8 alike; Mode 3..7 alike
    EXPECT_EQ(out.substr(0, goingOn), "games 0 since the last new machine\n"
                                      "setting 1 p=0.1250\nsetting 2 p=0.1250\nsetting 3 p=0.1250\n"
                                      "setting 4 p=0.1250\nsetting 5 p=0.1250\nsetting 6 p=0.1250\n"
                                      "setting 7 p=0.1250\nsetting 8 p=0.1250\n"
                                      "mode 1 p=0.0000\nmode 2 p=0.0000\nmode 3 p=0.2000\n"
                                      "mode 4 p=0.2000\nmode 5 p=0.2000\nmode 6 p=0.2000\n"
                                      "mode 7 p=0.2000\nmode 8 p=0.0000\n"
                                      "setting 1 p=0.1250 mode 3 p=0.2000\n");
    // At 50 coins a new machine keeps 40 and is topped up to 50 again: this machine, just
    // drawn, and a new one are worth the same.
    const std::regex twoLines("going on at bet 3: ([-+][0-9]+\\.[0-9]) coins expected over the "
                              "next 100 games, won less bet\n"
                              "a new machine instead: ([-+][0-9]+\\.[0-9]), after the 0 coins "
                              "it costs\n");
    std::smatch figures;
    // A named string, because the matches in figures point into it and are read after the call.
    const std::string goingOnLines = out.substr(goingOn);
    ASSERT_TRUE(std::regex_match(goingOnLines, figures, twoLines)) << goingOnLines;
    // Compares the printed texts, so the two worths have to agree to one decimal, sign included.
    EXPECT_EQ(figures[1], figures[2]);
}

TEST_F(Estimate, ATopPrizeLeavesTheMachineInModeOneOrJustAboveIt) {
    {
        PlayHistory history(history_, [](const std::string& message) { FAIL() << message; });
        // The credits add up: 50 coins less the bet of 1 plus the 200 won leave the 249 stored
        // with the game.
        history.AppendEvent(HistoryKind::NewMachine, 50);
        // three top symbols on the middle line, reel 3 nudged and crawling
        history.AppendGame({1, {6, 6, 6}, 200, 2, 0, 1, true}, 249);
    }
    ASSERT_EQ(Run({"estimate", "--history", history_.string(), "--svg",
                   (folder_ / "settings.svg").string()}),
              0)
        << err_.str();
    const std::string out = out_.str();
    EXPECT_NE(out.find("games 1 since the last new machine\n"), std::string::npos) << out;
    // The top prize sets Mode 1; the spin start's later draws move it on only rarely.
    EXPECT_NE(out.find("\nsetting 1 p=0.1250 mode 1 p=0.9"), std::string::npos) << out;
    // A picture that was not written leaves the stream empty, and both checks below then fail.
    std::ifstream svg(folder_ / "settings.svg");
    std::stringstream picture;
    picture << svg.rdbuf();
    // rfind from position 0 finds the text only at the very start.
    EXPECT_EQ(picture.str().rfind("<?xml", 0), 0u);
    EXPECT_NE(picture.str().find("Setting 8"), std::string::npos);
}

// The credit is the history's last; the bet the last game's unless given.
TEST_F(Estimate, GoingOnIsWorthAtTheLastBetAndCredit) {
    {
        PlayHistory history(history_, [](const std::string& message) { FAIL() << message; });
        history.AppendEvent(HistoryKind::NewMachine, 50);
        history.AppendGame({1, {6, 6, 6}, 200, 2, 0, 1, true}, 249);
        // This later entry makes 224 the last credit, not the 249 of the game, and the cost
        // follows from it: 224 - 179 = 45.
        history.AppendEvent(HistoryKind::Quit, 224);
    }
    struct Case {
        std::vector<std::string> options;
        std::string bet;
    };
    // Without options the bet is that of the stored game, 1; --bet 4 takes its place although no
    // game was played at 4.
    for (const Case& c :
         {Case{{}, "going on at bet 1: "}, Case{{"--bet", "4"}, "going on at bet 4: "}}) {
        std::vector<std::string> line{"estimate", "--history", history_.string()};
        line.insert(line.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(Run(line), 0) << err_.str();
        const std::string out = out_.str();
        // The line end in front ties the phrase to the start of a line.
        EXPECT_NE(out.find("\n" + c.bet), std::string::npos) << out;
        // 224 coins keep 179 on a new machine
        EXPECT_NE(out.find(", after the 45 coins it costs\n"), std::string::npos) << out;
    }
}

TEST_F(Estimate, AnUnfinishedSpinMovesTheMachineUnseen) {
    {
        PlayHistory history(history_, [](const std::string& message) { FAIL() << message; });
        history.AppendEvent(HistoryKind::NewMachine, 50);
        history.AppendUnfinishedSpin(5, 45);
    }
    ASSERT_EQ(Run({"estimate", "--history", history_.string()}), 0) << err_.str();
    // The spin is not counted as a game, yet it changes the modes: the same new machine without it
    // prints 0.0000 for modes 2 and 8 in the first test.
    const std::string out = out_.str();
    EXPECT_NE(out.find("games 0 since the last new machine\n"), std::string::npos) << out;
    // A new machine starts in Mode 3..7; only the spin start can have moved it to 2 or 8.
    EXPECT_EQ(out.find("mode 2 p=0.0000"), std::string::npos) << out;
    EXPECT_EQ(out.find("mode 8 p=0.0000"), std::string::npos) << out;
}

// A game in another process holds the history open and appends to it; the player looks at the
// estimate and the graph meanwhile.
TEST_F(Estimate, AHistoryIsReadWhileAGameWritesIt) {
    // One pipe for each direction: orders go to the writer, answers come back. Index 0 is the
    // reading end, 1 the writing end.
    int toWriter[2];
    int fromWriter[2];
    ASSERT_EQ(::pipe(toWriter), 0);
    ASSERT_EQ(::pipe(fromWriter), 0);
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    // The child closes its copy of the orders' writing end, or its read would never see the end of
    // file when the parent closes its own. It leaves by _exit, which skips the test program's
    // cleanup.
    if (writer == 0) {
        // Appends a new machine, then a game for every byte it reads, and answers each with
        // whether the history still works.
        ::close(toWriter[1]);
        ::close(fromWriter[0]);
        // Opened after the fork, since an SQLite connection must not be carried over into a child.
        // Messages are not handled here: a failure noted in the child would not reach the parent's
        // results, so the answer byte tells it.
        PlayHistory history(history_, {});
        history.AppendEvent(HistoryKind::NewMachine, 50);
        char working = history.Working() ? 'y' : 'n';
        // The answer is written before the next order is read, so the first one reports the new
        // machine without being asked. The loop ends when read returns 0, once the parent has
        // closed its end.
        for (char order = 0;
             ::write(fromWriter[1], &working, 1) == 1 && ::read(toWriter[0], &order, 1) == 1;) {
            history.AppendGame({1, {6, 6, 6}, 200, 2, 0, 1, true}, 249);
            working = history.Working() ? 'y' : 'n';
        }
        ::_exit(0);
    }
    ::close(toWriter[0]);
    ::close(fromWriter[1]);
    char working = 0;
    for (int games = 0; games <= 2; ++games) {
        SCOPED_TRACE(games);
        // Round 0 sends no order and reads the answer for the new machine; rounds 1 and 2 each ask
        // for one game.
        if (games > 0) {
            ASSERT_EQ(::write(toWriter[1], "g", 1), 1);
        }
        // Waiting for the answer makes sure the entry has been appended before the estimate counts
        // it.
        ASSERT_EQ(::read(fromWriter[0], &working, 1), 1);
        ASSERT_EQ(working, 'y');
        ASSERT_EQ(Run({"estimate", "--history", history_.string()}), 0) << err_.str();
        EXPECT_EQ(out_.str().rfind("games " + std::to_string(games) + " since", 0), 0u)
            << out_.str();
        ASSERT_EQ(Run({"graph", "--history", history_.string(), "--out",
                       (folder_ / "slump.svg").string()}),
                  0)
            << err_.str();
    }
    ::close(toWriter[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    // The child has to end by itself with 0; death by a signal fails the first half.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(fromWriter[0]);
}

TEST_F(Estimate, HistoriesItCannotUseAreRefusedWithStatusOne) {
    EXPECT_EQ(Run({"estimate", "--history", (folder_ / "none.db").string()}), 1);
    EXPECT_NE(err_.str().find("none.db"), std::string::npos) << err_.str();
    {
        // The history takes this game without a message, so the refusal is the estimate's own. The
        // credit fits the false prize: 50 - 1 + 15 = 64.
        PlayHistory history(history_, [](const std::string& message) { FAIL() << message; });
        history.AppendEvent(HistoryKind::NewMachine, 50);
        // stops (6, 6, 6) pay 200 on the middle line, not 15
        history.AppendGame({1, {6, 6, 6}, 15, 2, 0, 0, false}, 64);
    }
    EXPECT_EQ(Run({"estimate", "--history", history_.string()}), 1);
    EXPECT_NE(err_.str().find("is not a game of this machine"), std::string::npos) << err_.str();
    // Refused before anything is printed, not after half an estimate.
    EXPECT_EQ(out_.str(), "");
}

// Values the table's checks forbid, put there by another program with the checks off.
TEST_F(Estimate, ImpossibleValuesAreRefusedNamingTheFileAndTheEntry) {
    // Entry 1 is the new machine, 2 the game, 3 the unfinished spin. 4294967299 is 2 to the 32nd
    // plus 3: cut to 32 bits it would pass as a bet of 3, so the range has to be checked at full
    // width.
    const struct {
        const char* sql;
        const char* said;
    } cases[] = {
        {"UPDATE entries SET bet = 4294967299 WHERE id = 2",
         ": entry 2: its bet is 4294967299, not in 1..5\n"},
        {"UPDATE entries SET bet = 7 WHERE id = 3", ": entry 3: its bet is 7, not in 1..5\n"},
        {"UPDATE entries SET stop1 = 'six' WHERE id = 2",
         ": entry 2: its stop of reel 1 is not an integer: 'six'\n"},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.sql);
        // A fresh file for each case, so the ids start at 1 again and earlier damage is gone.
        std::filesystem::remove(history_);
        {
            PlayHistory history(history_, [](const std::string& message) { FAIL() << message; });
            history.AppendEvent(HistoryKind::NewMachine, 50);
            history.AppendGame({1, {6, 6, 6}, 200, 2, 0, 0, false}, 249);
            history.AppendUnfinishedSpin(5, 244);
        }
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(history_.c_str(), &other), SQLITE_OK);
        const std::string sql = std::string("PRAGMA ignore_check_constraints = 1; ") + bad.sql;
        // EXPECT rather than ASSERT, so the connection is closed even if the update fails.
        EXPECT_EQ(sqlite3_exec(other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);

        EXPECT_EQ(Run({"estimate", "--history", history_.string()}), 1);
        // The whole error text is compared, so nothing may stand before or after the one line.
        EXPECT_EQ(err_.str(), "pokorina-sim: " + history_.string() + bad.said);
        EXPECT_EQ(out_.str(), "");
    }
}

} // namespace
} // namespace pokorina::simulation
