// The sound device and its wave list: the game's sounds, played without waiting, any number
// at once. Without a working sound output the device stays uninitialised and the game is
// silent, which one line on standard error says.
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

    // open the default output for shared use; on failure Initialized() stays false and one line
    // on standard error says that the game plays silently
    void Initialize();
    // the volume of every sound, 0 (silent) to 100 (as recorded); now and when the output opens
    void SetVolume(int percent);
    // initialise on an output that discards every sound: cues are played and cleared as on a
    // real device, but nothing is heard and nothing is mixed (headless runs)
    void InitializeDiscarding();
    bool Discarding() const { return discarding_; }
    bool Initialized() const { return initialized_; }

  private:
    bool initialized_ = false;
    bool discarding_ = false;
    int volume_ = 100;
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
    // how many times an item has been started since the list was made
    long PlayCount(int index) const { return items_.at(static_cast<std::size_t>(index)).plays; }

  private:
    struct Item {
        std::string name;
        std::span<const std::uint8_t> file;
        Mix_Chunk* chunk = nullptr;
        long plays = 0;
    };
    SoundDevice& device_;
    std::vector<Item> items_;
};

} // namespace pokorina
