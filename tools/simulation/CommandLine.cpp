/*
 * Turns the arguments after the program name into a SimCommandLine, or into a one-line reason for
 * refusing them. The first argument picks the command and fills in its defaults; each later
 * argument is looked up in the Options table, checked against the command by Allows and stored by
 * Apply, so a later value replaces a default or an earlier one. Rules that involve two options are
 * checked after the loop, which makes the order of options irrelevant to them. Nothing here opens
 * a file or looks up a seed: names and numbers are only recorded.
 */
#include "tools/simulation/CommandLine.h"

#include "tools/simulation/SessionParts.h"

#include <charconv>
#include <limits>

namespace pokorina::simulation {

namespace {

// The defaults and ranges are written out as plain text, so a change to the Default constants,
// MostParts, the limits in Apply or the Options table has to be repeated here by hand.
constexpr std::string_view Usage =
    R"(Usage: pokorina-sim COMMAND [OPTIONS]
       pokorina-sim help | --help | --version

Plays and analyses the ポコリナ machine with the game's own code.

Commands:
  simulate   play seeded games headlessly with the game's own tick and keys
  analyse    exact payout figures, computed over every branch of the game's draws
  graph      draw the coins of a simulated session, or of a play history, as an SVG picture
  estimate   the chances of the hidden Setting and Mode, worked out exactly from a play
             history

Options of simulate and graph:
  --seed N      seed of the random stream (default: POKORINA_SEED, else the clock)
  --setting S   the machine's starting Setting, 1..8 (default 4)
  --mode M      the machine's starting Mode, 1..8 (default 5)
  --coins C     the starting credit, 0..2147483647 (default 1000); below 51 coins the
                game starts with a new machine, which draws its own Setting and Mode
  --bet B       coins bet every game, 1..5 (default 3)
  --games N     games to play (default 1000000 for simulate, 5000 for graph)
simulate only:
  --history FILE  append every game and event to the play history FILE (created when
                missing), as the game keeps History.db, marked as simulated: a history the
                game keeps is refused, never added to
  --jobs N      play the games in N parts at once, 1..256 (default 1), one per core: N
                independent sessions of the same start, each N-th of the games, their
                totals merged. Part 1 plays the seed itself; part k (k >= 2) plays the seed
                SplitMix64(seed + (k - 1) * 0x9E3779B97F4A7C15), so the same --seed and
                --jobs repeat exactly and --jobs 1 is the plain session. The summary shows
                the credit's lowest and highest over the parts instead of one coin history
  --trace       print a line per game as it ends, G S1S2S3 WIN REACH SETTING MODE COINS
                TICKS (stop indices 1..7 of reels 1..3, the win, reach 0..2, Setting,
                Mode, coins and the ticks since the previous game), then
                games=N bet=B won=W rtp=R (B coins a game, R = W / (N * B), 0 for no game)
graph only:
  --out FILE    the SVG file to write (default slump.svg)
  --history FILE  draw the games of the play history FILE (such as the game's History.db)
                instead of simulating; top prizes are marked. The options of a simulated
                session are refused with it.
analyse only:
  --bet B       analyse one bet, 1..5 (default: every bet)
estimate only:
  --history FILE  the play history to read (default History.db, as the game keeps it)
  --svg FILE    also draw the chance of each Setting over the games as an SVG picture
  --bet B       the bet of the games ahead, 1..5, for what going on is worth (default: the
                bet of the session's last game, else 3)

estimate reads the games since the last new machine (runs that go on with the machine kept in
Coin.dat are one session) and prints the chance of each Setting 1..8 and of the current Mode
1..8, then the most likely of each: setting S p=P mode M p=Q. The chances are exact: every
draw of the outcome draw, the spin start and the crawl is walked for every hidden state. Then
what going on is worth: the coins expected to be won less those bet over the next 100 games
at the bet, on this machine as the estimate has it, and on a new machine opened now from the
menu, less the coins it costs at the history's last credit (a fifth; a credit topped up to 50
can make it a gain); both for a player who keeps the bet and does not run out of coins.

The player presses Space once per coin, then Enter when betting fewer than five coins. When
the credit no longer covers the bet, the player stops: the games played so far are reported
and the summary says so. Without --trace, simulate ends with a summary table and shows a
progress line with the time left on stderr while it plays, when stderr is a terminal. Ctrl+C
ends simulate after the games under way with the summary of the games played so far (and
their history kept), and graph with the graph of them.

analyse follows a player who always bets the same coins and never runs out of them, as a
Markov chain over the hidden (Setting, Mode); a real player can run out of coins.

Exit status: 0 on success, 1 when a file cannot be read or written (the standard output
too), 2 for a bad command line or POKORINA_SEED, 130 for a simulate or graph ended by Ctrl+C.
)";

// A new option needs an enumerator, a row in Options and a case in Apply. Allows and
// ShapesTheSession need a look too: simulate, graph and ShapesTheSession list what they exclude,
// so a new option counts as accepted and as session-shaping until it is named there.
enum class Option { Seed, Setting, Mode, Coins, Bet, Games, Jobs, Trace, Out, History, Svg };

struct OptionSpec {
    std::string_view name;
    Option option;
    bool takesValue;
};

// One table serves every command; a name found here may still be refused by Allows for the command
// at hand.
constexpr OptionSpec Options[] = {
    {"--seed", Option::Seed, true}, {"--setting", Option::Setting, true},
    {"--mode", Option::Mode, true}, {"--coins", Option::Coins, true},
    {"--bet", Option::Bet, true},   {"--games", Option::Games, true},
    {"--jobs", Option::Jobs, true}, {"--trace", Option::Trace, false},
    {"--out", Option::Out, true},   {"--history", Option::History, true},
    {"--svg", Option::Svg, true},
};

// the options that shape a simulated session
bool ShapesTheSession(Option option) {
    // The answer matters only to graph's check against --history. Jobs and Svg would count as
    // shaping too, but Allows refuses both for graph before the question can arise.
    return option != Option::Trace && option != Option::Out && option != Option::History;
}

bool Allows(SimCommand command, Option option) {
    switch (command) {
    case SimCommand::Simulate:
        return option != Option::Out && option != Option::Svg;
    case SimCommand::Graph:
        return option != Option::Trace && option != Option::Svg && option != Option::Jobs;
    case SimCommand::Analyse:
        return option == Option::Bet;
    case SimCommand::Estimate:
        return option == Option::History || option == Option::Svg || option == Option::Bet;
    // Help and Version take no options; the parser returns for them before it reads any.
    default:
        return false;
    }
}

std::string_view CommandName(SimCommand command) {
    switch (command) {
    case SimCommand::Simulate:
        return "simulate";
    case SimCommand::Graph:
        return "graph";
    case SimCommand::Estimate:
        return "estimate";
    // Stands for Analyse; the parser asks for a name only once one of the four working commands is
    // chosen.
    default:
        return "analyse";
    }
}

// Reads a whole decimal number in [low, high] into value, or says what is wrong with it.
template <class Number>
std::string ReadNumber(std::string_view name, std::string_view text, Number low, Number high,
                       Number& value) {
    const std::string quoted = std::string(name) + " '" + std::string(text) + "'";
    // A minus followed by digits only, such as -5, gets its own message. A lone "-" or "-x" falls
    // through to the whole-number check.
    if (text.starts_with('-') && text.size() > 1 &&
        text.find_first_not_of("0123456789", 1) == std::string_view::npos) {
        return quoted + " must not be negative";
    }
    // Digits only, so "+5", " 5" and "1.5" are refused here. std::from_chars alone would stop at
    // the point in "1.5" and report success with 1.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return quoted + " is not a whole number";
    }
    // A number too large for the type comes back as an error and is reported as out of range. One
    // that fits the type but not the limits has already been written to value: --bet 9 stores 9
    // and then fails with "must lie in 1..5". The caller must therefore drop the target on an
    // error, as the parser does by returning a fresh line through Failed.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
        return quoted + " must lie in " + std::to_string(low) + ".." + std::to_string(high);
    }
    return {};
}

