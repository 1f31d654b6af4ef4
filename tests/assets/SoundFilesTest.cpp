// The eleven sounds as compiled into the game: each must be a WAVE file in the stored form the
// wave list loads, last as long as the item it stands for, and be loud without clipping or
// clicking at either end.
#include "assets/embed/EmbeddedAssets.h"
#include "tests/assets/LittleEndian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace {

struct SoundForm {
    int item;
    const char* name;
    int bitsPerSample;
    double seconds;
};

// Each row becomes one test of SoundFileTest, so a new sound needs only a new row here.
constexpr SoundForm soundForms[] = {
    {0, "bet", 8, 0.289},          {1, "start", 8, 0.242},         {2, "win", 8, 1.650},
    {3, "five", 8, 0.632},         {4, "reach", 8, 0.182},         {5, "top_reach", 8, 0.318},
    {6, "top_prize", 8, 3.177},    {7, "menu", 8, 0.387},          {8, "voice_stop1", 16, 0.126},
    {9, "voice_stop2", 16, 0.149}, {10, "voice_stop3", 16, 0.203},
};

constexpr int sampleRate = 22050;

// GoogleTest calls this to show the parameter by its name in place of its raw bytes.
void PrintTo(const SoundForm& form, std::ostream* out) {
    *out << form.name;
}

using pokorina::testing::Read16;
using pokorina::testing::Read32;

// The four bytes from at on must exist; the test makes sure of 44 bytes before its first call.
std::string Tag(std::span<const std::uint8_t> bytes, std::size_t at) {
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                       bytes.begin() + static_cast<std::ptrdiff_t>(at + 4));
}

// The samples as signed values around silence: 8-bit samples are stored unsigned around 128,
// 16-bit samples signed little-endian.
std::vector<int> Samples(std::span<const std::uint8_t> data, int bitsPerSample) {
    std::vector<int> samples;
    if (bitsPerSample == 8) {
        for (const std::uint8_t byte : data) {
            // Byte 0 becomes -128, 128 becomes 0 and 255 becomes 127.
            samples.push_back(byte - 128);
        }
    } else {
        // Testing at + 1 keeps Read16 inside the data and leaves out an odd last byte.
        for (std::size_t at = 0; at + 1 < data.size(); at += 2) {
            // Read16 gives 0 to 65535; the cast restores the sign, so that 65535 becomes -1.
            samples.push_back(static_cast<std::int16_t>(Read16(data, at)));
        }
    }
    return samples;
}

class SoundFileTest : public testing::TestWithParam<SoundForm> {};

TEST_P(SoundFileTest, IsPcmWaveOfItsLengthLoudUnclippedAndQuietAtBothEnds) {
    const SoundForm form = GetParam();
    const std::span<const std::uint8_t> file = pokorina::SoundFile(form.item);
    // The header fields below are read at fixed places up to byte 43, so a shorter file must end
    // the test here.
    ASSERT_GE(file.size(), 44u);
    EXPECT_EQ(Tag(file, 0), "RIFF");
    // The RIFF size leaves out the tag and the size field itself, 8 bytes together.
    EXPECT_EQ(Read32(file, 4), file.size() - 8);
    EXPECT_EQ(Tag(file, 8), "WAVE");
    EXPECT_EQ(Tag(file, 12), "fmt ");
    EXPECT_EQ(Read32(file, 16), 16u) << "fmt chunk size";
    EXPECT_EQ(Read16(file, 20), 1) << "PCM";
    EXPECT_EQ(Read16(file, 22), 1) << "mono";
    EXPECT_EQ(Read32(file, 24), static_cast<std::uint32_t>(sampleRate));
    const int bytesPerSample = form.bitsPerSample / 8;
    EXPECT_EQ(Read32(file, 28), static_cast<std::uint32_t>(sampleRate * bytesPerSample));
    EXPECT_EQ(Read16(file, 32), bytesPerSample) << "block align";
    // Fatal, because the decoding and the loudness limits below depend on this sample size.
    ASSERT_EQ(Read16(file, 34), form.bitsPerSample);
    ASSERT_EQ(Tag(file, 36), "data") << "the data chunk follows the fmt chunk";
    const std::size_t dataBytes = Read32(file, 40);
    // A chunk of odd length is followed by one padding byte that its size does not count. This
    // check also keeps the subspan below inside the file.
    ASSERT_EQ(file.size(), 44 + dataBytes + dataBytes % 2) << "one data chunk and nothing else";
    ASSERT_EQ(dataBytes % static_cast<std::size_t>(bytesPerSample), 0u);

    const std::vector<int> samples = Samples(file.subspan(44, dataBytes), form.bitsPerSample);
    ASSERT_FALSE(samples.empty());
    // The tolerance of 0.005 seconds is about 110 samples.
    EXPECT_NEAR(static_cast<double>(samples.size()) / sampleRate, form.seconds, 0.005);

    // 128 for 8-bit and 32768 for 16-bit sounds. The extreme values themselves count as clipped,
    // so 8-bit samples must stay within -127 to 126.
    const int fullScale = 1 << (form.bitsPerSample - 1);
    const auto [lowest, highest] = std::minmax_element(samples.begin(), samples.end());
    EXPECT_GT(*lowest, -fullScale) << "clipped at the lowest value";
    EXPECT_LT(*highest, fullScale - 1) << "clipped at the highest value";
    const int peak = std::max(-*lowest, *highest);
    // In whole numbers the peak must reach 89 of 128, or 22937 of 32768.
    EXPECT_GE(peak, fullScale * 7 / 10) << "quieter than -3 dBFS at its peak";
    // At most 2 away from silence for 8-bit sounds and 655 for 16-bit ones.
    EXPECT_LE(std::abs(samples.front()), fullScale / 50) << "starts with a click";
    EXPECT_LE(std::abs(samples.back()), fullScale / 50) << "ends with a click";
}

INSTANTIATE_TEST_SUITE_P(EverySoundItem, SoundFileTest, testing::ValuesIn(soundForms),
                         [](const testing::TestParamInfo<SoundForm>& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // no name twice, which binds the names in soundForms.
                             return std::string(info.param.name);
                         });

} // namespace
