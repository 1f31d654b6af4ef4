// The game's sound mixer on SDL's audio output: every started sound is added into the output's
// buffer until its end, any number at once. Each play takes the lowest free channel (more
// channels are added when all are busy), and the channels are added one after the other into
// silence, each clipped as SDL clips: so louder sounds sum the same way every time.
#pragma once

#include "platform/sound/SoundClip.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace pokorina {

class SoundMixer {
  public:
    // the loudest volume, at which sounds are mixed as recorded
    static constexpr int LoudestVolume = 128;

    SoundMixer() = default;
    // closes the output
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    // Open SDL's default output (SDL's audio started by the caller) for 16-bit stereo at `rate`
    // Hz with a buffer of `bufferFrames`, letting SDL change the rate and the channels, and start
    // mixing into it. Returns false, with SDL's error, when there is no output.
    bool Open(int rate, int bufferFrames);
    // stop mixing and close the output; every play ends
    void Close();
    // the format the output obtained, to which every sound is converted
    const SoundFormat& Output() const { return output_; }

    // the volume every sound is mixed at, 0 (silent) to LoudestVolume; takes effect from the
    // next buffer
    void SetVolume(int volume);
    int Volume() const { return volume_.load(std::memory_order_relaxed); }

    // start `clip` from its first sample, on the lowest free channel; nothing when closed
    void Play(const SoundClip& clip);
    // end every play of `clip`, which may then be freed
    void Stop(const SoundClip& clip);
    // how many plays are being mixed now
    int Playing() const;

  private:
    struct Channel {
        const std::uint8_t* clip = nullptr; // the first sample, naming the clip
        const std::uint8_t* next = nullptr;
        int remaining = 0; // bytes
    };
    static void MixInto(void* mixer, std::uint8_t* stream, int length);

    std::uint32_t device_ = 0;
    SoundFormat output_;
    std::uint8_t silence_ = 0;
    std::atomic<int> volume_{LoudestVolume};
    // changed only with the output's lock held, which SDL holds while it mixes
    std::vector<Channel> channels_;
};

} // namespace pokorina
