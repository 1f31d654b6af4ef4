/*
 * Runs the commands of pokorina-sim and turns their outcome into an exit status. PokorinaSimMain
 * parses the arguments and hands the parsed line to one Run function, which writes results to Out
 * and trouble to Err. The simulating commands settle the seed once, play game by game into a tally
 * until the count is reached, the session ends or a stop is asked for, and report what was played
 * even when cut short. The graph of a history and the estimate play nothing: they read a history
 * file and work from its entries.
 */
#include "tools/simulation/SimCommands.h"

#include "analysis/GameLikelihood.h"
#include "analysis/MachineAnalysis.h"
#include "analysis/RunningEstimate.h"
#include "game/NewMachine.h"
#include "game/RandomSource.h"
#include "history/HistoryReader.h"
#include "history/SqliteConnection.h"
#include "tools/simulation/EstimateCommand.h"
#include "tools/simulation/Interruption.h"
#include "tools/simulation/ProgressLine.h"
#include "tools/simulation/SessionParts.h"
#include "tools/simulation/SessionTally.h"
#include "tools/simulation/SettingGraph.h"
#include "tools/simulation/SlumpGraph.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <vector>

namespace pokorina::simulation {

namespace {

// Called once per run, and the result is passed on: the seed chosen here is the one the summary
// table or the graph's title names, so the run can be repeated from it.
SessionStart StartOf(const SimCommandLine& line) {
    SessionStart start = line.Start;
    if (!line.SeedGiven) {
        start.Seed = SeedFromEnvironmentOrClock();
    }
    return start;
}

// Whatever is not CreditLimit reads as out of coins, so callers first make sure that stop is not
// StillPlaying.
std::string StopNotice(PlayerStop stop, std::int64_t games) {
    const std::string after = " after " + std::to_string(games) + " games";
    return stop == PlayerStop::CreditLimit
               ? "the credit passed 2147483647 coins and wrapped" + after
               : "the player ran out of coins" + after;
}

// games is the number played, which is lower than the number asked for when the run ended early.
std::string GraphTitle(const SessionStart& start, std::int64_t games, PlayerStop stop) {
    std::string title = "ポコリナ coins over " + std::to_string(games) + " games: seed " +
                        std::to_string(start.Seed) + ", ";
    // A new machine draws a Setting and Mode of its own.
    title += StartsOnNewMachine(start.Coins) ? std::string("new machine")
                                             : "Setting " + std::to_string(start.Setting) +
                                                   ", Mode " + std::to_string(start.Mode);
    title += ", bet " + std::to_string(start.Bet);
    if (stop != PlayerStop::StillPlaying) {
        title += stop == PlayerStop::OutOfCoins ? " (out of coins)" : " (credit wrapped)";
    }
    return title;
}

// The session's play history, when the command line asks for one; its trouble goes to Err and
// is remembered, for the exit status.
std::optional<SessionHistory> HistoryOf(const SimCommandLine& line, const SimOutput& output,
                                        bool& trouble) {
    if (line.HistoryFile.empty()) {
        return std::nullopt;
    }
    // The callback holds references to output and trouble, so both must outlive the session that
    // takes this history.
    return SessionHistory{line.HistoryFile, [&output, &trouble](const std::string& message) {
                              output.Err << "pokorina-sim: " << message << '\n';
                              trouble = true;
                          }};
}

bool WriteSvg(const std::string& file, const std::string& svg, const SimOutput& output) {
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << svg;
    stream.close();
    // Tested after close, because buffered text may reach the file only then. The stream's failure
    // state sticks, so this one test covers opening, writing and closing.
    if (!stream) {
        output.Err << "pokorina-sim: cannot write " << file << ": " << std::strerror(errno) << '\n';
        return false;
    }
    return true;
}

// graph --history: the coins over the games of a play history, with its top prizes.
int RunGraphOfHistory(const SimCommandLine& line, const SimOutput& output) {
    std::vector<HistoryEntry> entries;
    try {
        entries = ReadHistory(line.HistoryFile);
    } catch (const HistoryError& error) {
        output.Err << "pokorina-sim: cannot read the play history " << line.HistoryFile << ": "
                   << error.what() << '\n';
        return 1;
    }
    // coins[0] is the credit before the first game and coins[n] the credit after game n, so the
    // list is one longer than the number of games.
    std::vector<std::int32_t> coins;
    std::vector<std::int64_t> topPrizes;
    std::int64_t bet = 0;
    std::int64_t won = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].Kind != HistoryKind::Game) {
            continue;
        }
        // Without an entry before it, the first game is undone: a credit of 52 after a win of 5 on
        // a bet of 3 gives 52 - 5 + 3 = 50.
        if (coins.empty()) {
            // the credit before the first game: that of the entry before it
            coins.push_back(i > 0 ? entries[i - 1].Coins
                                  : entries[i].Coins - entries[i].Game.Win + entries[i].Game.Bet);
        }
        coins.push_back(entries[i].Coins);
        bet += entries[i].Game.Bet;
        won += entries[i].Game.Win;
        // Only the top prize pays 200 coins or more.
        if (entries[i].Game.Win >= 200) {
            // The game's credit is already in the list, so size - 1 is its number counted from 1,
            // matching its index in coins.
            topPrizes.push_back(static_cast<std::int64_t>(coins.size()) - 1);
        }
    }
    // A history without games leaves coins empty, and the count must then be 0, not -1.
    const auto games = coins.empty() ? 0 : static_cast<std::int64_t>(coins.size()) - 1;
    const std::string title = "ポコリナ coins over " + std::to_string(games) + " games of " +
                              std::filesystem::path(line.HistoryFile).filename().string();
    if (!WriteSvg(line.OutFile, SlumpGraphSvg(coins, title, topPrizes), output)) {
        return 1;
    }
    output.Out << "games=" << games << " bet=" << bet << " won=" << won
               << " top-prizes=" << topPrizes.size() << '\n';
    return 0;
}

} // namespace

