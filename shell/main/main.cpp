// The entry point: the command line, the platform, the application with the game's title, the
// one form and the message loop; at its end the saves, and the process ends at once.
#include "game/RandomSource.h"
#include "platform/Platform.h"
#include "shell/CommandLineOptions.h"
#include "shell/GameTitle.h"
#include "shell/Unit1.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

int main(int argc, char** argv) {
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
        pokorina::FormOptions options = line.Options;
        options.Seed = seed;
        // The history's opening waits for the disk and takes a core; it starts once the first
        // frame is shown.
        options.HistoryOpens = pokorina::HistoryOpening::InBackground;
        pokorina::TForm1 Form1(application, options);
        application.Run(*Form1.Window(), Form1.DXDraw1, Form1.DXTimer1);
        platform->ReportFrames(Form1.DXDraw1);
        application.Guarded([&Form1] { Form1.SaveForTheEnd(); });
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
