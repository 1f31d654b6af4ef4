// What pokorina-sim does for each command.
#pragma once

#include "tools/simulation/CommandLine.h"

#include <atomic>
#include <cstdio>
#include <iosfwd>
#include <span>
#include <string_view>

namespace pokorina::simulation {

// Where a command writes: its results, its messages, and the terminal for the progress line
// (null for none); the flag that asks a simulation to stop (null for none), and whether a
// simulation has SIGINT set it (the program itself; Ctrl+C).
struct SimOutput {
    std::ostream& Out;
    std::ostream& Err;
    std::FILE* ProgressTerminal = nullptr;
    const std::atomic<bool>* Stop = nullptr;
    bool StopOnInterrupt = false;
};

// Plays the session of a simulate command line: with Trace a line per game and the summary
// line, else the summary table; with a HistoryFile every game and event goes to that play
// history too. A player who stops for want of coins ends the run early; with Trace a line on
// Err says so; the trace stops at the first line Out cannot take. Once Stop is set the run
// stops after the games under way (in every part), commits the history's last games and
// writes its summary of the games played, with a line on Err. Returns the exit status: 0; 1
// with a message on Err when the history cannot be kept; 130 when stopped.
int RunSimulate(const SimCommandLine& line, const SimOutput& output);

// Writes the exact analysis of the bets asked for. Returns the exit status, 0.
int RunAnalyse(const SimCommandLine& line, const SimOutput& output);

// Plays the session of a graph command line, or reads the games of its HistoryFile, and writes
// their slump graph to OutFile (a history's top prizes marked), then a summary line to Out.
// Once Stop is set the session ends after its game under way and the graph shows the games
// played. Returns 0; 1 with a message on Err when a file cannot be read or written; 130 when
// stopped.
int RunGraph(const SimCommandLine& line, const SimOutput& output);

// Writes the estimate of the hidden Setting and Mode from the play history, and with SvgFile
// its graph. Returns 0, or 1 with a message on Err when the history cannot be read, holds
// games the machine cannot show, or the graph cannot be written.
int RunEstimate(const SimCommandLine& line, const SimOutput& output);

// The whole program on the arguments after its name: a bad command line gets a one-line
// message on Err and status 2, and runs nothing. Returns the exit status.
int PokorinaSimMain(std::span<const std::string_view> arguments, std::string_view version,
                    const SimOutput& output);

} // namespace pokorina::simulation
