// The settings file: each line's choice taken, bad lines reported with their numbers while the
// rest applies, where the file is looked for, and the command line over it.
#include "shell/SettingsFile.h"
#include "shell/CommandLineOptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace pokorina {
namespace {

// Checks how settings text becomes player options and a list of problems, where the file is looked
// for, and how command-line arguments combine with it. The parsing tests hand text straight to
// ParseSettings, while those on SettingsFileOnDisk go through ReadSettingsFile with a real
// temporary folder. Both routes compare their options through ExpectChosen, which looks at five of
// them together, so a line that disturbs a neighbouring option fails too. The set {false, 1,
// false, 100, true} is what remains when no line applies.
struct Chosen {
    bool fit;
    std::int32_t factor;
    bool reduceFlashing;
    std::int32_t volume;
    bool history;
};

// Fills Chosen by position, so this order has to follow the order of its fields; the types alone
// would not reveal two swapped flags.
Chosen ChosenIn(const FormOptions& options) {
    return {options.Player.Scale.Fit, options.Player.Scale.Factor, options.Player.ReduceFlashing,
            options.Player.Volume, options.Player.History};
}

// Non-fatal checks let one call report every field that differs. DataCounter is not compared here
// and has a test of its own.
void ExpectChosen(const FormOptions& options, const Chosen& expected) {
    const Chosen chosen = ChosenIn(options);
    EXPECT_EQ(chosen.fit, expected.fit);
    EXPECT_EQ(chosen.factor, expected.factor);
    EXPECT_EQ(chosen.reduceFlashing, expected.reduceFlashing);
    EXPECT_EQ(chosen.volume, expected.volume);
    EXPECT_EQ(chosen.history, expected.history);
}

TEST(SettingsFile, EachWellFormedLineSetsItsChoice) {
    struct Case {
        std::string_view text;
        Chosen chosen;
    };
    // Besides plain lines, the rows cover a space, a tab or = as separator, CRLF line ends, a
    // trailing comment and a last line without a newline. A repeated setting takes its last value,
    // so scale 2 followed by scale 5 gives 5, and scale fit leaves the factor at 1.
    const Case cases[] = {
        {"", {false, 1, false, 100, true}},
        {"# nothing but a comment\n\n   \n", {false, 1, false, 100, true}},
        {"scale 2\n", {false, 2, false, 100, true}},
        {"scale=3", {false, 3, false, 100, true}},
        {"  scale = 4  \r\n", {false, 4, false, 100, true}},
        {"scale\tfit\n", {true, 1, false, 100, true}},
        {"reduce-flashing\n", {false, 1, true, 100, true}},
        {"volume 40 # quieter\n", {false, 1, false, 40, true}},
        {"volume 0\n", {false, 1, false, 0, true}},
        {"no-history\n", {false, 1, false, 100, false}},
        {"scale 2\nscale 5\n", {false, 5, false, 100, true}},
        {"scale 2\r\nreduce-flashing\r\nvolume 7\r\nno-history", {false, 2, true, 7, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const PlayerSettings settings = ParseSettings(c.text);
        // The message is built only when the check fails, so front() is never called on an empty
        // list.
        EXPECT_TRUE(settings.Problems.empty()) << settings.Problems.front().Reason;
        ExpectChosen(settings.Options, c.chosen);
    }
}

TEST(SettingsFile, DataCounterLineShowsThePanelFromTheStart) {
    // Shows that the option is off without its line, so the true below must come from that line.
    EXPECT_FALSE(ParseSettings("scale 2\n").Options.Player.DataCounter);
    const PlayerSettings settings = ParseSettings("data-counter\nvolume 40\n");
    EXPECT_TRUE(settings.Problems.empty());
    EXPECT_TRUE(settings.Options.Player.DataCounter);
    EXPECT_EQ(settings.Options.Player.Volume, 40);
    // The setting is a bare word; even a plausible value such as "on" makes the line a problem.
    EXPECT_EQ(ParseSettings("data-counter on\n").Problems.size(), 1U);
}

TEST(SettingsFile, AMalformedLineIsReportedWithItsNumberAndTheRestApplies) {
    struct Case {
        std::string_view text;
        // Counted from 1, with comments and blank lines included: in "# a comment\n\nscale 9" the
        // bad line is 3.
        std::int32_t line;
        std::string_view reason;
        Chosen chosen;
    };
    // A rejected line leaves the value set before it, so scale 3 followed by scale 0 keeps 3. A
    // missing value and an empty one after = have different messages.
    const Case cases[] = {
        {"scale 2\nscal 3\nvolume 50\n", 2, "unknown setting 'scal'", {false, 2, false, 50, true}},
        {"--scale 2\nvolume 50\n",
         1,
         "unknown setting '--scale' (settings are named without dashes)",
         {false, 1, false, 50, true}},
        {"# a comment\n\nscale 9\nvolume 50\n",
         3,
         "scale '9' must be fit or a whole number in 1..8",
         {false, 1, false, 50, true}},
        {"scale 2\nvolume 101\n",
         2,
         "volume '101' must be a whole number in 0..100",
         {false, 2, false, 100, true}},
        {"volume\nscale 2\n", 1, "volume needs a value", {false, 2, false, 100, true}},
        {"volume =\nscale 2\n",
         1,
         "volume '' must be a whole number in 0..100",
         {false, 2, false, 100, true}},
        {"reduce-flashing yes\nscale 2\n",
         1,
         "reduce-flashing takes no value",
         {false, 2, false, 100, true}},
        {"scale 2 3\nvolume 9\n", 1, "scale '2 3' must be fit", {false, 1, false, 9, true}},
        {"help\nscale 2\n", 1, "unknown setting 'help'", {false, 2, false, 100, true}},
        {"scale 3\nscale 0\n", 2, "scale '0' must be fit", {false, 3, false, 100, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const PlayerSettings settings = ParseSettings(c.text);
        // Fatal, because the lines below index the first problem; a failure here also ends the
        // remaining rows.
        ASSERT_EQ(settings.Problems.size(), 1U);
        EXPECT_EQ(settings.Problems[0].Line, c.line);
        // Looks for the expected text anywhere in the reason, so a row may give just the telling
        // part of a longer message.
        EXPECT_NE(settings.Problems[0].Reason.find(c.reason), std::string::npos)
            << settings.Problems[0].Reason;
        ExpectChosen(settings.Options, c.chosen);
    }
}

TEST(SettingsFile, EveryBadLineIsReported) {
    // The good line stands between two bad ones, to show that parsing goes on after the first
    // problem and still applies volume 3.
    const PlayerSettings settings = ParseSettings("scale x\nvolume 3\nfullscreen\n");
    ASSERT_EQ(settings.Problems.size(), 2U);
    EXPECT_EQ(settings.Problems[0].Line, 1);
    EXPECT_EQ(settings.Problems[1].Line, 3);
    EXPECT_EQ(DescribeSettingsProblem("/h/.config/pokorina/pokorina.conf", settings.Problems[1]),
              "/h/.config/pokorina/pokorina.conf:3: unknown setting 'fullscreen'");
    EXPECT_EQ(settings.Options.Player.Volume, 3);
}

TEST(SettingsFile, LivesInTheConfigurationFolderOfTheXdgRules) {
    // The first argument is the value of XDG_CONFIG_HOME, the second the home folder used as a
    // fallback with .config added.
    EXPECT_EQ(SettingsFileLocation("/x/conf", "/home/p"), "/x/conf/pokorina/pokorina.conf");
    EXPECT_EQ(SettingsFileLocation(nullptr, "/home/p"), "/home/p/.config/pokorina/pokorina.conf");
    EXPECT_EQ(SettingsFileLocation("", "/home/p"), "/home/p/.config/pokorina/pokorina.conf");
    // A relative XDG_CONFIG_HOME is not to be used.
    EXPECT_EQ(SettingsFileLocation("conf", "/home/p"), "/home/p/.config/pokorina/pokorina.conf");
    // With neither folder known the location is an empty path, which ReadSettingsFile accepts
    // without a problem, as a later test checks.
    EXPECT_EQ(SettingsFileLocation(nullptr, nullptr), "");
    EXPECT_EQ(SettingsFileLocation(nullptr, ""), "");
}

class SettingsFileOnDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "settings-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer,
        // and the folder is taken from pattern only afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }
    std::filesystem::path folder_;
};

TEST_F(SettingsFileOnDisk, AMissingFileGivesTheDefaultsSilently) {
    const PlayerSettings settings = ReadSettingsFile(folder_ / "pokorina.conf");
    EXPECT_TRUE(settings.Problems.empty());
    ExpectChosen(settings.Options, {false, 1, false, 100, true});
    EXPECT_TRUE(ReadSettingsFile("").Problems.empty());
}

TEST_F(SettingsFileOnDisk, AFileIsReadWhole) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(folder_ / "pokorina.conf") << "scale 2\nreduce-flashing\nvolume x\n";
    const PlayerSettings settings = ReadSettingsFile(folder_ / "pokorina.conf");
    ASSERT_EQ(settings.Problems.size(), 1U);
    EXPECT_EQ(settings.Problems[0].Line, 3);
    ExpectChosen(settings.Options, {false, 2, true, 100, true});
}

TEST_F(SettingsFileOnDisk, AFileThatCannotBeReadIsReportedAndGivesTheDefaults) {
    // A folder under the file's name makes reading fail whatever rights the test runs with, which
    // permission bits would not do for root.
    std::filesystem::create_directory(folder_ / "pokorina.conf");
    const PlayerSettings settings = ReadSettingsFile(folder_ / "pokorina.conf");
    ASSERT_EQ(settings.Problems.size(), 1U);
    EXPECT_EQ(settings.Problems[0].Line, 0);
    EXPECT_EQ(DescribeSettingsProblem(folder_ / "pokorina.conf", settings.Problems[0]),
              (folder_ / "pokorina.conf").string() + ": cannot be read: Is a directory");
    ExpectChosen(settings.Options, {false, 1, false, 100, true});
}

TEST(SettingsFile, TheCommandLineWinsOverTheFile) {
    const PlayerSettings settings = ParseSettings("scale 3\nvolume 20\nreduce-flashing\n");
    const std::vector<std::string_view> arguments{"--scale", "2"};
    // The file's options go in as starting values and the arguments replace only what they name:
    // scale 3 becomes 2, while volume 20 and reduced flashing stay.
    const ParsedGameCommandLine line = ParseGameCommandLine(arguments, settings.Options);
    ASSERT_EQ(line.Error, "");
    ExpectChosen(line.Options, {false, 2, true, 20, true});
    const std::vector<std::string_view> fit{"--volume=60", "--scale", "fit"};
    // Choosing fit sets its flag but keeps the factor 3 from the file.
    ExpectChosen(ParseGameCommandLine(fit, settings.Options).Options, {true, 3, true, 60, true});
}

} // namespace
} // namespace pokorina