// Reads a file name into file, or says that the option needs one.
std::string ReadFileName(std::string_view name, std::string_view text, std::string& file) {
    // Reached by "--out=" as well as by an empty argument after --out.
    if (text.empty()) {
        return std::string(name) + " needs a file name";
    }
    file = text;
    return {};
}

// Stores one option's value in line and returns an empty string on success, or the message to
// show. On failure line may be half changed and must not be used.
std::string Apply(SimCommandLine& line, Option option, std::string_view name,
                  std::string_view value) {
    switch (option) {
    case Option::Seed:
        line.SeedGiven = true;
        return ReadNumber<std::uint64_t>(name, value, 0, std::numeric_limits<std::uint64_t>::max(),
                                         line.Start.Seed);
    case Option::Setting:
        return ReadNumber<std::int32_t>(name, value, 1, 8, line.Start.Setting);
    case Option::Mode:
        return ReadNumber<std::int32_t>(name, value, 1, 8, line.Start.Mode);
    case Option::Coins:
        return ReadNumber<std::int32_t>(name, value, 0, std::numeric_limits<std::int32_t>::max(),
                                        line.Start.Coins);
    case Option::Bet:
        line.BetGiven = true;
        return ReadNumber<std::int32_t>(name, value, 1, 5, line.Start.Bet);
    case Option::Games:
        return ReadNumber<std::int64_t>(name, value, 0, std::numeric_limits<std::int64_t>::max(),
                                        line.Games);
    case Option::Jobs:
        return ReadNumber<std::int32_t>(name, value, 1, MostParts, line.Jobs);
    case Option::Trace:
        line.Trace = true;
        return {};
    case Option::Out:
        return ReadFileName(name, value, line.OutFile);
    case Option::History:
        return ReadFileName(name, value, line.HistoryFile);
    case Option::Svg:
        return ReadFileName(name, value, line.SvgFile);
    }
    return {};
}

