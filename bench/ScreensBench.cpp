// The cost of one play, menu and password frame on a memory display at each depth, beside the
// floor of the same raw SDL fills and copies without any text.
#include "game/GameRecord.h"
#include "game/RandomSource.h"
#include "platform/FontLibrary.h"
#include "platform/ImageList.h"
#include "platform/MemoryDisplay.h"
#include "platform/SdlAccess.h"
#include "presentation/Catalogue.h"
#include "presentation/MenuScreen.h"
#include "presentation/PasswordScreen.h"
#include "presentation/PlayScreen.h"
#include "presentation/ReelSurfaces.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace pokorina {
namespace {

FontLibrary& Fonts() {
    static FontLibrary fonts;
    return fonts;
}

// A memory display of the asked depth with three strips, each cell a colour of its own.
struct ScreenRig {
    explicit ScreenRig(int bitsPerPixel) {
        display = std::make_unique<MemoryDisplay>(&Fonts());
        display->MemoryDepth = static_cast<PixelDepth>(bitsPerPixel);
        AddGamePictures(images);
        display->Images = &images;
        display->Initialize();
        CreateReelSurfaces(strips, *display);
        for (int reel = 1; reel <= ReelCount; ++reel) {
            for (int cell = 0; cell < ReelStripHeight / ReelCellHeight; ++cell) {
                const Rgb colour{static_cast<std::uint8_t>(40 * cell),
                                 static_cast<std::uint8_t>(80 * reel), 160};
                strips[reel].FillRect({0, cell * ReelCellHeight, ReelStripWidth, ReelCellHeight},
                                      ColourOf(colour));
            }
        }
    }

    ImageList images;
    std::unique_ptr<MemoryDisplay> display;
    ReelSurfaces strips;
};

void PlayFrame(benchmark::State& state) {
    ScreenRig rig(static_cast<int>(state.range(0)));
    Pcg32Random random(42);
    GameRecord record;
    record.GameState = gsPlay;
    record.Coins = 1234;
    record.WinDisplay = 15;
    for (int line = 1; line <= LineCount; ++line) {
        record.LineLamp[line] = 2 * (line - 1) + 1;
    }
    int position = 30;
    ReducedFlashing asDrawn(false);
    for (auto _ : state) {
        position = position > 300 ? 30 : position + 7;
        for (int reel = 1; reel <= ReelCount; ++reel) {
            DrawReelWindow(rig.display->BackSurface(), rig.strips, reel, position);
        }
        DrawPlayFrame(record, random, asDrawn, rig.display->BackSurface(), rig.display->Canvas(),
                      rig.images);
        benchmark::ClobberMemory();
    }
}

// The play frame's copies done directly with SDL: three reel windows, the keyed panel and the
// five keyed lamps, without the numbers.
void RawPlayCopies(benchmark::State& state) {
    ScreenRig rig(static_cast<int>(state.range(0)));
    Surface& back = rig.display->BackSurface();
    for (auto _ : state) {
        for (int reel = 1; reel <= ReelCount; ++reel) {
            back.CopyFrom(rig.strips[reel], {0, 100, ReelStripWidth, 139}, 64 * reel - 31, 90,
                          false);
        }
        rig.images.Draw(imgPanel, back, 0, 0, 0);
        for (int line = 0; line < LineCount; ++line) {
            rig.images.Draw(imgLamp, back, 3, 89 + 30 * line, 2 * line + 1);
        }
        benchmark::ClobberMemory();
    }
}

void MenuFrame(benchmark::State& state) {
    ScreenRig rig(static_cast<int>(state.range(0)));
    Pcg32Random random(42);
    GameRecord record;
    record.GameState = gsMenu;
    record.MenuCursor = 3;
    for (auto _ : state) {
        DrawMenuScreen(record, random, rig.display->BackSurface(), rig.display->Canvas(),
                       rig.strips);
        benchmark::ClobberMemory();
    }
}

void PasswordFrame(benchmark::State& state) {
    ScreenRig rig(static_cast<int>(state.range(0)));
    GameRecord record;
    record.GameState = gsPassword;
    record.PassCoins = 12345;
    for (auto _ : state) {
        DrawPasswordScreen(record, rig.display->BackSurface(), rig.display->Canvas());
        benchmark::ClobberMemory();
    }
}

// The menu's fill and six strip copies done directly with SDL: what a menu frame costs
// without its texts.
void RawMenuFillAndCopies(benchmark::State& state) {
    ScreenRig rig(static_cast<int>(state.range(0)));
    SDL_Surface* back = SdlAccess::PixelsOf(rig.display->BackSurface());
    int scroll[ReelCount + 1] = {};
    for (auto _ : state) {
        SDL_FillRect(back, nullptr, 0);
        for (int reel = 1; reel <= ReelCount; ++reel) {
            scroll[reel] += reel;
            if (scroll[reel] > 280) {
                scroll[reel] -= 280;
            }
            const int h = scroll[reel];
            SDL_Surface* strip = SdlAccess::PixelsOf(rig.strips[reel]);
            SDL_Rect top{0, 280 - h, ReelStripWidth, h};
            SDL_Rect topAt{80 * reel - 25, 0, ReelStripWidth, h};
            SDL_BlitSurface(strip, &top, back, &topAt);
            if (h < 240) {
                SDL_Rect rest{0, 0, ReelStripWidth, 240 - h};
                SDL_Rect restAt{80 * reel - 25, h, ReelStripWidth, 240 - h};
                SDL_BlitSurface(strip, &rest, back, &restAt);
            }
        }
        benchmark::ClobberMemory();
    }
}

// The password screen's fill done directly with SDL.
void RawFill(benchmark::State& state) {
    ScreenRig rig(static_cast<int>(state.range(0)));
    SDL_Surface* back = SdlAccess::PixelsOf(rig.display->BackSurface());
    for (auto _ : state) {
        SDL_FillRect(back, nullptr, 0);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(PlayFrame)->ArgName("bpp")->Arg(32)->Arg(16)->Arg(8);
BENCHMARK(RawPlayCopies)->ArgName("bpp")->Arg(32)->Arg(16)->Arg(8);
BENCHMARK(MenuFrame)->ArgName("bpp")->Arg(32)->Arg(16)->Arg(8);
BENCHMARK(RawMenuFillAndCopies)->ArgName("bpp")->Arg(32)->Arg(16)->Arg(8);
BENCHMARK(PasswordFrame)->ArgName("bpp")->Arg(32)->Arg(16)->Arg(8);
BENCHMARK(RawFill)->ArgName("bpp")->Arg(32)->Arg(16)->Arg(8);

} // namespace
} // namespace pokorina
