// The page's copy of a frame into the window's pixels in the canvas's byte order, run as
// WebAssembly (bench/measure-web-copy builds it with emscripten as the page is built and runs
// it in node): the reels' three windows moved every frame, the rest of the picture as it was,
// beside SDL's blit of the whole frame between the same formats and a plain copy of it.
// Prints the median and the 10th and 90th percentiles of 600 frames, three rounds of each.
#include "platform/display/CanvasOrderCopy.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

void MoveReels(SDL_Surface* picture) {
    auto* pixels = static_cast<std::uint32_t*>(picture->pixels);
    for (const int left : {33, 97, 161}) {
        for (int row = 90; row < 229; ++row) {
            for (int column = left; column < left + 50; ++column) {
                pixels[row * 320 + column] += 0x010101u;
            }
        }
    }
}

} // namespace

int main() {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 320, 240, 32, SDL_PIXELFORMAT_BGR888);
    auto* pixels = static_cast<std::uint32_t*>(picture->pixels);
    for (int i = 0; i < picture->w * picture->h; ++i) {
        pixels[i] = static_cast<std::uint32_t>(i) * 2654435761u >> 8;
    }
    const char* names[] = {"the copy of the changes", "floor: SDL's blit", "floor: a plain copy"};
    for (int round = 0; round < 3; ++round) {
        for (int way = 0; way < 3; ++way) {
            pokorina::CopyChangesInCanvasOrder(picture, screen, 0, 0);
            std::vector<double> times;
            for (int frame = 0; frame < 600; ++frame) {
                MoveReels(picture);
                const auto start = std::chrono::steady_clock::now();
                if (way == 0) {
                    pokorina::CopyChangesInCanvasOrder(picture, screen, 0, 0);
                } else if (way == 1) {
                    SDL_BlitSurface(picture, nullptr, screen, nullptr);
                } else {
                    std::memcpy(screen->pixels, picture->pixels,
                                static_cast<std::size_t>(picture->pitch) * picture->h);
                }
                times.push_back(std::chrono::duration<double, std::micro>(
                                    std::chrono::steady_clock::now() - start)
                                    .count());
            }
            std::sort(times.begin(), times.end());
            std::printf("%-24s median %6.1f us a frame (10th-90th percentile %.1f .. %.1f)\n",
                        names[way], times[300], times[60], times[540]);
        }
    }
    SDL_FreeSurface(screen);
    SDL_FreeSurface(picture);
    return 0;
}
