// The floor for the game's whole-process figures: the least a program can do to show the
// game's 320 x 240 picture as the game shows it. It opens a window whose client area is the
// picture enlarged SCALE times (or covers the screen with "full"), and for FRAMES frames draws
// the picture onto the window's own surface with the game's whole-pixel enlarger, centred on
// black, hands it to the screen and waits for the next tick as the game's display does.
// Where the video driver gives windows no pixels of their own (Wayland), it shows the picture as
// the game does there: through a renderer, from a texture of the picture's size enlarged by the
// renderer.
// With --sound it also keeps a sound output running as the game's (22050 Hz, 16-bit stereo,
// 512-frame buffer), opened on a thread of its own once the first frame is shown, as the game
// opens it, and feeds it silence: the least a program that plays sound pays for its output,
// whatever it plays.
// Usage: pokorina_minimal_presenter SCALE|full FRAMES [PICTURE.ppm] [--sound]
// Without a picture it shows a fixed pattern. On exit it writes the same line as the game's
// POKORINA_FRAME_REPORT: the first frame's time, and the frame rate and the CPU per frame over
// the frames after the first second, as the game counts them.
#include "platform/Display.h"
#include "platform/FramePacer.h"
#include "platform/WholePixelEnlarger.h"
#include "platform/WindowPixels.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int pictureWidth = 320;
constexpr int pictureHeight = 240;

// the picture from a binary PPM of 320 x 240, or a pattern when none is given or it is not one;
// the file is read in one go and the pixels written in the picture's own format (RGB888)
void Paint(SDL_Surface* picture, const char* path) {
    std::vector<unsigned char> rgb(static_cast<std::size_t>(pictureWidth) * pictureHeight * 3);
    bool ppm = false;
    if (path != nullptr) {
        std::ifstream file(path, std::ios::binary);
        std::string magic;
        int width = 0;
        int height = 0;
        int maximum = 0;
        ppm = file && (file >> magic >> width >> height >> maximum) && magic == "P6" &&
              width == pictureWidth && height == pictureHeight && maximum == 255;
        file.get();
        ppm = ppm && file.read(reinterpret_cast<char*>(rgb.data()),
                               static_cast<std::streamsize>(rgb.size()));
    }
    for (int y = 0; y < pictureHeight; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < pictureWidth; ++x) {
            const unsigned char* from = &rgb[(static_cast<std::size_t>(y) * pictureWidth + x) * 3];
            row[x] =
                ppm ? Uint32{from[0]} << 16 | Uint32{from[1]} << 8 | from[2]
                    : static_cast<Uint32>((x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x ^ y) & 0xFF));
        }
    }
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
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: %s SCALE|full FRAMES [PICTURE.ppm] [--sound]\n", argv[0]);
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
    Paint(picture, argc == 4 ? argv[3] : nullptr);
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
    while (shown < frames && !quit) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            quit = quit || event.type == SDL_QUIT;
        }
        if (renderer != nullptr) {
            ShowThroughRenderer(renderer, texture, picture);
        } else {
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
            if (pictureWidth * factor <= screen->w && pictureHeight * factor <= screen->h) {
                pokorina::EnlargeWholePixels(picture, screen,
                                             (screen->w - pictureWidth * factor) / 2,
                                             (screen->h - pictureHeight * factor) / 2, factor);
            }
            SDL_UpdateWindowSurface(window);
        }
        ++shown;
        pacer.WaitForNextTick();
        lastCounter = SDL_GetPerformanceCounter();
        if (shown == 1) {
            firstCounter = lastCounter;
            // after the first frame is counted, as the game's opening is
            if (sound) {
                soundOpening = std::thread(OpenSoundOutput);
            }
        }
        if (shown == pokorina::Display::SettledFrame) {
            settledCounter = lastCounter;
            cpuAtSettled = static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
        }
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    std::fprintf(stderr, "floor: first frame %.1f ms after start",
                 static_cast<double>(firstCounter - start) / frequency * 1000.0);
    const long settledFrames = shown - pokorina::Display::SettledFrame;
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
    SDL_FreeSurface(picture);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
