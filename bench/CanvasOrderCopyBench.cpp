// The page's copy of a frame into the window's pixels in the canvas's byte order, as the reels
// spin (their three windows moved, the rest of the picture as it was), beside two floors: SDL's
// blit of the whole frame between the same formats (which the page went through before, as
// SDL's window update needs the whole picture), and a plain copy of the whole frame, the least
// that handing on every pixel costs. In the page the copy runs as WebAssembly; this is the
// same code natively.
#include "platform/display/CanvasOrderCopy.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pokorina {
namespace {

struct SpinningReels {
    SpinningReels()
        : picture(SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_RGB888)),
          screen(SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_BGR888)) {
        auto* pixels = static_cast<std::uint32_t*>(picture->pixels);
        for (int i = 0; i < picture->w * picture->h; ++i) {
            pixels[i] = static_cast<std::uint32_t>(i) * 2654435761u >> 8;
        }
        CopyChangesInCanvasOrder(picture, screen, 0, 0);
    }
    ~SpinningReels() {
        SDL_FreeSurface(screen);
        SDL_FreeSurface(picture);
    }
    SpinningReels(const SpinningReels&) = delete;
    SpinningReels& operator=(const SpinningReels&) = delete;

    // the reel windows (50 x 139 at x 33, 97 and 161 from y 90) drawn anew
    void MoveReels() {
        auto* pixels = static_cast<std::uint32_t*>(picture->pixels);
        for (const int left : {33, 97, 161}) {
            for (int row = 90; row < 229; ++row) {
                for (int column = left; column < left + 50; ++column) {
                    pixels[row * 320 + column] += 0x010101u;
                }
            }
        }
    }

    SDL_Surface* picture;
    SDL_Surface* screen;
};

void CopyChangedFrame(benchmark::State& state) {
    SpinningReels reels;
    for (auto _ : state) {
        state.PauseTiming();
        reels.MoveReels();
        state.ResumeTiming();
        benchmark::DoNotOptimize(CopyChangesInCanvasOrder(reels.picture, reels.screen, 0, 0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopyChangedFrame);

void CopyChangedFrameFloorSdlBlit(benchmark::State& state) {
    SpinningReels reels;
    for (auto _ : state) {
        state.PauseTiming();
        reels.MoveReels();
        state.ResumeTiming();
        SDL_BlitSurface(reels.picture, nullptr, reels.screen, nullptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopyChangedFrameFloorSdlBlit);

void CopyChangedFrameFloorMemcpy(benchmark::State& state) {
    SpinningReels reels;
    for (auto _ : state) {
        state.PauseTiming();
        reels.MoveReels();
        state.ResumeTiming();
        std::memcpy(reels.screen->pixels, reels.picture->pixels,
                    static_cast<std::size_t>(reels.picture->pitch) * reels.picture->h);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(CopyChangedFrameFloorMemcpy);

} // namespace
} // namespace pokorina
