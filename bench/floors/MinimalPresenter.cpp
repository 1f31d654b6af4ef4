// The floor for the game's whole-process figures: the least a program can do to show the
// game's 320 x 240 picture as the game shows it. It opens a window whose client area is the
// picture enlarged SCALE times (or covers the screen with "full"), and for FRAMES frames
// enlarges the picture onto the window's own surface, centred on black, with a vector loop of
// its own, hands it to the screen and waits for the next tick as the game's display does.
// Where the video driver gives windows no pixels of their own (Wayland), it shows the picture as
// the game does there: through a renderer, from a texture of the picture's size enlarged by the
// renderer.
// With --play DIR it builds the play picture anew every frame, as the game does while its reels
// spin: the three reel windows copied from the strips at positions that move each frame, then
// every other pixel of the frame (panel, lamps, numbers) in one keyed, run-length encoded copy
// made ahead, from the parts bench/floors/PlayFloorParts.cpp writes into DIR; before its first
// frame it checks that the parts at their positions give the game's frame, and after it, that
// the window shows the picture's very pixels enlarged.
// With --still after the picture it presents the picture only when the window may no longer
// show it (the first frame, a window event, a new window surface) and otherwise only waits for
// each tick: the least an idle screen costs.
// With --sound it also keeps a sound output running as the game's (22050 Hz, 16-bit stereo,
// 512-frame buffer), opened on a thread of its own once the first frame is shown, as the game
// opens it, and feeds it silence: the least a program that plays sound pays for its output,
// whatever it plays.
// Usage: pokorina_minimal_presenter SCALE|full FRAMES [PICTURE.ppm [--still] | --play DIR]
//        [--sound]
// Without a picture it shows a fixed pattern. On exit it writes the same line as the game's
// POKORINA_FRAME_REPORT: the first frame's time, and the frame rate and the CPU per frame over
// the frames after the first second, as the game counts them. It links SDL alone.
#include "platform/display/Display.h"
#include "platform/display/FrameObserver.h"
#include "platform/display/FramePacer.h"
#include "platform/display/WindowPixels.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

constexpr int pictureWidth = 320;
constexpr int pictureHeight = 240;
constexpr int reelCount = 3;
constexpr int stripWidth = 50;
constexpr int stripHeight = 480;
constexpr int windowHeight = 139;

// the pixels of a binary PPM of the given size as RGB888 values; empty when it is not one
std::vector<Uint32> ReadPpm(const char* path, int width, int height) {
    std::ifstream file(path, std::ios::binary);
    std::string magic;
    int fileWidth = 0;
    int fileHeight = 0;
    int maximum = 0;
    if (!(file >> magic >> fileWidth >> fileHeight >> maximum) || magic != "P6" ||
        fileWidth != width || fileHeight != height || maximum != 255) {
        return {};
    }
    file.get();
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    if (!file.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()))) {
        return {};
    }
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = Uint32{rgb[3 * i]} << 16 | Uint32{rgb[3 * i + 1]} << 8 | rgb[3 * i + 2];
    }
    return pixels;
}

Uint32* Row(SDL_Surface* surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
}

// an RGB888 surface holding the pixels, which are width x height
SDL_Surface* SurfaceOf(const std::vector<Uint32>& pixels, int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; surface != nullptr && y < height; ++y) {
        std::memcpy(Row(surface, y), &pixels[static_cast<std::size_t>(y) * width],
                    static_cast<std::size_t>(width) * 4);
    }
    return surface;
}

// The play picture's parts: the strips, the reels' positions, and every pixel of the frame but
// the reel windows as a keyed, run-length encoded surface.
struct PlayParts {
    SDL_Surface* strips = nullptr;
    SDL_Surface* overlay = nullptr;
    std::array<int, reelCount> positions{};

    SDL_Rect Window(int reel) const { return {64 * (reel + 1) - 31, 90, stripWidth, windowHeight}; }

    // the three reel windows at the positions, then the overlay
    void Build(SDL_Surface* picture) const {
        for (int reel = 0; reel < reelCount; ++reel) {
            SDL_Rect from{stripWidth * reel, positions[static_cast<std::size_t>(reel)], stripWidth,
                          windowHeight};
            SDL_Rect to = Window(reel);
            SDL_BlitSurface(strips, &from, picture, &to);
        }
        SDL_BlitSurface(overlay, nullptr, picture, nullptr);
    }

