#include "platform/sound/SoundDevice.h"

#include "platform/sound/SoundClip.h"
#include "platform/sound/SoundMixer.h"

#include "platform/session/ThreadCleanup.h"

#include <SDL.h>

#include <cstdio>

#include <dlfcn.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace pokorina {

namespace {

using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                                  const char* format, ...);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card ALSA prints its own errors about every device SDL tries, eight lines
// and more; the one line of Initialize says all the player needs. SDL loads ALSA when it looks
// for an output, so its handler is set here through the same library, where there is one.
void QuietenAlsa() {
#ifdef __EMSCRIPTEN__
    // A web page plays through the browser, and there dlopen ends the program.
    return;
#endif
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (alsa == nullptr) {
        return;
    }
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&IgnoreAlsaError);
    }
    // The library stays loaded for the handler's sake, as SDL keeps it too.
}

#ifdef __EMSCRIPTEN__
// SDL's output in a browser runs at the rate of the page's audio context, which SDL makes at the
// speaker's rate (mostly 48000 Hz) when the page has none: every sound would then be resampled
// before the first could play, and the mixer called twice as often. A context at the game's own
// rate leaves the resampling to the browser's audio thread. A browser that refuses that rate
// gets SDL's context.
// JavaScript, left as written.
// clang-format off
EM_JS(void, MakeBrowserOutputAt, (int rate), {
    var sdl = Module["SDL2"] = Module["SDL2"] || {};
    if (!sdl.audioContext && typeof AudioContext !== "undefined") {
        try {
            sdl.audioContext = new AudioContext({sampleRate: rate});
        } catch (error) {
            sdl.audioContext = undefined;
        }
    }
});
// clang-format on
#endif

} // namespace

SoundDevice::SoundDevice() : mixer_(std::make_unique<SoundMixer>()) {}

SoundDevice::~SoundDevice() {
    AwaitOpening();
    if (Open() && !discarding_) {
        CloseOutput();
    }
}

bool SoundDevice::OpenOutput() {
    QuietenAlsa();
    // The output runs at the rate every sound of the game is recorded at (the asset check holds
    // them to it), so they are prepared without resampling: SDL's resampler, run over every
    // sound before the first can play, would compete with the first frame (docs/architecture.md,
    // performance). A short buffer keeps the cues close to the frame that sets them: 512 frames are
    // 23 ms.
    constexpr int recordedRate = 22050;
    constexpr int bufferFrames = 512;
#ifdef __EMSCRIPTEN__
    MakeBrowserOutputAt(recordedRate);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || !mixer_->Open(recordedRate, bufferFrames)) {
        std::fprintf(stderr, "pokorina: no sound output (%s); the game plays silently\n",
                     SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void SoundDevice::CloseOutput() {
    mixer_->Close();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::Initialize() {
    if (Open() || opening_.joinable()) {
        return;
    }
    if (OpenOutput()) {
        open_.store(true);
        ApplyVolume();
        initialized_.store(true, std::memory_order_release);
    }
}

void SoundDevice::SetVolume(int percent) {
    volume_.store(percent < 0 ? 0 : (percent > 100 ? 100 : percent));
    // Both this and the opening thread store first and then look at the other's flag, so at
    // least one of them applies the newest volume.
    if (Open() && !discarding_) {
        ApplyVolume();
    }
}

void SoundDevice::ApplyVolume() {
    mixer_->SetVolume((volume_.load() * SoundMixer::LoudestVolume + 50) / 100);
}

void SoundDevice::InitializeInBackground(std::function<void()> whenOpen) {
    if (Open() || opening_.joinable()) {
        return;
    }
#ifdef __EMSCRIPTEN__
    // A web page has no threads of its own; the browser opens its output at once.
    OpenAndPrepare(whenOpen);
    return;
#endif
    opening_ = std::thread([this, whenOpen = std::move(whenOpen)] {
        OpenAndPrepare(whenOpen);
        ReleaseThreadPlatformState();
    });
}

void SoundDevice::OpenAndPrepare(const std::function<void()>& whenOpen) {
    if (!OpenOutput()) {
        return;
    }
    open_.store(true);
    ApplyVolume();
    try {
        if (whenOpen) {
            whenOpen();
        }
    } catch (...) {
        // The sounds cannot be prepared: the game stays silent, as without an output.
        return;
    }
    initialized_.store(true, std::memory_order_release);
}

void SoundDevice::AwaitOpening() {
    if (opening_.joinable()) {
        opening_.join();
    }
}

void SoundDevice::InitializeDiscarding() {
    if (!Initialized()) {
        open_.store(true, std::memory_order_release);
        initialized_.store(true, std::memory_order_release);
        discarding_ = true;
    }
}

WaveList::WaveList(SoundDevice& device) : device_(device) {}

WaveList::~WaveList() {
    device_.AwaitOpening();
    for (const Item& item : items_) {
        if (item.clip) {
            device_.Mixer().Stop(*item.clip);
        }
    }
}

void WaveList::Add(std::string name, std::span<const std::uint8_t> waveFile) {
    items_.push_back({std::move(name), waveFile, nullptr, 0});
}

void WaveList::Prepare() {
    if (!device_.Open() || device_.Discarding()) {
        return;
    }
    for (Item& item : items_) {
        if (!item.clip) {
            item.clip = std::make_unique<SoundClip>(
                SoundClip::FromWave(item.name, item.file, device_.Mixer().Output()));
        }
    }
}

void WaveList::Play(int index) {
    if (!device_.Initialized() || index < 0 || index >= Count()) {
        return;
    }
    Item& item = items_[static_cast<std::size_t>(index)];
    ++item.plays;
    if (item.clip) {
        device_.Mixer().Play(*item.clip);
    }
}

} // namespace pokorina
