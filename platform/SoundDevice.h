// The sound device and its wave list: the game's sounds, played without waiting, any number
// at once. Without a working sound output the device stays uninitialised and the game is
// silent, without a message.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace pokorina {

class SoundDevice {
  public:
    SoundDevice() = default;
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // open the default output for shared use; on failure Initialized() stays false
    void Initialize();
    bool Initialized() const { return initialized_; }

  private:
    bool initialized_ = false;
};

class WaveList {
  public:
    explicit WaveList(SoundDevice& device) : device_(device) {}
    ~WaveList();
    WaveList(const WaveList&) = delete;
    WaveList& operator=(const WaveList&) = delete;

    // add a sound from a stored RIFF WAVE file; it is prepared when the device initialises
    void Add(std::string name, std::span<const std::uint8_t> waveFile);
    // prepare every sound for the initialised device
    void Prepare();
    int Count() const { return static_cast<int>(items_.size()); }

    // Start sound item `index` from its first sample, once, centred, at full volume, and
    // return at once. Plays of one item may overlap without limit; a started sound always
    // plays to its end. Nothing plays without an initialised device.
    void Play(int index);

  private:
    struct Item {
        std::string name;
        std::span<const std::uint8_t> file;
        Mix_Chunk* chunk = nullptr;
    };
    SoundDevice& device_;
    std::vector<Item> items_;
};

} // namespace pokorina