    // each reel a few rows on, within the rows a window may show
    void Move() {
        for (int& position : positions) {
            position =
                position + 7 > stripHeight - windowHeight - 32 ? position - 273 : position + 7;
        }
    }
};

// the parts from DIR, checked against the game's frame; false, said on standard error, else
bool LoadPlayParts(const std::string& folder, PlayParts& parts, SDL_Surface* picture) {
    const std::vector<Uint32> frame =
        ReadPpm((folder + "/frame.ppm").c_str(), pictureWidth, pictureHeight);
    const std::vector<Uint32> strips =
        ReadPpm((folder + "/reels.ppm").c_str(), reelCount * stripWidth, stripHeight);
    std::ifstream positions(folder + "/positions");
    for (int& position : parts.positions) {
        positions >> position;
    }
    if (frame.empty() || strips.empty() || !positions) {
        std::fprintf(stderr, "floor: no play parts in %s\n", folder.c_str());
        return false;
    }
    // the key: a value the frame does not hold
    Uint32 key = 0x010203;
    while (std::find(frame.begin(), frame.end(), key) != frame.end()) {
        ++key;
    }
    std::vector<Uint32> overlay = frame;
    for (int reel = 0; reel < reelCount; ++reel) {
        const SDL_Rect window = parts.Window(reel);
        for (int y = window.y; y < window.y + window.h; ++y) {
            std::fill_n(&overlay[static_cast<std::size_t>(y) * pictureWidth + window.x], window.w,
                        key);
        }
    }
    parts.strips = SurfaceOf(strips, reelCount * stripWidth, stripHeight);
    parts.overlay = SurfaceOf(overlay, pictureWidth, pictureHeight);
    SDL_SetSurfaceBlendMode(parts.strips, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceBlendMode(parts.overlay, SDL_BLENDMODE_NONE);
    SDL_SetColorKey(parts.overlay, SDL_TRUE, key);
    SDL_SetSurfaceRLE(parts.overlay, 1);
    parts.Build(picture);
    for (int y = 0; y < pictureHeight; ++y) {
        if (std::memcmp(Row(picture, y), &frame[static_cast<std::size_t>(y) * pictureWidth],
                        pictureWidth * 4) != 0) {
            std::fprintf(stderr, "floor: the play parts do not give the game's frame (row %d)\n",
                         y);
            return false;
        }
    }
    return true;
}

// the picture from a binary PPM of 320 x 240, or a pattern when none is given or it is not one
void Paint(SDL_Surface* picture, const char* path) {
    const std::vector<Uint32> pixels =
        path != nullptr ? ReadPpm(path, pictureWidth, pictureHeight) : std::vector<Uint32>{};
    for (int y = 0; y < pictureHeight; ++y) {
        for (int x = 0; x < pictureWidth; ++x) {
            Row(picture, y)[x] =
                pixels.empty()
                    ? static_cast<Uint32>((x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x ^ y) & 0xFF))
                    : pixels[static_cast<std::size_t>(y) * pictureWidth + x];
        }
    }
}

// ---- the enlarger: each picture pixel as a factor x factor block

// Without vector instructions, or in formats that differ: SDL's own scaled copy.
void EnlargeBySdl(SDL_Surface* picture, SDL_Surface* screen, int x, int y, int factor) {
    SDL_Rect to{x, y, pictureWidth * factor, pictureHeight * factor};
    SDL_BlitScaled(picture, nullptr, screen, &to);
}

#if defined(__x86_64__)
// Eight picture pixels make `Factor` vectors of eight, each a permute of them, stored on each of
// the block's rows: no screen row is read back. 320 is a whole number of eights.
template <int Factor>
__attribute__((target("avx2"))) void EnlargeByAvx2(SDL_Surface* picture, SDL_Surface* screen, int x,
                                                   int y) {
    __m256i lanes[Factor];
    for (int vector = 0; vector < Factor; ++vector) {
        alignas(32) int lane[8];
        for (int i = 0; i < 8; ++i) {
            lane[i] = (8 * vector + i) / Factor;
        }
        lanes[vector] = _mm256_load_si256(reinterpret_cast<const __m256i*>(lane));
    }
    for (int row = 0; row < pictureHeight; ++row) {
        const Uint32* from = Row(picture, row);
        auto* to = reinterpret_cast<Uint8*>(Row(screen, y + row * Factor) + x);
        for (int column = 0; column < pictureWidth; column += 8, to += 32 * Factor) {
            const __m256i eight =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + column));
#pragma GCC unroll 8
            for (int vector = 0; vector < Factor; ++vector) {
                const __m256i block = _mm256_permutevar8x32_epi32(eight, lanes[vector]);
#pragma GCC unroll 8
                for (int line = 0; line < Factor; ++line) {
                    _mm256_storeu_si256(
                        reinterpret_cast<__m256i*>(to + line * screen->pitch + 32 * vector), block);
                }
            }
        }
    }
}
#endif

