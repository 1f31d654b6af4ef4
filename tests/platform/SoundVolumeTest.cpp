// The volume of every sound, on SDL's dummy output (the tests' SDL_AUDIODRIVER).
#include "platform/sound/SoundDevice.h"
#include "platform/sound/SoundMixer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace pokorina {
namespace {

TEST(SoundVolume, PercentOfTheLoudestMixerVolumeBeforeAndAfterOpening) {
    struct Case {
        int percent;
        int mixerVolume; // of 128
    };
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The expected volume is percent * 128 / 100 rounded to the nearest step, so 99 gives 126.72
    // and thus 127, and percentages outside 0 to 100 are held to the ends.
    const Case cases[] = {{100, 128}, {0, 0}, {1, 1}, {50, 64}, {99, 127}, {-3, 0}, {250, 128}};
    for (const Case& c : cases) {
        SoundDevice device;
        device.SetVolume(c.percent);
        device.Initialize();
        ASSERT_TRUE(device.Initialized()) << "the dummy output does not open";
        EXPECT_EQ(device.Mixer().Volume(), c.mixerVolume) << "set before opening: " << c.percent;
        // Going through 100 first makes the next call change an open mixer, which already holds
        // the case's volume.
        device.SetVolume(100);
        device.SetVolume(c.percent);
        EXPECT_EQ(device.Mixer().Volume(), c.mixerVolume) << "set while open: " << c.percent;
    }
}

} // namespace
} // namespace pokorina
