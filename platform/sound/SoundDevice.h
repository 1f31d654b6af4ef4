// The sound device and its wave list: the game's sounds, played without waiting, any number
// at once. Without a working sound output the device stays uninitialised and the game is
// silent, which one line on standard error says.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace pokorina {

class SoundClip;
class SoundMixer;

class SoundDevice {
  public:
    SoundDevice();
    // waits for an opening in the background to end, then closes the output
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    // open the default output for shared use; on failure Initialized() stays false and one line
    // on standard error says that the game plays silently
    void Initialize();
    // the volume of every sound, 0 (silent) to 100 (as recorded); now and when the output opens
    void SetVolume(int percent);
    // Open the default output on a thread of its own and then run whenOpen there (it prepares
    // the sounds), so that a slow output does not hold up the first frame (without a sound
    // card SDL's audio start waits for its device watch: docs/performance.md).
    // Initialized() turns true only after both; until then, and for good when the output cannot
    // be opened or whenOpen fails, nothing plays.
    void InitializeInBackground(std::function<void()> whenOpen);
    // wait until an opening in the background has ended
    void AwaitOpening();
    // initialise on an output that discards every sound: cues are played and cleared as on a
    // real device, but nothing is heard and nothing is mixed (headless runs)
    void InitializeDiscarding();
    bool Discarding() const { return discarding_; }
    bool Initialized() const { return initialized_.load(std::memory_order_acquire); }
    // whether the output is open, so that sounds can be prepared for it
    bool Open() const { return open_.load(std::memory_order_acquire); }
    // the mixer of the output: closed while the output is, and on a discarding device
    SoundMixer& Mixer() { return *mixer_; }
    const SoundMixer& Mixer() const { return *mixer_; }

  private:
    bool OpenOutput();
    void CloseOutput();
    void ApplyVolume();
    void OpenAndPrepare(const std::function<void()>& whenOpen);

    std::atomic<bool> open_{false};
    std::atomic<bool> initialized_{false};
    bool discarding_ = false;
    std::atomic<int> volume_{100};
    std::unique_ptr<SoundMixer> mixer_;
    std::thread opening_;
};

class WaveList {
  public:
    explicit WaveList(SoundDevice& device);
    // waits for the device's opening in the background, which may be preparing these sounds
    ~WaveList();
    WaveList(const WaveList&) = delete;
    WaveList& operator=(const WaveList&) = delete;

    // add a sound from a stored RIFF WAVE file; it is prepared when the device initialises
    void Add(std::string name, std::span<const std::uint8_t> waveFile);
    // prepare every sound for the open device (nothing without one); throws PlatformError on a
    // malformed sound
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
        std::unique_ptr<SoundClip> clip; // once prepared
        long plays = 0;
    };
    SoundDevice& device_;
    std::vector<Item> items_;
};

} // namespace pokorina
