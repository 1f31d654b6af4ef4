// One sound of the game converted to the sound output's format, ready to be mixed.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace pokorina {

// the samples an output plays: an SDL audio format, interleaved channels and a rate in Hz
struct SoundFormat {
    std::uint16_t format = 0;
    std::uint8_t channels = 0;
    int rate = 0;
};

class SoundClip {
  public:
    // Read a RIFF WAVE file and convert its samples to `output` with SDL's converter (left as
    // stored when the file already holds that format), cut to whole frames of the output.
    // Throws PlatformError naming the sound when the file is malformed.
    static SoundClip FromWave(const std::string& name, std::span<const std::uint8_t> waveFile,
                              const SoundFormat& output);

    // the converted samples; their address stays the same while the clip lives
    std::span<const std::uint8_t> Samples() const {
        return {samples_.get(), static_cast<std::size_t>(length_)};
    }

  private:
    struct SdlFree {
        void operator()(std::uint8_t* samples) const;
    };
    SoundClip(std::uint8_t* samples, int length) : samples_(samples), length_(length) {}

    std::unique_ptr<std::uint8_t, SdlFree> samples_;
    int length_ = 0;
};

} // namespace pokorina