void Enlarge(SDL_Surface* picture, SDL_Surface* screen, int x, int y, int factor) {
    if (screen->format->format != picture->format->format) {
        EnlargeBySdl(picture, screen, x, y, factor);
        return;
    }
    if (factor == 1) {
        for (int row = 0; row < pictureHeight; ++row) {
            std::memcpy(Row(screen, y + row) + x, Row(picture, row), pictureWidth * 4);
        }
        return;
    }
#if defined(__x86_64__)
    using Avx2Enlarger = void (*)(SDL_Surface*, SDL_Surface*, int, int);
    static const Avx2Enlarger byFactor[] = {nullptr,          nullptr,          EnlargeByAvx2<2>,
                                            EnlargeByAvx2<3>, EnlargeByAvx2<4>, EnlargeByAvx2<5>,
                                            EnlargeByAvx2<6>, EnlargeByAvx2<7>, EnlargeByAvx2<8>};
    static const bool avx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    if (avx2) {
        byFactor[factor](picture, screen, x, y);
        return;
    }
#endif
    EnlargeBySdl(picture, screen, x, y, factor);
}

// whether the screen shows each picture pixel as its block at (x, y)
bool ShowsEnlarged(SDL_Surface* picture, SDL_Surface* screen, int x, int y, int factor) {
    if (screen->format->format != picture->format->format) {
        return true; // SDL's own copy, whose pixels are SDL's
    }
    for (int row = 0; row < pictureHeight * factor; ++row) {
        for (int column = 0; column < pictureWidth * factor; ++column) {
            if (Row(screen, y + row)[x + column] != Row(picture, row / factor)[column / factor]) {
                return false;
            }
        }
    }
    return true;
}

// one frame through a renderer: the picture into its texture, enlarged and centred on black
void ShowThroughRenderer(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Surface* picture) {
    SDL_UpdateTexture(texture, nullptr, picture->pixels, picture->pitch);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    const int factor = std::max(1, std::min(width / pictureWidth, height / pictureHeight));
    const SDL_Rect to{(width - pictureWidth * factor) / 2, (height - pictureHeight * factor) / 2,
                      pictureWidth * factor, pictureHeight * factor};
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &to);
    SDL_RenderPresent(renderer);
}

void FeedSilence(void*, Uint8* stream, int length) {
    std::memset(stream, 0, static_cast<std::size_t>(length));
}

// the game's sound output, fed silence; 0, said on standard error, when none opens
SDL_AudioDeviceID OpenSoundOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "floor: no sound output (%s)\n", SDL_GetError());
        return 0;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 22050;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 512;
    wanted.callback = FeedSilence;
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) {
        std::fprintf(stderr, "floor: no sound output (%s)\n", SDL_GetError());
    } else {
        SDL_PauseAudioDevice(device, 0);
    }
    return device;
}

} // namespace

