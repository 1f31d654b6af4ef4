// The entry point: the application with its title, the one form, the message loop.
#include "game/RandomSource.h"
#include "platform/Application.h"
#include "platform/ErrorBox.h"
#include "platform/QuitSignals.h"
#include "shell/CommandLineOptions.h"
#include "shell/Unit1.h"

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string_view>
#include <vector>

namespace {

// With POKORINA_FRAME_REPORT set, the game tells on exit how fast it presented its frames.
void ReportFrames(const pokorina::Display& display, std::uint64_t startCounter) {
    if (std::getenv("POKORINA_FRAME_REPORT") == nullptr || display.FlipCount() < 2) {
        return;
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const double firstFrame =
        static_cast<double>(display.FirstFlipCounter() - startCounter) / frequency;
    const double seconds =
        static_cast<double>(display.LastFlipCounter() - display.FirstFlipCounter()) / frequency;
    std::fprintf(
        stderr,
        "pokorina: first frame %.1f ms after start; %ld frames in %.3f s, %.2f per second\n",
        firstFrame * 1000.0, display.FlipCount(), seconds,
        static_cast<double>(display.FlipCount() - 1) / seconds);
}

// Without a desktop SDL falls back to drivers that show nothing; the game would then run
// unseen. They count as a display only when asked for by name.
bool OnADisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool invisible = driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
                           std::strcmp(driver, "dummy") == 0;
    return !invisible || (asked != nullptr && std::strcmp(asked, driver) == 0);
}

} // namespace

int main(int argc, char** argv) {
    const std::uint64_t startCounter = SDL_GetPerformanceCounter();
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
    // Before SDL starts: SDL then leaves SIGINT and SIGTERM to the game, and no thread of its
    // keeps the default action of a signal that would end the game unsaved.
    pokorina::QuitSignals::Install();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "pokorina: no display is available (%s)\n", SDL_GetError());
        return 1;
    }
    if (!OnADisplay()) {
        std::fprintf(stderr, "pokorina: no display is available (is DISPLAY set?)\n");
        SDL_Quit();
        return 1;
    }
    int status = 0;
    pokorina::Application application;
    try {
        pokorina::FormOptions options = line.Options;
        options.Seed = pokorina::SeedFromEnvironmentOrClock();
        pokorina::TForm1 Form1(application, options);
        application.Run(*Form1.Window(), Form1.DXDraw1, Form1.DXTimer1);
        ReportFrames(Form1.DXDraw1, startCounter);
    } catch (const std::exception& error) {
        pokorina::ErrorBox::Show(application.Title, error.what());
        status = 1;
    }
    SDL_Quit();
    return status;
}