// The line returned with an error is a default one, whose Command is Help, so a caller has to look
// at Error first or a refused line would pass for a request for help.
ParsedCommandLine Failed(std::string error) {
    return {SimCommandLine{}, std::move(error)};
}

} // namespace

std::string_view SimUsage() {
    return Usage;
}

ParsedCommandLine ParseSimCommandLine(std::span<const std::string_view> arguments) {
    SimCommandLine line;
    // The seed 0 is only a placeholder while SeedGiven is false; an explicit --seed 0 differs from
    // it by that flag alone.
    line.Start = SessionStart{0, DefaultSetting, DefaultMode, DefaultCoins, DefaultBet};
    if (arguments.empty()) {
        return Failed("no command given (simulate, analyse, graph or estimate)");
    }
    const std::string_view first = arguments.front();
    // Help and version are answered at once, and whatever follows them is not checked.
    if (first == "help" || first == "--help" || first == "-h") {
        return {line, {}};
    }
    if (first == "--version") {
        line.Command = SimCommand::Version;
        return {line, {}};
    }
    if (first == "simulate") {
        line.Command = SimCommand::Simulate;
        line.Games = DefaultSimulateGames;
    } else if (first == "analyse") {
        line.Command = SimCommand::Analyse;
    } else if (first == "graph") {
        line.Command = SimCommand::Graph;
        line.Games = DefaultGraphGames;
        line.OutFile = "slump.svg";
    } else if (first == "estimate") {
        line.Command = SimCommand::Estimate;
        // Only estimate starts with a history name. For simulate and graph an empty HistoryFile
        // means that --history was not given, which the checks after the loop rely on.
        line.HistoryFile = "History.db";
    } else if (first.starts_with('-')) {
        // The command has to come first: "--seed 1 simulate" ends here with unknown option
        // '--seed'.
        return Failed("unknown option '" + std::string(first) + "'");
    } else {
        return Failed("unknown command '" + std::string(first) + "'");
    }

    std::string_view sessionOption; // the first option given that shapes a simulated session
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // Help after a command drops the options read so far, but a mistake before it is reported
        // instead. In "--out --help" the second word is taken as the file name and never gets
        // here.
        if (argument == "--help" || argument == "-h") {
            return {SimCommandLine{}, {}};
        }
        // Splits at the first equals sign only: "--out=a=b" gives the name --out and the value
        // "a=b". Without one, find returns npos and substr keeps the whole argument as the name.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const OptionSpec* spec = nullptr;
        for (const OptionSpec& candidate : Options) {
            if (candidate.name == name && argument.starts_with("--")) {
                spec = &candidate;
            }
        }
        // The null test must come first, since Allows needs spec. A known option of another
        // command gets the same message as a misspelt one: "simulate --svg" reports unknown option
        // '--svg'.
        if (spec == nullptr || !Allows(line.Command, spec->option)) {
            const std::string what = argument.starts_with('-') ? "option" : "argument";
            return Failed(std::string(CommandName(line.Command)) + ": unknown " + what + " '" +
                          std::string(argument) + "'");
        }
        std::string_view value;
        if (!spec->takesValue) {
            if (equals != std::string_view::npos) {
                return Failed(std::string(name) + " takes no value");
            }
        } else if (equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // Steps over the value so that the loop does not read it as an option. The next
            // argument is taken whatever it looks like, which is how "--setting -3" reaches the
            // message about negative numbers.
            value = arguments[++i];
        } else {
            return Failed(std::string(name) + " needs a value");
        }
        if (std::string error = Apply(line, spec->option, name, value); !error.empty()) {
            return Failed(std::move(error));
        }
        // Keeps the table's name of the first such option, for the message below.
        if (ShapesTheSession(spec->option) && sessionOption.empty()) {
            sessionOption = spec->name;
        }
    }
    // Being given is what counts, not the value: graph with --history and --bet 3 is refused
    // although 3 is the default bet.
    if (line.Command == SimCommand::Graph && !line.HistoryFile.empty() && !sessionOption.empty()) {
        return Failed("graph: " + std::string(sessionOption) +
                      " shapes a simulated session and does not apply to --history");
    }
    if (line.Trace && line.Jobs > 1) {
        return Failed("--trace follows one session game by game: it takes no --jobs above 1");
    }
    // The history name that estimate has by default cannot trip this, because Allows refuses
    // --jobs there and Jobs stays 1.
    if (!line.HistoryFile.empty() && line.Jobs > 1) {
        return Failed("--history keeps one session game by game: it takes no --jobs above 1");
    }
    return {line, {}};
}

} // namespace pokorina::simulation