namespace {

// Without a flag a run can't be stopped this way. Relaxed order is enough, as the flag guards no
// other data.
bool StopAsked(const SimOutput& output) {
    return output.Stop != nullptr && output.Stop->load(std::memory_order_relaxed);
}

// A simulation, whose games can be cut short.
void LetInterruptStop(const SimOutput& output) {
    // The signal handler holds for the whole process, so it is installed only when the caller asks
    // for it.
    if (output.StopOnInterrupt) {
        CatchInterrupt();
    }
}

// After the summary of a stopped run: says so, and gives its status.
int ReportStop(const SimOutput& output, std::int64_t games) {
    output.Err << "pokorina-sim: interrupted after " << games << " games\n";
    return InterruptedStatus;
}

int RunSimulateInParts(const SimCommandLine& line, const SimOutput& output) {
    const SessionStart start = StartOf(line);
    // A SessionTally can't be made without a bet and a credit, so this empty result stands in
    // until PlayParts returns. It is declared outside the block below because the table needs it
    // after the progress line is gone.
    PartsResult result{SessionTally(start.Bet, start.Coins)};
    {
        // The block ends the life of progress, which wipes its line before the table is written.
        ProgressLine progress(output.ProgressTerminal);
        result = PlayParts(
            start, line.Games, line.Jobs,
            [&](std::int64_t done) { progress.Show(done, line.Games); }, output.Stop);
    }
    WritePartsSummaryTable(output.Out, result.Totals, start.Seed, line.Jobs, result.OutOfCoins,
                           result.CreditLimit);
    // The flag is read again after the table, so a run stopped early still shows its totals and
    // then returns the interrupted status.
    return StopAsked(output) ? ReportStop(output, result.Totals.Games()) : 0;
}

} // namespace

