/*
 * Turns the program's arguments into a command and a set of options, or into one line saying why
 * they cannot be run. The parser reads them once from left to right, and the first error, help or
 * version request ends it. Option names and value checks come from the player choices helpers,
 * asked by the name without its dashes. The usage text is a separate literal, so a changed option
 * or key has to be changed there by hand too.
 */
#include "shell/CommandLineOptions.h"

#include "shell/PlayerChoices.h"

namespace pokorina {

namespace {

// A raw literal: line breaks and column spacing print as typed. It repeats rules kept in code,
// such as the fifth coin (Bet > 4 in PlayKeys).
constexpr std::string_view Usage =
    R"(Usage: pokorina [--scale N|fit] [--reduce-flashing] [--volume N] [--no-history]
                [--data-counter]
       pokorina --help | --version

ポコリナ, a three-reel pachislot game played with the keyboard or a gamepad.

Keys:
  Space       bet a coin (the fifth starts the reels); in the menu, carry out the item
  Enter       start the reels; with no coin bet, repeat the last bet
  F1          open the menu between games
  Up, Down    move the menu's selection
  Esc         quit, giving up a tenth of the coins
  F2          show or hide the data counter beside the picture
  F3          next reel background
  F5          switch the full-screen colour depth (16 or 8 bits)
  Alt+F8      switch between window and full screen

Gamepad (any pad SDL knows as a game controller, plugged in at any time):
  A           as Space         Start       as Enter
  Back        as F1            Up, Down    (D-pad) as Up, Down
  Y           as F3            quitting stays on the keyboard (it costs coins)

Options:
  --scale N           show each pixel as an N x N block in the window, N in 1..8 (default 1)
  --scale fit         the largest such window that fits the desktop
  --reduce-flashing   the top-prize celebration changes its picture at most 3 times a second
  --volume N          the volume of every sound, 0 (silent) to 100 (default 100)
  --no-history        keep no play history
  --data-counter      show the data counter beside the picture from the start (F2)
  --help, -h          show this text and stop
  --version           show the version and stop

Files:
  Coin.dat            the credit with the machine's setting and mode, in the current
                      directory; read at start, written when the game ends and at every F5
                      and Alt+F8
  $XDG_CONFIG_HOME/pokorina/pokorina.conf (~/.config/pokorina/pokorina.conf)
                      the settings file: the options above without dashes, one a
                      line ("scale 2", "reduce-flashing"), # for comments; the command
                      line wins
  History.db          the play history beside Coin.dat, with its History.db-wal and
                      History.db-shm while the game writes it; --no-history keeps none

Environment:
  POKORINA_SEED       a whole number (0..18446744073709551615) that seeds the game's random
                      numbers instead of the clock, to replay a run
  POKORINA_TICK_TRACE a file to write a line per tick to: the milliseconds since the start,
                      the state, phase, frame count, coins, bet, win, flash and picture shown

Exit status: 0 when the game ends, 1 when it cannot run or the last save of the coins
fails, 2 for a bad command line or POKORINA_SEED.
)";

// Options gathered before the error are dropped. Command still reads Play here, so Error has to be
// tested first.
ParsedGameCommandLine Failed(std::string error) {
    ParsedGameCommandLine parsed;
    parsed.Error = std::move(error);
    return parsed;
}

} // namespace

std::string_view GameUsage() {
    return Usage;
}

ParsedGameCommandLine ParseGameCommandLine(std::span<const std::string_view> arguments,
                                           const FormOptions& start) {
    ParsedGameCommandLine parsed;
    parsed.Options = start;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // "--scale=2" splits at 7 into the name "--scale" and the value "2". Without an equals
        // sign substr takes the whole argument as the name.
        const std::size_t equals = argument.find('=');
        const std::string_view name = argument.substr(0, equals);
        const bool hasValue = equals != std::string_view::npos;
        const bool stops = name == "--help" || name == "-h" || name == "--version";
        const ChoiceKind choice =
            name.starts_with("--") ? PlayerChoiceKind(name.substr(2)) : ChoiceKind::Unknown;
        // A name without two leading dashes is Unknown, so -h passes only because stops is tested
        // too.
        if (!stops && choice == ChoiceKind::Unknown) {
            const std::string what = argument.starts_with('-') ? "option" : "argument";
            return Failed("unknown " + what + " '" + std::string(argument) + "'");
        }
        // Comes before help and version are acted on, so "--help=x" is an error.
        if ((stops || choice == ChoiceKind::Flag) && hasValue) {
            return Failed(std::string(name) + " takes no value");
        }
        if (name == "--help" || name == "-h") {
            parsed.Command = GameCommand::Help;
            return parsed;
        }
        if (name == "--version") {
            parsed.Command = GameCommand::Version;
            return parsed;
        }
        std::string_view value;
        if (choice == ChoiceKind::Valued) {
            // An equals sign decides even with nothing after it: "--volume=" hands on an empty
            // value and leaves the next argument alone.
            if (hasValue) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                // The increment keeps the loop from reading the value as an option. Whatever
                // follows is taken, even "--help".
                value = arguments[++i];
            } else {
                return Failed(std::string(name) + " needs a value");
            }
        }
        // Only known choices get here, and their names start with two dashes, so substr(2) stays
        // in range. A flag hands on an empty value.
        std::string error = SetPlayerChoice(name.substr(2), value, name, parsed.Options.Player);
        if (!error.empty()) {
            return Failed(std::move(error));
        }
    }
    return parsed;
}

} // namespace pokorina
