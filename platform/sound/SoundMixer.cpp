/*
 * Mixes overlapping sounds into one SDL output. Play puts a clip's sample pointer into a free
 * channel, and SDL's audio thread then pulls from the channels through MixInto until each runs out
 * and is free again. Channels point into the clips without owning them, so a clip must outlive its
 * plays or be passed to Stop first. The device lock guards the channels between the threads; the
 * volume is atomic and needs none.
 */
#include "platform/sound/SoundMixer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace pokorina {

namespace {

// as many channels at first; doubled whenever every one is busy
constexpr std::size_t firstChannels = 8;

} // namespace

SoundMixer::~SoundMixer() {
    Close();
}

bool SoundMixer::Open(int rate, int bufferFrames) {
    if (device_ != 0) {
        return true;
    }
    SDL_AudioSpec desired{};
    desired.freq = rate;
    desired.format = AUDIO_S16SYS;
    desired.channels = 2;
    desired.samples = static_cast<Uint16>(bufferFrames);
    desired.callback = &SoundMixer::MixInto;
    desired.userdata = this;
    SDL_AudioSpec obtained{};
    channels_.assign(firstChannels, Channel{});
    // Rate and channel count may come back different; the sample format stays as requested.
    device_ =
        SDL_OpenAudioDevice(nullptr, 0, &desired, &obtained,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
        channels_.clear();
        return false;
    }
    output_ = {obtained.format, obtained.channels, obtained.freq};
    silence_ = obtained.silence;
    // SDL opens the device paused, so output_ and silence_ are set before the first callback reads
    // them.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SoundMixer::Close() {
    if (device_ == 0) {
        return;
    }
    // Closing ends the callbacks, so the channels can then be cleared without the lock.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    channels_.clear();
}

void SoundMixer::SetVolume(int volume) {
    volume_.store(std::clamp(volume, 0, LoudestVolume), std::memory_order_relaxed);
}

void SoundMixer::Play(const SoundClip& clip) {
    const std::span<const std::uint8_t> samples = clip.Samples();
    if (device_ == 0 || samples.empty()) {
        return;
    }
    // The lock covers the resize too, which may move the channels while MixInto would be walking
    // them.
    SDL_LockAudioDevice(device_);
    auto free = std::find_if(channels_.begin(), channels_.end(),
                             [](const Channel& channel) { return channel.remaining == 0; });
    if (free == channels_.end()) {
        // Every channel is busy: add more rather than cut or drop a sound.
        const std::size_t busy = channels_.size();
        channels_.resize(busy * 2);
        free = channels_.begin() + static_cast<std::ptrdiff_t>(busy);
    }
    *free = {samples.data(), samples.data(), static_cast<int>(samples.size())};
    SDL_UnlockAudioDevice(device_);
}

void SoundMixer::Stop(const SoundClip& clip) {
    if (device_ == 0) {
        return;
    }
    SDL_LockAudioDevice(device_);
    for (Channel& channel : channels_) {
        // The sample address identifies the clip, so every overlapping play of it ends.
        if (channel.clip == clip.Samples().data()) {
            channel = Channel{};
        }
    }
    SDL_UnlockAudioDevice(device_);
}

int SoundMixer::Playing() const {
    if (device_ == 0) {
        return 0;
    }
    SDL_LockAudioDevice(device_);
    const auto playing =
        std::count_if(channels_.begin(), channels_.end(),
                      [](const Channel& channel) { return channel.remaining > 0; });
    SDL_UnlockAudioDevice(device_);
    return static_cast<int>(playing);
}

// SDL calls this on its audio thread, with the output locked, for every buffer.
void SoundMixer::MixInto(void* mixer, std::uint8_t* stream, int length) {
    auto& self = *static_cast<SoundMixer*>(mixer);
    // Mixing adds to what the buffer holds, so it must start as silence.
    std::memset(stream, self.silence_, static_cast<std::size_t>(length));
    const int volume = self.Volume();
    for (Channel& channel : self.channels_) {
        if (channel.remaining == 0) {
            continue;
        }
        // With 3000 bytes left and a 2048-byte buffer, 2048 are mixed now and 952 next time.
        const int mixable = std::min(channel.remaining, length);
        SDL_MixAudioFormat(stream, channel.next, self.output_.format, static_cast<Uint32>(mixable),
                           volume);
        channel.next += mixable;
        channel.remaining -= mixable;
        if (channel.remaining == 0) {
            channel = Channel{};
        }
    }
}

} // namespace pokorina