int RunSimulate(const SimCommandLine& line, const SimOutput& output) {
    LetInterruptStop(output);
    if (line.Jobs > 1) {
        return RunSimulateInParts(line, output);
    }
    const SessionStart start = StartOf(line);
    bool historyTrouble = false;
    // Held by pointer so that the session can be closed before the summary, while this function
    // still has work to do.
    auto session =
        std::make_unique<SimulatedSession>(start, HistoryOf(line, output, historyTrouble));
    // Trouble reported while the session was being set up ends the command before a game is
    // played.
    if (historyTrouble) {
        return 1;
    }
    SessionTally tally(start.Bet, start.Coins);
    {
        // The trace lines show the progress themselves.
        ProgressLine progress(line.Trace ? nullptr : output.ProgressTerminal);
        // The stop flag is looked at between games, so a game under way is finished and counted.
        for (std::int64_t game = 0; game < line.Games && !StopAsked(output); ++game) {
            const std::optional<GameEnd> end = session->PlayNextGame();
            if (!end) {
                break;
            }
            tally.Add(*end);
            if (line.Trace) {
                output.Out << TraceLine(*end) << '\n';
                if (!output.Out) {
                    break; // nobody reads the trace any more: the caller reports the failure
                }
            }
            progress.Update(game + 1, line.Games);
        }
    }
    // Read now, since the session is gone after the reset below.
    const PlayerStop stop = session->Stop();
    // Closing the session commits the history's last batch.
    session.reset();
    // With a trace, Out carries the trace lines and one summary line, and an early stop is told on
    // Err. Without one, the table itself tells it.
    if (line.Trace) {
        output.Out << SummaryLine(tally) << '\n';
        if (stop != PlayerStop::StillPlaying) {
            output.Err << "pokorina-sim: " << StopNotice(stop, tally.Games()) << '\n';
        }
    } else {
        WriteSummaryTable(output.Out, tally, start.Seed, stop);
    }
    // Tested a second time because trouble can come up during play or in the last commit. The
    // summary is out by then, and status 1 takes precedence over the interrupted status.
    if (historyTrouble) {
        return 1;
    }
    return StopAsked(output) ? ReportStop(output, tally.Games()) : 0;
}

int RunAnalyse(const SimCommandLine& line, const SimOutput& output) {
    // A bet given on the command line narrows the report to that bet; otherwise bets 1 to 5 are
    // analysed.
    const std::vector<std::int32_t> bets = line.BetGiven ? std::vector<std::int32_t>{line.Start.Bet}
                                                         : std::vector<std::int32_t>{1, 2, 3, 4, 5};
    analysis::WriteMachineReport(output.Out, analysis::AnalyseMachine(bets));
    return 0;
}

// With a history file the graph is drawn from its entries and nothing is simulated. Otherwise a
// session is played here, and only its tally and a thinned line of coins are kept.
int RunGraph(const SimCommandLine& line, const SimOutput& output) {
    if (!line.HistoryFile.empty()) {
        return RunGraphOfHistory(line, output);
    }
    LetInterruptStop(output);
    const SessionStart start = StartOf(line);
    SimulatedSession session(start);
    SessionTally tally(start.Bet, start.Coins);
    // However many games: the line keeps a few points a pixel column.
    SlumpLine coins(SlumpGraphColumns());
    // The starting credit goes in first, so the line begins before game 1.
    coins.Add(start.Coins);
    {
        ProgressLine progress(output.ProgressTerminal);
        for (std::int64_t game = 0; game < line.Games && !StopAsked(output); ++game) {
            const std::optional<GameEnd> end = session.PlayNextGame();
            if (!end) {
                break;
            }
            tally.Add(*end);
            coins.Add(end->Coins);
            progress.Update(game + 1, line.Games);
        }
    }
    // An interrupted run still gets its picture, titled with the games played. If the picture
    // can't be written, status 1 is returned and no summary follows.
    if (!WriteSvg(line.OutFile,
                  SlumpGraphSvg(coins, GraphTitle(start, tally.Games(), session.Stop())), output)) {
        return 1;
    }
    output.Out << SummaryLine(tally) << '\n';
    if (session.Stop() != PlayerStop::StillPlaying) {
        output.Err << "pokorina-sim: " << StopNotice(session.Stop(), tally.Games()) << '\n';
    }
    return StopAsked(output) ? ReportStop(output, tally.Games()) : 0;
}

