/*
 * Opens SDL_mixer's output and plays stored sounds through it. Add keeps only a view of the file's
 * bytes, Prepare decodes them into chunks once the device is open, and Play starts a chunk on a
 * free channel. A device that failed to open or discards its output gets no chunks.
 */
#include "platform/SoundDevice.h"

#include "platform/PlatformError.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace pokorina {

SoundDevice::~SoundDevice() {
    // A discarding device opened neither the mixer nor the audio subsystem, so it has nothing to
    // close.
    if (initialized_ && !discarding_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SoundDevice::Initialize() {
    if (initialized_) {
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return;
    }
    // A short buffer keeps the cues close to the frame that sets them.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The destructor skips a device that never initialised, so the subsystem is released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    initialized_ = true;
}

void SoundDevice::InitializeDiscarding() {
    if (!initialized_) {
        initialized_ = true;
        discarding_ = true;
    }
}

WaveList::~WaveList() {
    for (Item& item : items_) {
        if (item.chunk != nullptr) {
            Mix_FreeChunk(item.chunk);
        }
    }
}

void WaveList::Add(std::string name, std::span<const std::uint8_t> waveFile) {
    items_.push_back({std::move(name), waveFile, nullptr, 0});
}

void WaveList::Prepare() {
    if (!device_.Initialized() || device_.Discarding()) {
        return;
    }
    for (Item& item : items_) {
        // Already decoded, so a repeated call prepares only the sounds added since.
        if (item.chunk != nullptr) {
            continue;
        }
        SDL_RWops* stream =
            SDL_RWFromConstMem(item.file.data(), static_cast<int>(item.file.size()));
        item.chunk = stream != nullptr ? Mix_LoadWAV_RW(stream, 1) : nullptr;
        if (item.chunk == nullptr) {
            throw PlatformError("The sound " + item.name + " cannot be read: " + Mix_GetError());
        }
    }
}

void WaveList::Play(int index) {
    if (!device_.Initialized() || index < 0 || index >= Count()) {
        return;
    }
    Item& item = items_[static_cast<std::size_t>(index)];
    // Counted before the chunk is looked at, so plays on a discarding device count too.
    ++item.plays;
    Mix_Chunk* chunk = item.chunk;
    if (chunk == nullptr) {
        return;
    }
    if (Mix_PlayChannel(-1, chunk, 0) == -1) {
        // Every channel is busy: add more rather than cut or drop a sound.
        Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
        // The doubling, say from 8 channels to 16, leaves a free one for this second try.
        Mix_PlayChannel(-1, chunk, 0);
    }
}

} // namespace pokorina
