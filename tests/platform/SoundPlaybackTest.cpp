// What the sound output plays for one sound: mixed in real time by SDL's disk audio driver into
// a file, which the test then reads back.
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundMixer.h"

#include "platform/PlatformError.h"
#include "tests/support/WaitUntil.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace pokorina {
namespace {

void Put16(std::vector<std::uint8_t>& bytes, unsigned value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFFu));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8u) & 0xFFu));
}

void Put32(std::vector<std::uint8_t>& bytes, unsigned value) {
    Put16(bytes, value & 0xFFFFu);
    Put16(bytes, value >> 16u);
}

// A RIFF WAVE file of 22050 Hz mono PCM, the form of every sound of the game, holding `samples`
// (signed values; 8-bit samples are stored around 128).
std::vector<std::uint8_t> MonoWave(int bitsPerSample, const std::vector<int>& samples) {
    const auto bytesPerSample = static_cast<unsigned>(bitsPerSample / 8);
    const auto dataBytes = static_cast<unsigned>(samples.size()) * bytesPerSample;
    std::vector<std::uint8_t> bytes{'R', 'I', 'F', 'F'};
    Put32(bytes, 36 + dataBytes);
    bytes.insert(bytes.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(bytes, 16);
    Put16(bytes, 1); // PCM
    Put16(bytes, 1); // mono
    Put32(bytes, 22050);
    Put32(bytes, 22050 * bytesPerSample);
    Put16(bytes, bytesPerSample);
    Put16(bytes, static_cast<unsigned>(bitsPerSample));
    bytes.insert(bytes.end(), {'d', 'a', 't', 'a'});
    Put32(bytes, dataBytes);
    for (const int sample : samples) {
        if (bitsPerSample == 8) {
            bytes.push_back(static_cast<std::uint8_t>(sample + 128));
        } else {
            Put16(bytes, static_cast<unsigned>(sample) & 0xFFFFu);
        }
    }
    return bytes;
}

class SoundPlayback : public ::testing::Test {
  protected:
    void SetUp() override {
        output_ = std::filesystem::temp_directory_path() /
                  ("pokorina-playback-" + std::to_string(::getpid()) + ".raw");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    }
    void TearDown() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::remove(output_);
    }

    std::uintmax_t OutputBytes() const {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(output_, error);
        return error ? 0 : size;
    }

    // the 16-bit samples the output played while one play of each of `played` was mixed,
    // started one after the other, channels interleaved
    std::vector<std::int16_t> Played(const std::vector<std::vector<std::uint8_t>>& played) {
        {
            SoundDevice device;
            WaveList waves(device);
            for (const std::vector<std::uint8_t>& wave : played) {
                waves.Add("test", wave);
            }
            device.Initialize();
            EXPECT_TRUE(device.Initialized()) << SDL_GetError();
            waves.Prepare();
            for (int item = 0; item < waves.Count(); ++item) {
                waves.Play(item);
            }
            EXPECT_TRUE(WaitUntil([&] { return device.Mixer().Playing() == 0; }))
                << "the sounds did not end within a minute";
            // The buffer that holds the end of the sound is written before the next one.
            const std::uintmax_t ended = OutputBytes();
            EXPECT_TRUE(WaitUntil([&] { return OutputBytes() > ended; }))
                << "no buffer followed the end within a minute";
        }
        std::ifstream file(output_, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                      std::istreambuf_iterator<char>()};
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        return samples;
    }

    std::filesystem::path output_;
};

