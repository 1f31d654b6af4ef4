// The entry point: the application with its title, the one form, the message loop.
#include "game/RandomStream.h"
#include "platform/Application.h"
#include "platform/ErrorBox.h"
#include "shell/Unit1.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

constexpr const char* usage = "Usage: pokorina [--help] [--version]\n"
                              "ポコリナ, a three-reel pachislot game for the keyboard.\n"
                              "Space bets a coin, Enter starts, F1 opens the menu, Esc quits.\n"
                              "The credit is kept in Coin.dat in the current directory.\n";

} // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("pokorina %s\n", POKORINA_VERSION);
            return 0;
        }
        std::fprintf(stderr, "pokorina: unknown option %s\n%s", argv[i], usage);
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "pokorina: no display is available (%s)\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    try {
        pokorina::Application application;
        pokorina::FormOptions options;
        options.Seed = pokorina::SeedFromEnvironmentOrClock();
        pokorina::TForm1 Form1(application, options);
        application.Run(*Form1.Window(), Form1.DXDraw1, Form1.DXTimer1);
    } catch (const std::exception& error) {
        pokorina::ErrorBox::Show(error.what());
        status = 1;
    }
    SDL_Quit();
    return status;
}