// Reads the history once, feeding each event to the running estimate, then values going on from
// the states reached at its end. Printing waits until all of this has succeeded, so a history that
// fails halfway leaves Out empty and returns 1.
int RunEstimate(const SimCommandLine& line, const SimOutput& output) {
    // estimate and worth are declared outside the try block because they are printed after it,
    // when the likelihood and the running estimate are gone.
    analysis::SettingEstimate estimate;
    analysis::GoingOnWorth worth;
    // only the graph needs the chances after the games of the session
    const bool drawing = !line.SvgFile.empty();
    SettingSeries settingAfterGame;
    try {
        analysis::GameLikelihood likelihood;
        // one reading, where nobody waits on a game's step: only the bets it meets are walked
        analysis::RunningEstimate running(likelihood, analysis::SpinStartWalks::WhenNeeded);
        // The bet used to value going on: that of the last game on the current machine, or
        // DefaultBet if it has none yet. After games at 3 and 5 it is 5; a new machine sets it
        // back. A bet on the command line overrides it.
        std::int32_t lastBet = DefaultBet;
        // The event goes into running first, so the chances kept for the graph already include the
        // game just seen.
        const auto add = [&](const analysis::PlayEvent& event) {
            running.Add(event);
            if (event.What == analysis::PlayEvent::Kind::NewMachine) {
                lastBet = DefaultBet;
                // The graph covers only the games since the last new machine, so the points of the
                // machine before it are dropped.
                settingAfterGame.Clear();
            } else if (event.What == analysis::PlayEvent::Kind::Game) {
                lastBet = event.Game.Bet;
                if (drawing) {
                    settingAfterGame.Add(running.Setting());
                }
            }
        };
        const std::int32_t coins = ForEachPlayEvent(line.HistoryFile, add);
        estimate = running.Figures();
        worth = analysis::GoingOnValuation(likelihood, analysis::SpinStartWalks::WhenNeeded)
                    .Of(running.States(), coins, line.BetGiven ? line.Start.Bet : lastBet);
    } catch (const std::exception& error) {
        output.Err << "pokorina-sim: " << error.what() << '\n';
        return 1;
    }
    WriteEstimate(output.Out, estimate);
    WriteGoingOn(output.Out, worth);
    // The text is already printed here, so a picture that can't be written costs only the exit
    // status.
    if (drawing &&
        !WriteSvg(line.SvgFile,
                  SettingGraphSvg(settingAfterGame, "ポコリナ: the chance of each Setting over " +
                                                        std::to_string(estimate.Games) + " games"),
                  output)) {
        return 1;
    }
    return 0;
}

// Returns 0 on success, 1 when a file or history fails, 2 for a bad command line or seed, and
// InterruptedStatus for a stopped run. Only SeedError is caught here; other exceptions that a
// command lets through reach the caller.
int PokorinaSimMain(std::span<const std::string_view> arguments, std::string_view version,
                    const SimOutput& output) {
    const ParsedCommandLine parsed = ParseSimCommandLine(arguments);
    // A parse error is answered before the parsed line is used, so no command runs on half-read
    // options.
    if (!parsed.Error.empty()) {
        output.Err << "pokorina-sim: " << parsed.Error << " (see pokorina-sim --help)\n";
        return 2;
    }
    try {
        switch (parsed.Line.Command) {
        case SimCommand::Help:
            output.Out << SimUsage();
            return 0;
        case SimCommand::Version:
            output.Out << "pokorina-sim " << version << '\n';
            return 0;
        case SimCommand::Simulate:
            return RunSimulate(parsed.Line, output);
        case SimCommand::Analyse:
            return RunAnalyse(parsed.Line, output);
        case SimCommand::Graph:
            return RunGraph(parsed.Line, output);
        case SimCommand::Estimate:
            return RunEstimate(parsed.Line, output);
        }
    } catch (const SeedError& error) {
        // refused as a bad option is
        output.Err << "pokorina-sim: " << error.what() << '\n';
        return 2;
    }
    return 0;
}

} // namespace pokorina::simulation
