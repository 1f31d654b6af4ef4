// The whole-pixel enlarger on the window's path: the 320 x 240 picture onto a screen of the same
// 32-bit format at each whole factor, as the window presents every frame. bench/measure-frames
// counts its instructions per picture pixel with callgrind.
#include "platform/display/WholePixelEnlarger.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

namespace pokorina {
namespace {

void EnlargeFrame(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* screen =
        SDL_CreateRGBSurfaceWithFormat(0, 320 * factor, 240 * factor, 32, SDL_PIXELFORMAT_RGB888);
    auto* pixels = static_cast<Uint32*>(picture->pixels);
    for (int i = 0; i < picture->w * picture->h; ++i) {
        pixels[i] = static_cast<Uint32>(i) * 2654435761u >> 8;
    }
    for (auto _ : state) {
        EnlargeWholePixels(picture, screen, 0, 0, factor);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * picture->w * picture->h);
    SDL_FreeSurface(screen);
    SDL_FreeSurface(picture);
}
BENCHMARK(EnlargeFrame)->ArgName("factor")->DenseRange(1, 5);

} // namespace
} // namespace pokorina
