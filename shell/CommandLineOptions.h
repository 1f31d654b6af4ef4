// pokorina's command line: its options, their checks, and the usage text that lists them with
// the keys of the game.
#pragma once

#include "shell/GameForm.h"

#include <span>
#include <string>
#include <string_view>

namespace pokorina {

enum class GameCommand { Play, Help, Version };

// A parsed command line: what to do and, to play, the player's choices in Options; or the
// one-line reason it cannot be run.
struct ParsedGameCommandLine {
    GameCommand Command = GameCommand::Play;
    FormOptions Options;
    std::string Error; // empty when the line can be run
};

// parses the arguments after the program name; checks every value's form and range. Options
// not on the command line keep their values in start (the settings file's, or FormOptions'
// defaults).
ParsedGameCommandLine ParseGameCommandLine(std::span<const std::string_view> arguments,
                                           const FormOptions& start = FormOptions{});

// the text that --help prints, and that follows the message of a bad command line
std::string_view GameUsage();

} // namespace pokorina
