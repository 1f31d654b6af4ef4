// The game's own image and wave lists: the pattern-draw rules on the real pictures, the
// combined colour table, and sounds that overlap instead of cutting each other off.
#include "presentation/Catalogue.h"

#include "assets/embed/EmbeddedAssets.h"
#include "game/GameRecord.h"
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundMixer.h"
#include "platform/surfaces/ImageList.h"
#include "tests/support/WaitUntil.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace pokorina {
namespace {

// The game's real pictures and waves are loaded through their lists and judged by what comes out.
// Pictures are loaded at 32 bits anew for each test, drawn over blue and read back pixel by pixel,
// so blue that remains means nothing was drawn there. Sounds are played through a real device and
// mixer into a temporary file, whose samples are measured once the mixer has fallen silent and the
// device is gone.
class GamePictures : public ::testing::Test {
  protected:
    void SetUp() override {
        AddGamePictures(images);
        images.Load(PixelDepth::Bits32, nullptr);
    }

    // whether drawing a pattern onto a blue surface changes any pixel
    bool DrawsSomething(int item, int pattern) {
        // A pixel counts as drawn only if it differs from the blue fill, so a pattern painted in
        // exactly that blue would pass for nothing drawn.
        Surface target = Surface::Create(400, 240, PixelDepth::Bits32, nullptr);
        target.Fill(clBlue);
        images.Draw(item, target, 0, 0, pattern);
        for (int y = 0; y < target.Height(); ++y) {
            for (int x = 0; x < target.Width(); ++x) {
                if (target.PixelAt(x, y) != RgbOf(clBlue)) {
                    return true;
                }
            }
        }
        return false;
    }

    ImageList images;
};

TEST_F(GamePictures, PatternsInRangeDrawAndOthersDrawNothing) {
    struct Item {
        int index;
        int patterns;
    };
    // Patterns count from 0, so the probes sit on both sides of each limit: for the lamp's 10
    // patterns, 0 and 9 must draw while 10 and -1 must leave the surface blue.
    for (const Item item : {Item{imgPanel, 2}, Item{imgLamp, 10}, Item{imgSymbol, 6},
                            Item{imgDancer, 1}, Item{imgReelBack, 8}}) {
        EXPECT_EQ(images.PatternCount(item.index), item.patterns) << "item " << item.index;
        EXPECT_TRUE(DrawsSomething(item.index, 0)) << "item " << item.index;
        EXPECT_TRUE(DrawsSomething(item.index, item.patterns - 1)) << "item " << item.index;
        EXPECT_FALSE(DrawsSomething(item.index, item.patterns)) << "item " << item.index;
        EXPECT_FALSE(DrawsSomething(item.index, -1)) << "item " << item.index;
    }
}

TEST_F(GamePictures, TheOliveBackgroundIsDrawnSolidAlthoughOliveIsItsStoredKey) {
    Surface target = Surface::Create(50, 40, PixelDepth::Bits32, nullptr);
    // Blue shows up a hole: were the key colour left out when drawing, these pixels would stay
    // blue.
    target.Fill(clBlue);
    images.Draw(imgReelBack, target, 0, 0, 0);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 50; ++x) {
            ASSERT_EQ(target.PixelAt(x, y), (Rgb{192, 192, 0})) << x << "," << y;
        }
    }
    EXPECT_FALSE(images.Item(imgReelBack).Transparent);
}

TEST_F(GamePictures, TheCombinedColourTableHoldsTheLampColours) {
    const ColourTable table = images.CombinedColourTable();
    const auto holds = [&](Rgb colour) {
        return std::find(table.begin(), table.end(), colour) != table.end();
    };
    EXPECT_EQ(table[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(table[255], (Rgb{255, 255, 255}));
    EXPECT_TRUE(holds({204, 51, 153})) << "the unlit lamp";
    EXPECT_TRUE(holds({255, 204, 255})) << "the lit lamp";
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            // A pair is compared only when both entries lie in 8 to 247, since j is above i. Equal
            // colours at 8 and 247 fail, at 7 and 100 they pass, and black may repeat anywhere.
            if (i >= 8 && j < 248 && table[i] == table[j] && table[i] != Rgb{}) {
                ADD_FAILURE() << "colour repeated at " << i << " and " << j;
            }
        }
    }
}

