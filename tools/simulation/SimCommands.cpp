#include "tools/simulation/SimCommands.h"

#include "analysis/MachineAnalysis.h"
#include "game/NewMachine.h"
#include "game/RandomSource.h"
#include "tools/simulation/ProgressLine.h"
#include "tools/simulation/SessionTally.h"
#include "tools/simulation/SlumpGraph.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>
#include <vector>

namespace pokorina::simulation {

namespace {

SessionStart StartOf(const SimCommandLine& line) {
    SessionStart start = line.Start;
    if (!line.SeedGiven) {
        start.Seed = SeedFromEnvironmentOrClock();
    }
    return start;
}

std::string StopNotice(PlayerStop stop, std::int64_t games) {
    const std::string after = " after " + std::to_string(games) + " games";
    return stop == PlayerStop::CreditLimit
               ? "the credit passed 2147483647 coins and wrapped" + after
               : "the player ran out of coins" + after;
}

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

} // namespace

int RunSimulate(const SimCommandLine& line, const SimOutput& output) {
    const SessionStart start = StartOf(line);
    SimulatedSession session(start);
    SessionTally tally(start.Bet, start.Coins);
    {
        // The trace lines show the progress themselves.
        ProgressLine progress(line.Trace ? nullptr : output.ProgressTerminal);
        for (std::int64_t game = 0; game < line.Games; ++game) {
            const std::optional<GameEnd> end = session.PlayNextGame();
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
    if (line.Trace) {
        output.Out << SummaryLine(tally) << '\n';
        if (session.Stop() != PlayerStop::StillPlaying) {
            output.Err << "pokorina-sim: " << StopNotice(session.Stop(), tally.Games()) << '\n';
        }
    } else {
        WriteSummaryTable(output.Out, tally, start.Seed, session.Stop());
    }
    return 0;
}

int RunAnalyse(const SimCommandLine& line, const SimOutput& output) {
    const std::vector<std::int32_t> bets = line.BetGiven ? std::vector<std::int32_t>{line.Start.Bet}
                                                         : std::vector<std::int32_t>{1, 2, 3, 4, 5};
    analysis::WriteMachineReport(output.Out, analysis::AnalyseMachine(bets));
    return 0;
}

int RunGraph(const SimCommandLine& line, const SimOutput& output) {
    const SessionStart start = StartOf(line);
    SimulatedSession session(start);
    SessionTally tally(start.Bet, start.Coins);
    std::vector<std::int32_t> coins{start.Coins};
    {
        ProgressLine progress(output.ProgressTerminal);
        for (std::int64_t game = 0; game < line.Games; ++game) {
            const std::optional<GameEnd> end = session.PlayNextGame();
            if (!end) {
                break;
            }
            tally.Add(*end);
            coins.push_back(end->Coins);
            progress.Update(game + 1, line.Games);
        }
    }
    std::ofstream file(line.OutFile, std::ios::binary | std::ios::trunc);
    file << SlumpGraphSvg(coins, GraphTitle(start, tally.Games(), session.Stop()));
    file.close();
    if (!file) {
        output.Err << "pokorina-sim: cannot write " << line.OutFile << ": " << std::strerror(errno)
                   << '\n';
        return 1;
    }
    output.Out << SummaryLine(tally) << '\n';
    if (session.Stop() != PlayerStop::StillPlaying) {
        output.Err << "pokorina-sim: " << StopNotice(session.Stop(), tally.Games()) << '\n';
    }
    return 0;
}

int PokorinaSimMain(std::span<const std::string_view> arguments, std::string_view version,
                    const SimOutput& output) {
    const ParsedCommandLine parsed = ParseSimCommandLine(arguments);
    if (!parsed.Error.empty()) {
        output.Err << "pokorina-sim: " << parsed.Error << " (see pokorina-sim --help)\n";
        return 2;
    }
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
    }
    return 0;
}

} // namespace pokorina::simulation