// Each sound plays at the rate it was recorded, sample for sample, in both channels alike;
// 8-bit samples come out 256 times as large. (A resampled sound would last longer and pass
// through values between its samples.) The conversion to the output's samples may round by a
// step or two.
TEST_F(SoundPlayback, ASoundPlaysSampleForSampleAtItsRecordedRateInBothChannels) {
    struct Case {
        int bitsPerSample;
        int scale; // of a stored sample in the output
        int largest;
    };
    const Case cases[] = {{16, 1, 30000}, {8, 256, 120}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitsPerSample);
        // 700 samples (more than one buffer of the output) swinging between signs, none silent
        std::vector<int> recorded;
        for (int i = 0; i < 700; ++i) {
            const int size = c.largest / 4 + (i * 7) % (c.largest - c.largest / 4);
            recorded.push_back(i % 2 == 0 ? size : -size);
        }
        const std::vector<std::int16_t> played = Played({MonoWave(c.bitsPerSample, recorded)});
        ASSERT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the output is closed";
        std::size_t start = 0;
        while (start < played.size() && played[start] == 0) {
            ++start;
        }
        ASSERT_EQ(start % 2, 0u) << "the sound starts in the left channel";
        ASSERT_GE(played.size(), start + 2 * recorded.size() + 2) << "the whole sound is played";
        for (std::size_t i = 0; i < recorded.size(); ++i) {
            const int expected = recorded[i] * c.scale;
            const int left = played[start + 2 * i];
            const int right = played[start + 2 * i + 1];
            ASSERT_NEAR(left, expected, 2) << "sample " << i;
            ASSERT_EQ(right, left) << "sample " << i;
        }
        EXPECT_EQ(played[start + 2 * recorded.size()], 0) << "silence after the sound";
        EXPECT_EQ(played[start + 2 * recorded.size() + 1], 0) << "silence after the sound";
    }
}

// Plays that overlap are added one after the other in the order they were started, each
// addition clipped to the 16-bit range, so two loud plays clip before a third takes some away;
// plays beyond the first eight, and beyond sixteen, are added too, none cut or dropped. Each play
// holds one value; where all of them overlap (the plays may start a buffer apart, so some 3000
// of their 4000 samples) the output holds the mix. Each conversion may round by a step or two.
TEST_F(SoundPlayback, OverlappingPlaysAreAddedInTheOrderStartedEachAdditionClipped) {
    struct Case {
        const char* what;
        std::vector<int> values; // of each play, in the order started
        int mixed;
    };
    const std::vector<int> eightLoud(8, 5000);
    std::vector<int> eightLoudThenQuiet = eightLoud;
    eightLoudThenQuiet.push_back(-30000);
    const Case cases[] = {
        {"two loud, then one taking away", {30000, 30000, -30000}, 2768},
        {"one taking away, then two loud", {-30000, 30000, 30000}, 29999},
        {"a ninth after eight that clip together", eightLoudThenQuiet, 2768},
        {"twenty at once", std::vector<int>(20, 1000), 19980},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<std::uint8_t>> waves;
        for (const int value : c.values) {
            waves.push_back(MonoWave(16, std::vector<int>(4000, value)));
        }
        const std::vector<std::int16_t> played = Played(waves);
        std::size_t longest = 0;
        std::size_t run = 0;
        for (std::size_t i = 0; i + 1 < played.size(); i += 2) {
            const bool mixed =
                std::abs(played[i] - c.mixed) <= 2 * static_cast<int>(c.values.size()) &&
                played[i + 1] == played[i];
            run = mixed ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_GE(longest, 3000u) << "frames of the whole mix, in both channels";
    }
}

// A sound that cannot be read stops the preparation with its name and what is wrong with it.
TEST_F(SoundPlayback, AMalformedWaveIsReportedByName) {
    const std::vector<std::uint8_t> good = MonoWave(16, {1000, -1000});
    std::vector<std::uint8_t> notPcm = good;
    notPcm[20] = 0x55; // an MP3 format tag
    const std::vector<std::uint8_t> cases[] = {
        {'h', 'e', 'l', 'l', 'o'},
        std::vector<std::uint8_t>(good.begin(), good.begin() + 30), // cut inside its format
        notPcm,
    };
    for (const std::vector<std::uint8_t>& wave : cases) {
        SoundDevice device;
        WaveList waves(device);
        waves.Add("ok", good);
        waves.Add("broken", wave);
        device.Initialize();
        ASSERT_TRUE(device.Initialized()) << SDL_GetError();
        try {
            waves.Prepare();
            ADD_FAILURE() << "a malformed sound is prepared";
        } catch (const PlatformError& error) {
            const std::string message = error.what();
            const std::string start = "The sound broken cannot be read: ";
            EXPECT_EQ(message.substr(0, start.size()), start);
            EXPECT_GT(message.size(), start.size()) << "what is wrong is said";
        }
    }
}

} // namespace
} // namespace pokorina
