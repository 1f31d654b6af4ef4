/*
 * Turns a WAVE file in memory into samples an output can mix directly. SDL decodes the file, a
 * converter runs only when format, channels or rate differ from the output's, and the result is
 * trimmed to whole frames. One owning pointer holds the samples at each stage, so a throw on the
 * way frees them.
 */
#include "platform/sound/SoundClip.h"

#include "platform/PlatformError.h"
#include "texts/PlayerTexts.h"

#include <SDL.h>

#include <cstring>

namespace pokorina {

void SoundClip::SdlFree::operator()(std::uint8_t* samples) const {
    SDL_free(samples);
}

SoundClip SoundClip::FromWave(const std::string& name, std::span<const std::uint8_t> waveFile,
                              const SoundFormat& output) {
    const auto fail = [&name] {
        return PlatformError(texts::SoundCannotBeRead(name, SDL_GetError()));
    };
    SDL_RWops* stream = SDL_RWFromConstMem(waveFile.data(), static_cast<int>(waveFile.size()));
    SDL_AudioSpec stored{};
    Uint8* loaded = nullptr;
    Uint32 loadedBytes = 0;
    // The 1 makes SDL close the stream, also when loading fails.
    if (stream == nullptr || SDL_LoadWAV_RW(stream, 1, &stored, &loaded, &loadedBytes) == nullptr) {
        throw fail();
    }
    std::unique_ptr<std::uint8_t, SdlFree> samples(loaded);
    int length = static_cast<int>(loadedBytes);
    if (stored.format != output.format || stored.channels != output.channels ||
        stored.freq != output.rate) {
        SDL_AudioCVT conversion;
        if (SDL_BuildAudioCVT(&conversion, stored.format, stored.channels, stored.freq,
                              output.format, output.channels, output.rate) < 0) {
            throw fail();
        }
        // The converter works in place, in a buffer len_mult times the stored whole frames.
        const int storedFrame = SDL_AUDIO_BITSIZE(stored.format) / 8 * stored.channels;
        // Trailing bytes short of a frame are dropped: 1003 bytes of 16-bit stereo, 4 per frame,
        // become 1000.
        conversion.len = length - length % storedFrame;
        conversion.buf =
            static_cast<Uint8*>(SDL_calloc(1, static_cast<std::size_t>(conversion.len) *
                                                  static_cast<std::size_t>(conversion.len_mult)));
        if (conversion.buf == nullptr) {
            throw PlatformError(texts::SoundCannotBeRead(name, texts::OutOfMemory));
        }
        std::memcpy(conversion.buf, samples.get(), static_cast<std::size_t>(conversion.len));
        // Frees the loaded samples and takes over the new buffer before the conversion can fail.
        samples.reset(conversion.buf);
        if (SDL_ConvertAudio(&conversion) < 0) {
            throw fail();
        }
        // The converted size, which can be smaller than the buffer allocated for it.
        length = conversion.len_cvt;
    }
    // A play ends on a whole frame: both channels of its last sample are heard.
    const int outputFrame = SDL_AUDIO_BITSIZE(output.format) / 8 * output.channels;
    length -= length % outputFrame;
    return SoundClip(samples.release(), length);
}

} // namespace pokorina
