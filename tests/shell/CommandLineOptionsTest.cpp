// pokorina's command line: the choices it carries into the form, and bad lines refused with one
// line of reason.
#include "shell/CommandLineOptions.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace pokorina {
namespace {

// Lets a test write its arguments as a plain list. The views point at string literals, so they
// stay valid once the vector is gone.
ParsedGameCommandLine Parse(std::initializer_list<std::string_view> arguments) {
    const std::vector<std::string_view> list(arguments);
    return ParseGameCommandLine(list);
}

TEST(GameCommandLine, NoOptionsPlaysWithTheGamesOwnDefaults) {
    // An empty command line is valid: it gives no error and leaves the options at their defaults.
    const ParsedGameCommandLine parsed = Parse({});
    EXPECT_EQ(parsed.Error, "");
    EXPECT_EQ(parsed.Command, GameCommand::Play);
    EXPECT_FALSE(parsed.Options.Player.Scale.Fit);
    EXPECT_EQ(parsed.Options.Player.Scale.Factor, 1);
    EXPECT_FALSE(parsed.Options.Player.ReduceFlashing);
    EXPECT_EQ(parsed.Options.Player.Volume, 100);
    EXPECT_TRUE(parsed.Options.Player.History);
    EXPECT_EQ(parsed.Options.Backend, DisplayBackend::Window);
    EXPECT_EQ(parsed.Options.Sound, SoundOutput::Default);
    EXPECT_EQ(parsed.Options.CoinFile, "Coin.dat");
}

TEST(GameCommandLine, EveryOptionReachesItsField) {
    // Scale, flashing, volume and history differ here from the defaults checked above, so a field
    // that is not written shows up. Both spellings occur, the value as the next argument and after
    // an equals sign.
    const ParsedGameCommandLine parsed = Parse(
        {"--scale", "3", "--reduce-flashing", "--volume=0", "--no-history", "--data-counter"});
    ASSERT_EQ(parsed.Error, "");
    EXPECT_EQ(parsed.Command, GameCommand::Play);
    EXPECT_FALSE(parsed.Options.Player.Scale.Fit);
    EXPECT_EQ(parsed.Options.Player.Scale.Factor, 3);
    EXPECT_TRUE(parsed.Options.Player.ReduceFlashing);
    EXPECT_EQ(parsed.Options.Player.Volume, 0);
    EXPECT_FALSE(parsed.Options.Player.History);
    EXPECT_TRUE(parsed.Options.Player.DataCounter);
}

TEST(GameCommandLine, ScalesAndVolumesAtTheirLimits) {
    // Holds the expected values of both options, so a case for one also shows that the other keeps
    // its default.
    struct Case {
        std::vector<std::string_view> arguments;
        bool fit;
        std::int32_t factor;
        std::int32_t volume;
    };
    // The last --scale wins, and a number after fit switches Fit off again. With fit alone the
    // factor stays 1. Leading zeros are accepted and read as decimal, so 007 is 7.
    const Case cases[] = {
        {{"--scale", "1"}, false, 1, 100},    {{"--scale=8"}, false, 8, 100},
        {{"--scale", "fit"}, true, 1, 100},   {{"--scale", "fit", "--scale", "2"}, false, 2, 100},
        {{"--volume", "100"}, false, 1, 100}, {{"--volume", "7"}, false, 1, 7},
        {{"--volume", "007"}, false, 1, 7},
    };
    for (const Case& c : cases) {
        const ParsedGameCommandLine parsed = ParseGameCommandLine(c.arguments);
        SCOPED_TRACE(c.arguments.front());
        ASSERT_EQ(parsed.Error, "");
        EXPECT_EQ(parsed.Options.Player.Scale.Fit, c.fit);
        EXPECT_EQ(parsed.Options.Player.Scale.Factor, c.factor);
        EXPECT_EQ(parsed.Options.Player.Volume, c.volume);
    }
}

TEST(GameCommandLine, HelpAndVersionStopBeforeAnythingElse) {
    EXPECT_EQ(Parse({"--help"}).Command, GameCommand::Help);
    EXPECT_EQ(Parse({"-h"}).Command, GameCommand::Help);
    // Help wins over what stands around it: the volume of 900 would be refused on its own, but
    // here the command is still Help.
    EXPECT_EQ(Parse({"--scale", "2", "--help", "--volume", "900"}).Command, GameCommand::Help);
    EXPECT_EQ(Parse({"--version"}).Command, GameCommand::Version);
}

TEST(GameCommandLine, BadLinesAreRefusedWithOneLineOfReason) {
    struct BadLine {
        std::vector<std::string_view> arguments;
        // A part that the error must contain, not its whole text.
        std::string_view saying;
    };
    // Scales 0 and 9 lie just outside 1..8, and volume 101 just above 100. Others fail for their
    // form: a fraction, capitals, a plus sign, a percent mark. An empty value after the equals
    // sign counts as given, unlike a missing one, and a number too long for 64 bits is refused
    // rather than wrapped into the range.
    const BadLine badLines[] = {
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
        {{"Coin.dat"}, "unknown argument 'Coin.dat'"},
        {{"-scale", "2"}, "unknown option '-scale'"},
        {{"--scale", "0"}, "--scale '0' must be fit or a whole number in 1..8"},
        {{"--scale", "9"}, "--scale '9' must be fit or a whole number in 1..8"},
        {{"--scale=2.5"}, "must be fit or a whole number in 1..8"},
        {{"--scale", "FIT"}, "must be fit or a whole number in 1..8"},
        {{"--scale", "-1"}, "must be fit or a whole number in 1..8"},
        {{"--scale="}, "--scale '' must be fit"},
        {{"--scale"}, "--scale needs a value"},
        {{"--volume", "101"}, "--volume '101' must be a whole number in 0..100"},
        {{"--volume", "-5"}, "--volume '-5' must be a whole number in 0..100"},
        {{"--volume", "+5"}, "must be a whole number in 0..100"},
        {{"--volume", "50%"}, "must be a whole number in 0..100"},
        {{"--volume", "99999999999999999999"}, "must be a whole number in 0..100"},
        {{"--volume"}, "--volume needs a value"},
        {{"--reduce-flashing=yes"}, "--reduce-flashing takes no value"},
        {{"--no-history=1"}, "--no-history takes no value"},
        {{"--data-counter=1"}, "--data-counter takes no value"},
        {{"--help=me"}, "--help takes no value"},
    };
    for (const BadLine& bad : badLines) {
        const ParsedGameCommandLine parsed = ParseGameCommandLine(bad.arguments);
        EXPECT_NE(parsed.Error.find(bad.saying), std::string::npos)
            << "'" << bad.saying << "' not in: " << parsed.Error;
        // The reason must stay on one line, so no line break may occur, not even at the end.
        EXPECT_EQ(parsed.Error.find('\n'), std::string::npos) << parsed.Error;
    }
}

TEST(GameCommandLine, UsageListsEveryKeyOptionAndTheSeed) {
    const std::string_view usage = GameUsage();
    // Each word is looked up on its own, so the order and layout of the usage text may change, but
    // a renamed key, option or file must be changed here too.
    for (const std::string_view word :
         {"Space", "Enter", "F1", "F2", "Up, Down", "Esc", "F3", "F5", "Alt+F8", "--scale N|fit",
          "--reduce-flashing", "--volume N", "--no-history", "--data-counter", "--help",
          "--version", "POKORINA_SEED", "Coin.dat", "pokorina.conf"}) {
        EXPECT_NE(usage.find(word), std::string_view::npos) << word;
    }
    for (const std::string_view word :
         {"History.db", "History.db-wal", "History.db-shm", "POKORINA_TICK_TRACE"}) {
        EXPECT_NE(usage.find(word), std::string_view::npos) << word;
    }
    // a refused seed ends the game as a bad option does
    EXPECT_NE(usage.find("2 for a bad command line or POKORINA_SEED"), std::string_view::npos);
}

} // namespace
} // namespace pokorina