// Sounds mixed in real time by SDL's disk audio driver into a file, which the test then
// listens to.
class GameSounds : public ::testing::Test {
  protected:
    // SDL reads these variables when audio is opened, so they must be set before a device is
    // initialized. The process id keeps test processes running side by side out of each other's
    // file.
    void SetUp() override {
        output_ = std::filesystem::temp_directory_path() /
                  ("pokorina-sound-" + std::to_string(::getpid()) + ".raw");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    }
    void TearDown() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Removing a file that was never written is no error, which the test without an output
        // relies on.
        std::filesystem::remove(output_);
    }

    // the mean loudness of the 16-bit samples mixed while one sound item was started `plays`
    // times at once
    double LoudnessOfPlays(int item, int plays) {
        {
            // The inner block destroys the wave list, then the device it was built on, before the
            // file is opened for reading.
            SoundDevice device;
            WaveList waves(device);
            AddGameSounds(waves);
            device.Initialize();
            EXPECT_TRUE(device.Initialized()) << SDL_GetError();
            waves.Prepare();
            for (int play = 0; play < plays; ++play) {
                waves.Play(item);
            }
            // This has to be checked straight after the plays, while even the first is still
            // sounding.
            EXPECT_EQ(device.Mixer().Playing(), plays) << "channels are added, no play is dropped";
            EXPECT_TRUE(WaitUntil([&] { return device.Mixer().Playing() == 0; }))
                << "every play ends on its own";
        }
        std::ifstream file(output_, std::ios::binary);
        std::vector<char> bytes{std::istreambuf_iterator<char>(file),
                                std::istreambuf_iterator<char>()};
        // An odd last byte is dropped: 7 bytes give 3 samples, and the copy below takes 6 bytes.
        std::vector<std::int16_t> samples(bytes.size() / 2);
        std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
        double total = 0;
        for (std::int16_t sample : samples) {
            total += std::abs(static_cast<int>(sample));
        }
        // The mean runs over the whole recording, silence included; an empty one gives 0 instead
        // of a division by zero.
        return samples.empty() ? 0 : total / static_cast<double>(samples.size());
    }

    std::filesystem::path output_;
};

TEST_F(GameSounds, PlaysOfOneSoundOverlapInsteadOfCuttingEachOtherOff) {
    // Cue numbers lie one above the wave list's indices, which start at 0.
    const std::int32_t stopItem = cueStop1 - 1;
    const double single = LoudnessOfPlays(stopItem, 1);
    const double two = LoudnessOfPlays(stopItem, 2);
    // The loudness is ignored here; the checks inside the call matter, that 20 plays sound at once
    // and all end.
    LoudnessOfPlays(stopItem, 20);
    EXPECT_GT(single, 10.0) << "the sound is heard";
    // Had the second play cut off the first, the mean would stay near the single one; with a
    // single mean of 100, two plays must exceed 130.
    EXPECT_GT(two, 1.3 * single) << "two plays sound together, louder than one";
}

TEST_F(GameSounds, WithoutAnOutputNothingPlaysAndNothingFails) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SoundDevice device;
    WaveList waves(device);
    AddGameSounds(waves);
    // The unknown driver set above replaces the fixture's disk driver, so opening fails, and the
    // calls after it must cope without a device.
    device.Initialize();
    EXPECT_FALSE(device.Initialized());
    waves.Prepare();
    waves.Play(0);
    EXPECT_EQ(waves.PlayCount(0), 0);
}

} // namespace
} // namespace pokorina