int main(int argc, char** argv) {
    const std::uint64_t start = SDL_GetPerformanceCounter();
    const bool sound = argc > 1 && std::strcmp(argv[argc - 1], "--sound") == 0;
    if (sound) {
        --argc;
    }
    const bool still = argc > 1 && std::strcmp(argv[argc - 1], "--still") == 0;
    if (still) {
        --argc;
    }
    const bool play = argc == 5 && std::strcmp(argv[3], "--play") == 0;
    if (argc < 3 || argc > 5 || (argc == 5 && !play) || (still && play)) {
        std::fprintf(stderr,
                     "usage: %s SCALE|full FRAMES [PICTURE.ppm [--still] | --play DIR] [--sound]\n",
                     argv[0]);
        return 2;
    }
    const bool full = std::strcmp(argv[1], "full") == 0;
    const int scale = full ? 1 : std::atoi(argv[1]);
    const long frames = std::atol(argv[2]);
    if (scale < 1 || scale > 8 || frames < 2) {
        std::fprintf(stderr, "SCALE is 1..8 or full, FRAMES at least 2\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    std::thread soundOpening;
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          pictureWidth * scale, pictureHeight * scale,
                                          full ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_SHOWN);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, pictureWidth, pictureHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (window == nullptr || picture == nullptr) {
        std::fprintf(stderr, "window: %s\n", SDL_GetError());
        return 1;
    }
    PlayParts parts;
    if (play) {
        if (!LoadPlayParts(argv[4], parts, picture)) {
            return 1;
        }
    } else {
        Paint(picture, argc == 4 ? argv[3] : nullptr);
    }
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    if (!pokorina::DriverGivesWindowPixels()) {
        renderer = SDL_CreateRenderer(window, -1, 0);
        texture = renderer == nullptr
                      ? nullptr
                      : SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                          SDL_TEXTUREACCESS_STREAMING, pictureWidth, pictureHeight);
        if (texture == nullptr) {
            std::fprintf(stderr, "renderer: %s\n", SDL_GetError());
            return 1;
        }
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    pokorina::FramePacer pacer;
    std::uint64_t firstCounter = 0;
    std::uint64_t settledCounter = 0;
    std::uint64_t lastCounter = 0;
    double cpuAtSettled = 0;
    SDL_Surface* cleared = nullptr;
    long shown = 0;
    bool quit = false;
    // with --still: whether the window may no longer show the picture (none shown yet, or an
    // event of the window since)
    bool presentDue = true;
    // what each shown frame starts: the sound output after the first, the count after a second
    const auto NoteFrame = [&] {
        if (shown == 1) {
            firstCounter = lastCounter;
            // after the first frame is counted, as the game's opening is
            if (sound) {
                soundOpening = std::thread(OpenSoundOutput);
            }
        }
        if (shown == pokorina::FrameObserver::SettledFrame) {
            settledCounter = lastCounter;
            cpuAtSettled = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
        }
    };
    while (shown < frames && !quit) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            quit = quit || event.type == SDL_QUIT;
            presentDue = presentDue || event.type == SDL_WINDOWEVENT;
        }
        if (still && !presentDue &&
            (renderer != nullptr || SDL_GetWindowSurface(window) == cleared)) {
            ++shown;
            pacer.WaitForNextTick();
            lastCounter = SDL_GetPerformanceCounter();
            NoteFrame();
            continue;
        }
        presentDue = false;
        if (play && shown > 0) {
            parts.Move();
            parts.Build(picture);
        }
        if (renderer != nullptr) {
            ShowThroughRenderer(renderer, texture, picture);
            ++shown;
            pacer.WaitForNextTick();
            lastCounter = SDL_GetPerformanceCounter();
            NoteFrame();
            continue;
        }
        SDL_Surface* screen = SDL_GetWindowSurface(window);
        if (screen == nullptr) {
            continue;
        }
        if (screen != cleared) {
            SDL_FillRect(screen, nullptr, 0);
            cleared = screen;
        }
        const int factor =
            std::max(1, std::min(screen->w / pictureWidth, screen->h / pictureHeight));
        const int x = (screen->w - pictureWidth * factor) / 2;
        const int y = (screen->h - pictureHeight * factor) / 2;
        if (pictureWidth * factor <= screen->w && pictureHeight * factor <= screen->h) {
            Enlarge(picture, screen, x, y, std::min(factor, 8));
            if (shown == 0 && !ShowsEnlarged(picture, screen, x, y, std::min(factor, 8))) {
                std::fprintf(stderr, "floor: the window does not show the picture enlarged\n");
                return 1;
            }
        }
        SDL_UpdateWindowSurface(window);
        ++shown;
        pacer.WaitForNextTick();
        lastCounter = SDL_GetPerformanceCounter();
        NoteFrame();
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::fprintf(stderr, "floor: first frame %.1f ms after start",
                 static_cast<double>(firstCounter - start) / frequency * 1000.0);
    const long settledFrames = shown - pokorina::FrameObserver::SettledFrame;
    if (settledFrames > 0) {
        const double seconds = static_cast<double>(lastCounter - settledCounter) / frequency;
        const double cpu = static_cast<double>(std::clock()) / CLOCKS_PER_SEC - cpuAtSettled;
        std::fprintf(stderr,
                     "; %ld frames in %.3f s after the first second, %.2f per second; %.3f ms "
                     "CPU per frame",
                     settledFrames, seconds, static_cast<double>(settledFrames) / seconds,
                     cpu * 1000.0 / static_cast<double>(settledFrames));
    }
    std::fputs("\n", stderr);
    if (soundOpening.joinable()) {
        soundOpening.join();
    }
    if (renderer != nullptr) {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(parts.overlay);
    SDL_FreeSurface(parts.strips);
    SDL_FreeSurface(picture);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
