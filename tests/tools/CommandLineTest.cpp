// The command line of pokorina-sim: what it accepts, and bad lines refused with one line and
// status 2 before anything runs.
#include "tools/simulation/CommandLine.h"
#include "tools/simulation/SimCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace pokorina::simulation {
namespace {

// Checks the simulator's command line at two levels: what ParseSimCommandLine returns, as an Error
// text or a filled Line, and what PokorinaSimMain answers, as an exit status and text on the two
// streams handed to it. The table of bad lines goes through both, the spellings and defaults
// through the parser alone, help and version through the main function alone. The last test runs
// commands that write files and read POKORINA_SEED, and holds their statuses against the words of
// SimUsage.
ParsedCommandLine Parse(std::initializer_list<std::string_view> arguments) {
    // The vector is gone when Parse returns, but the views in it name the callers' string
    // literals, which last for the whole run.
    const std::vector<std::string_view> list(arguments);
    return ParseSimCommandLine(list);
}

// The message is searched for saying, not compared with it: "must lie in 1..5" leaves option and
// value open, while "--bet '6' must lie in 1..5" pins down both.
struct BadLine {
    std::vector<std::string_view> arguments;
    std::string_view saying; // a part of the message
};

// Numbers are tried just past their ends: 2147483648 is one more than a signed 32-bit count holds,
// 18446744073709551616 is 2 to the 64th. A minus sign has its own message, apart from text that is
// no number. "--out" without a value and "--out=" with an empty one are told apart too. The pairs
// with --history or --jobs join options that are each known to the command but refused together,
// in either order.
const BadLine BadLines[] = {
    {{}, "no command"},
    {{"simulat"}, "unknown command 'simulat'"},
    {{"--verbose"}, "unknown option '--verbose'"},
    {{"simulate", "--speed", "3"}, "unknown option '--speed'"},
    {{"simulate", "extra"}, "unknown argument 'extra'"},
    {{"simulate", "--out", "a.svg"}, "unknown option '--out'"},
    {{"graph", "--trace"}, "unknown option '--trace'"},
    {{"analyse", "--seed", "1"}, "unknown option '--seed'"},
    {{"simulate", "--setting", "0"}, "must lie in 1..8"},
    {{"simulate", "--setting", "9"}, "must lie in 1..8"},
    {{"simulate", "--mode", "0"}, "must lie in 1..8"},
    {{"graph", "--mode=9"}, "must lie in 1..8"},
    {{"simulate", "--bet", "0"}, "must lie in 1..5"},
    {{"analyse", "--bet", "6"}, "must lie in 1..5"},
    {{"simulate", "--games", "-1"}, "must not be negative"},
    {{"simulate", "--coins", "-50"}, "must not be negative"},
    {{"simulate", "--games", "many"}, "is not a whole number"},
    {{"simulate", "--games", "1e6"}, "is not a whole number"},
    {{"simulate", "--seed", "+4"}, "is not a whole number"},
    {{"simulate", "--games", ""}, "is not a whole number"},
    {{"simulate", "--coins", "2147483648"}, "must lie in 0..2147483647"},
    {{"simulate", "--seed", "18446744073709551616"}, "must lie in"},
    {{"simulate", "--games"}, "--games needs a value"},
    {{"graph", "--out"}, "--out needs a value"},
    {{"graph", "--out="}, "--out needs a file name"},
    {{"simulate", "--trace=yes"}, "--trace takes no value"},
    {{"simulate", "--history"}, "--history needs a value"},
    {{"graph", "--history="}, "--history needs a file name"},
    {{"analyse", "--history", "h.db"}, "unknown option '--history'"},
    {{"graph", "--history", "h.db", "--seed", "3"}, "--seed shapes a simulated session"},
    {{"graph", "--games=10", "--history", "h.db"}, "--games shapes a simulated session"},
    {{"estimate", "--seed", "3"}, "unknown option '--seed'"},
    {{"estimate", "--bet", "6"}, "--bet '6' must lie in 1..5"},
    {{"estimate", "extra"}, "unknown argument 'extra'"},
    {{"estimate", "--svg"}, "--svg needs a value"},
    {{"estimate", "--svg="}, "--svg needs a file name"},
    {{"graph", "--svg", "s.svg"}, "unknown option '--svg'"},
    {{"simulate", "--jobs", "0"}, "--jobs '0' must lie in 1..256"},
    {{"simulate", "--jobs=257"}, "--jobs '257' must lie in 1..256"},
    {{"simulate", "--jobs", "-2"}, "must not be negative"},
    {{"simulate", "--jobs", "two"}, "is not a whole number"},
    {{"simulate", "--jobs"}, "--jobs needs a value"},
    {{"simulate", "--trace", "--jobs", "2"}, "--trace follows one session"},
    {{"simulate", "--history", "h.db", "--jobs", "2"}, "--history keeps one session"},
    {{"graph", "--jobs", "2"}, "unknown option '--jobs'"},
};

TEST(SimCommandLine, BadLinesAreRefusedWithOneLineAndStatusTwo) {
    for (const BadLine& bad : BadLines) {
        const ParsedCommandLine parsed = ParseSimCommandLine(bad.arguments);
        // A line the parser accepts fails here as well: its Error would be empty, and no saying is
        // found in an empty text.
        EXPECT_NE(parsed.Error.find(bad.saying), std::string::npos)
            << "'" << bad.saying << "' not in: " << parsed.Error;

        // New streams for each line, so that the count of line ends below covers one message only.
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(PokorinaSimMain(bad.arguments, "test", {out, err, nullptr}), 2);
        EXPECT_EQ(out.str(), "") << "nothing runs for a bad line";
        const std::string message = err.str();
        // Exactly one line end: a refusal that also printed the usage, or ended without a newline,
        // would fail.
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
        EXPECT_TRUE(message.starts_with("pokorina-sim: ")) << message;
    }
}

TEST(SimCommandLine, OptionsTakeTheirValuesInBothSpellings) {
    // The numbers sit on the ends of their ranges, and the table above refuses the next step:
    // setting 8 passes and 9 does not, mode 1 and 0, bet 5 and 6, games 0 and -1, coins 2147483647
    // and 2147483648.
    const ParsedCommandLine parsed =
        Parse({"simulate", "--seed", "18446744073709551615", "--setting=8", "--mode", "1",
               "--coins=2147483647", "--bet", "5", "--games", "0", "--trace"});
    // Stops here on a refused line, so that the fields of a failed parse are not compared one by
    // one.
    ASSERT_EQ(parsed.Error, "");
    const SimCommandLine& line = parsed.Line;
    EXPECT_EQ(line.Command, SimCommand::Simulate);
    EXPECT_TRUE(line.SeedGiven);
    // The largest unsigned 64-bit value; a seed that went through a signed type on the way would
    // not survive.
    EXPECT_EQ(line.Start.Seed, 18446744073709551615u);
    EXPECT_EQ(line.Start.Setting, 8);
    EXPECT_EQ(line.Start.Mode, 1);
    EXPECT_EQ(line.Start.Coins, 2147483647);
    EXPECT_EQ(line.Start.Bet, 5);
    EXPECT_EQ(line.Games, 0);
    EXPECT_TRUE(line.Trace);
}

TEST(SimCommandLine, EachCommandHasItsDefaults) {
    const SimCommandLine simulate = Parse({"simulate"}).Line;
    EXPECT_FALSE(simulate.SeedGiven);
    EXPECT_EQ(simulate.Start.Setting, DefaultSetting);
    EXPECT_EQ(simulate.Start.Mode, DefaultMode);
    EXPECT_EQ(simulate.Start.Coins, DefaultCoins);
    EXPECT_EQ(simulate.Start.Bet, DefaultBet);
    EXPECT_EQ(simulate.Games, DefaultSimulateGames);
    EXPECT_FALSE(simulate.Trace);

    // A graph has its own default number of games, separate from that of simulate.
    const SimCommandLine graph = Parse({"graph", "--out", "coins.svg"}).Line;
    EXPECT_EQ(graph.Command, SimCommand::Graph);
    EXPECT_EQ(graph.Games, DefaultGraphGames);
    EXPECT_EQ(graph.OutFile, "coins.svg");
    EXPECT_EQ(Parse({"graph"}).Line.OutFile, "slump.svg");

    // BetGiven keeps a bet typed on the line apart from a default one, which the number in
    // Start.Bet cannot show by itself.
    EXPECT_FALSE(Parse({"analyse"}).Line.BetGiven);
    const SimCommandLine analyse = Parse({"analyse", "--bet", "2"}).Line;
    EXPECT_TRUE(analyse.BetGiven);
    EXPECT_EQ(analyse.Start.Bet, 2);

    const SimCommandLine estimate = Parse({"estimate"}).Line;
    EXPECT_EQ(estimate.Command, SimCommand::Estimate);
    EXPECT_EQ(estimate.HistoryFile, "History.db");
    // Empty stands for no picture asked for. It cannot come from the line, since "--svg=" is
    // refused.
    EXPECT_EQ(estimate.SvgFile, "");
    EXPECT_FALSE(estimate.BetGiven);
    const SimCommandLine estimateAtBet = Parse({"estimate", "--bet", "5"}).Line;
    EXPECT_TRUE(estimateAtBet.BetGiven);
    EXPECT_EQ(estimateAtBet.Start.Bet, 5);
    EXPECT_EQ(Parse({"estimate", "--history=h.db", "--svg", "s.svg"}).Line.SvgFile, "s.svg");
}

TEST(SimCommandLine, HelpAndVersionAnswerOnStandardOutput) {
    // The first element spells out its type because the loop takes the list's element type from
    // it; the bare braces after it then convert. The last two lines ask for help after a command,
    // one of them after another option as well.
    for (const std::vector<std::string_view>& arguments : {std::vector<std::string_view>{"--help"},
                                                           {"-h"},
                                                           {"help"},
                                                           {"simulate", "--help"},
                                                           {"graph", "--bet", "2", "-h"}}) {
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(PokorinaSimMain(arguments, "test", {out, err, nullptr}), 0);
        EXPECT_TRUE(out.str().starts_with("Usage: pokorina-sim")) << out.str();
        EXPECT_EQ(err.str(), "");
    }
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string_view> version{"--version"};
    // The version is the caller's second argument, printed as given; the other tests pass "test"
    // there.
    EXPECT_EQ(PokorinaSimMain(version, "9.8.7", {out, err, nullptr}), 0);
    EXPECT_EQ(out.str(), "pokorina-sim 9.8.7\n");
}

// Each status the commands end with is the one the usage gives for that case.
TEST(SimCommandLine, TheUsageGivesEachExitStatusTheCommandsEndWith) {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("pokorina-sim-status-" + std::to_string(::getpid()));
    // Ids are used again in time, so a folder left by an earlier run that broke off may already
    // bear this name.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The cases hold views of this string and the next, so both are named objects that outlive the
    // table.
    const std::string picture = (folder / "coins.svg").string();
    // The folder "missing" is never made, so opening the file fails for every user; a
    // write-protected file would not stop root.
    const std::string unwritable = (folder / "missing" / "coins.svg").string();
    struct Case {
        std::vector<std::string_view> arguments;
        std::optional<std::string> seed; // POKORINA_SEED, unset when none
        bool interrupted;
        int status;
        std::string_view usageSays;
    };
    // "seven" reaches the program through the environment alone, as that line has no --seed. The
    // interrupted graph is given the writable picture, so its 130 cannot be mixed up with the 1 of
    // a file that fails.
    const Case cases[] = {
        {{"graph", "--seed", "1", "--games", "2", "--out", picture}, {}, false, 0, "0 on success"},
        {{"graph", "--seed", "1", "--games", "2", "--out", unwritable},
         {},
         false,
         1,
         "1 when a file cannot be read or written"},
        {{"simulate", "--games", "1"},
         "seven",
         false,
         2,
         "2 for a bad command line or POKORINA_SEED"},
        {{"simulate", "--games", "x"}, {}, false, 2, "2 for a bad command line"},
        {{"graph", "--seed", "1", "--games", "2", "--out", picture},
         {},
         true,
         130,
         "130 for a simulate or graph ended by Ctrl+C"},
        {{"simulate", "--seed", "1", "--games", "2"},
         {},
         true,
         130,
         "130 for a simulate or graph ended by Ctrl+C"},
    };
    const char* oldSeed = std::getenv("POKORINA_SEED");
    // Copied at once, because setenv and unsetenv may invalidate the pointer from getenv. An empty
    // optional means the variable was unset, which differs from set but empty.
    const std::optional<std::string> kept =
        oldSeed != nullptr ? std::optional<std::string>(oldSeed) : std::nullopt;
    // the usage's lines are wrapped: its line ends read as blanks
    const std::string_view usage = SimUsage();
    // Only the part from "Exit status:" on is searched, so the same words elsewhere in the usage
    // do not count. If the heading is missing, substr throws and the test fails.
    std::string statuses(usage.substr(usage.find("Exit status:")));
    std::replace(statuses.begin(), statuses.end(), '\n', ' ');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.usageSays);
        // Set or cleared for each case, so "seven" does not reach the cases after it, nor a value
        // from the tester's own environment any of them.
        if (c.seed) {
            ::setenv("POKORINA_SEED", c.seed->c_str(), 1);
        } else {
            ::unsetenv("POKORINA_SEED");
        }
        std::ostringstream out;
        std::ostringstream err;
        // Already set before the command starts, as if Ctrl+C had come at once: no signal is sent
        // and the outcome does not hang on timing.
        const std::atomic<bool> stop{c.interrupted};
        EXPECT_EQ(PokorinaSimMain(c.arguments, "test", {out, err, nullptr, &stop}), c.status)
            << err.str();
        EXPECT_NE(statuses.find(c.usageSays), std::string::npos) << statuses;
    }
    // The checks above are EXPECTs, which do not return, so the variable is put back and the
    // folder removed after a failed case too.
    if (kept) {
        ::setenv("POKORINA_SEED", kept->c_str(), 1);
    } else {
        ::unsetenv("POKORINA_SEED");
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace pokorina::simulation
