#include "platform/display/WholePixelEnlarger.h"

#include <array>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define POKORINA_ENLARGER_AVX2 1
#endif

namespace pokorina {

void RepeatPixelsPortably(const std::uint32_t* from, int width, int factor, std::uint32_t* to) {
    for (int column = 0; column < width; ++column) {
        const std::uint32_t pixel = from[column];
        for (int repeat = 0; repeat < factor; ++repeat) {
            *to++ = pixel;
        }
    }
}

namespace {

#ifdef POKORINA_ENLARGER_AVX2
constexpr int largestFactor = 8;

// For each factor, the source lane of each of the 8 pixels of each of the `factor` vectors
// that 8 source pixels become: output pixel i shows source pixel i / factor.
using LaneTable = std::array<std::array<std::array<int, 8>, largestFactor>, largestFactor + 1>;
constexpr LaneTable MakeLaneTable() {
    LaneTable table{};
    for (int factor = 2; factor <= largestFactor; ++factor) {
        for (int vector = 0; vector < factor; ++vector) {
            for (int lane = 0; lane < 8; ++lane) {
                table[factor][vector][lane] = (8 * vector + lane) / factor;
            }
        }
    }
    return table;
}
constexpr LaneTable lanes = MakeLaneTable();

// Eight source pixels at a time become `Factor` vectors, each one permute of the eight, stored
// on each of the block's `Factor` rows, `pitch` bytes apart: no row is read back to be copied.
// The factor is a constant so that a step's permutes and stores are unrolled.
template <int Factor>
__attribute__((target("avx2"))) void RepeatBlockAvx2(const std::uint32_t* from, int width,
                                                     std::uint8_t* to, int pitch) {
    __m256i order[Factor];
    for (int vector = 0; vector < Factor; ++vector) {
        order[vector] =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes[Factor][vector].data()));
    }
    int column = 0;
    for (; column + 8 <= width; column += 8, to += 32 * Factor) {
        const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + column));
#pragma GCC unroll 8
        for (int vector = 0; vector < Factor; ++vector) {
            const __m256i repeated = _mm256_permutevar8x32_epi32(eight, order[vector]);
#pragma GCC unroll 8
            for (int row = 0; row < Factor; ++row) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + row * pitch + 32 * vector),
                                    repeated);
            }
        }
    }
    for (int row = 0; row < Factor; ++row) {
        RepeatPixelsPortably(from + column, width - column, Factor,
                             reinterpret_cast<std::uint32_t*>(to + row * pitch));
    }
}

using BlockRepeater = void (*)(const std::uint32_t*, int, std::uint8_t*, int);
// by factor; a factor of 1 is a plain copy of each row
constexpr BlockRepeater repeatAvx2[largestFactor + 1] = {
    nullptr,
    nullptr,
    RepeatBlockAvx2<2>,
    RepeatBlockAvx2<3>,
    RepeatBlockAvx2<4>,
    RepeatBlockAvx2<5>,
    RepeatBlockAvx2<6>,
    RepeatBlockAvx2<7>,
    RepeatBlockAvx2<8>,
};

bool HasAvx2() {
    static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    return has;
}
#endif

// One picture row as the block of `factor` (at least 2) screen rows from `to`, `pitch` bytes apart.
void RepeatBlock(const std::uint32_t* from, int width, int factor, std::uint8_t* to, int pitch) {
#ifdef POKORINA_ENLARGER_AVX2
    if (factor <= largestFactor && HasAvx2()) {
        repeatAvx2[factor](from, width, to, pitch);
        return;
    }
#endif
    RepeatPixelsPortably(from, width, factor, reinterpret_cast<std::uint32_t*>(to));
    // The other rows of the block are copies of the first.
    const auto rowBytes = static_cast<std::size_t>(width) * factor * 4;
    for (int repeat = 1; repeat < factor; ++repeat) {
        std::memcpy(to + repeat * pitch, to, rowBytes);
    }
}

} // namespace

void EnlargeWholePixels(SDL_Surface* picture, SDL_Surface* screen, int x, int y, int factor) {
    const bool sameFormat =
        picture->format->format == screen->format->format && picture->format->BytesPerPixel == 4;
    if (!sameFormat) {
        SDL_Rect to{x, y, picture->w * factor, picture->h * factor};
        if (factor == 1) {
            SDL_BlitSurface(picture, nullptr, screen, &to);
        } else {
            SDL_BlitScaled(picture, nullptr, screen, &to);
        }
        return;
    }
    if (SDL_MUSTLOCK(screen)) {
        SDL_LockSurface(screen);
    }
    const auto rowBytes = static_cast<std::size_t>(picture->w) * factor * 4;
    for (int row = 0; row < picture->h; ++row) {
        const auto* from = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(picture->pixels) + row * picture->pitch);
        auto* first = static_cast<std::uint8_t*>(screen->pixels) +
                      (y + row * factor) * screen->pitch + static_cast<std::ptrdiff_t>(x) * 4;
        if (factor == 1) {
            std::memcpy(first, from, rowBytes);
            continue;
        }
        RepeatBlock(from, picture->w, factor, first, screen->pitch);
    }
    if (SDL_MUSTLOCK(screen)) {
        SDL_UnlockSurface(screen);
    }
}

} // namespace pokorina
