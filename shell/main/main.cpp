// The entry point: the process's standard streams and signals, the command line, the platform,
// the claim on the coin file, the application with the game's title, the one form and the
// message loop; at its end the saves, and the process ends at once.
#include "game/RandomSource.h"
#include "persistence/CoinFileLock.h"
#include "platform/Platform.h"
#include "shell/CommandLineOptions.h"
#include "shell/GameForm.h"
#include "shell/GameTitle.h"
#include "shell/ProcessSetup.h"
#include "shell/SettingsFile.h"
#include "texts/PlayerTexts.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// The last save failed: the player is told in the error box (and on stderr) before the game
// ends with status 1.
[[noreturn]] void EndWithFailedSave(pokorina::Application& application, pokorina::Form& window,
                                    const char* message) {
    std::fprintf(stderr, "pokorina: the coins could not be saved: %s\n",
                 pokorina::ErrorBoxText(message).c_str());
    application.ShowErrorAtTheEnd(window, message);
    std::fflush(nullptr);
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv) {
    pokorina::OpenClosedStandardStreams();
    pokorina::TreatFileSizeLimitAsWriteError();
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const pokorina::ParsedGameCommandLine line = pokorina::ParseGameCommandLine(arguments);
    if (!line.Error.empty()) {
        std::fprintf(stderr, "pokorina: %s\n%s", line.Error.c_str(), pokorina::GameUsage().data());
        return 2;
    }
    if (line.Command == pokorina::GameCommand::Help) {
        std::fputs(pokorina::GameUsage().data(), stdout);
        return 0;
    }
    if (line.Command == pokorina::GameCommand::Version) {
        std::printf("pokorina %s\n", POKORINA_VERSION);
        return 0;
    }
    // The settings file's choices, each overridden by the command line's.
    const std::filesystem::path settingsFile =
        pokorina::SettingsFileLocation(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    const pokorina::PlayerSettings settings = pokorina::ReadSettingsFile(settingsFile);
    for (const pokorina::SettingsProblem& problem : settings.Problems) {
        std::fprintf(stderr, "pokorina: %s\n",
                     pokorina::DescribeSettingsProblem(settingsFile, problem).c_str());
    }
    const pokorina::FormOptions chosen =
        pokorina::ParseGameCommandLine(arguments, settings.Options).Options;
    std::uint64_t seed = 0;
    try {
        seed = pokorina::SeedFromEnvironmentOrClock();
    } catch (const pokorina::SeedError& error) {
        std::fprintf(stderr, "pokorina: %s\n", error.what());
        return 2;
    }
    std::unique_ptr<pokorina::PlatformSession> platform;
    try {
        platform = std::make_unique<pokorina::PlatformSession>();
    } catch (const pokorina::PlatformError& error) {
        std::fprintf(stderr, "pokorina: %s\n", error.what());
        return 1;
    }
    pokorina::Application application;
    application.SetTitle(pokorina::GameTitle);
    try {
        pokorina::FormOptions options = chosen;
        options.Seed = seed;
        if (const char* trace = std::getenv("POKORINA_TICK_TRACE")) {
            options.TickTraceFile = trace;
        }
        std::unique_ptr<pokorina::CoinFileLock> claim;
        try {
            claim = std::make_unique<pokorina::CoinFileLock>(options.CoinFile);
        } catch (const pokorina::CoinFileTaken& taken) {
            std::fprintf(stderr, "pokorina: %s\n", taken.Detail().c_str());
            pokorina::ErrorBox::Show(application.Title(), taken.what());
            return 1;
        }
        // The history's opening waits for the disk and takes a core; it starts once the first
        // frame is shown.
        options.HistoryOpens = pokorina::HistoryOpening::InBackground;
        pokorina::TForm1 Form1(application, options);
        Form1.ReportFramesTo(*platform);
        Form1.Run();
        platform->ReportFrames();
        try {
            Form1.SaveForTheEnd();
        } catch (const std::exception& error) {
            EndWithFailedSave(application, *Form1.Window(), error.what());
        } catch (...) {
            EndWithFailedSave(application, *Form1.Window(),
                              pokorina::texts::UnexpectedError.data());
        }
        // All the player keeps is saved. The window, the full screen, the sound output and the
        // display connection go with the process: taking them down one by one first costs
        // round trips to the X server and the sound thread's last buffer, which a close box or
        // a signal on a busy machine should not wait for.
        std::fflush(nullptr);
        std::_Exit(0);
    } catch (const std::exception& error) {
        pokorina::ErrorBox::Show(application.Title(), error.what());
        return 1;
    }
}
