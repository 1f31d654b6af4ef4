// The command line of pokorina-sim: its subcommands, their options and the usage text.
#pragma once

#include "tools/simulation/SimulatedSession.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pokorina::simulation {

enum class SimCommand { Help, Version, Simulate, Analyse, Graph, Estimate };

struct SimCommandLine {
    SimCommand Command = SimCommand::Help;
    SessionStart Start;
    // whether --seed was given; without it the seed comes from POKORINA_SEED or the clock
    bool SeedGiven = false;
    std::int64_t Games = 0;
    // simulate's parts: independent sessions played at once, their totals merged
    std::int32_t Jobs = 1;
    bool Trace = false;
    std::string OutFile;
    // simulate: the play history the games are appended to; graph: the history to draw; empty
    // for none; estimate: the history to read (History.db unless given)
    std::string HistoryFile;
    // estimate: the SVG file of the Setting's chances over the games; empty for none
    std::string SvgFile;
    // whether --bet was given; analyse takes every bet 1..5 without it
    bool BetGiven = false;
};

// A parsed command line, or the one-line reason it cannot be run.
struct ParsedCommandLine {
    SimCommandLine Line;
    std::string Error; // empty when the line can be run
};

// parses the arguments after the program name; checks every value's form and range
ParsedCommandLine ParseSimCommandLine(std::span<const std::string_view> arguments);

// the text that --help prints
std::string_view SimUsage();

// the defaults of the options
constexpr std::int32_t DefaultSetting = 4;
constexpr std::int32_t DefaultMode = 5;
constexpr std::int32_t DefaultCoins = 1000;
constexpr std::int32_t DefaultBet = 3;
constexpr std::int64_t DefaultSimulateGames = 1000000;
constexpr std::int64_t DefaultGraphGames = 5000;

} // namespace pokorina::simulation
