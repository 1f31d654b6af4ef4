/*
 * Gives read-only views of picture and sound bytes linked into the program. One macro declares a
 * begin and an end symbol per asset, another turns such a pair into a span, and the lookups pick a
 * span by item number. The spans own nothing and point at static data, so they stay valid for the
 * whole run.
 */
#include "assets/embed/EmbeddedAssets.h"

#include <array>
#include <stdexcept>
#include <string>

// The end symbol only marks the address one past the last byte, so it must not be read.
#define POKORINA_ASSET(name)                                                                       \
    extern "C" const std::uint8_t pokorina_asset_##name##_begin[];                                 \
    extern "C" const std::uint8_t pokorina_asset_##name##_end[];

POKORINA_ASSET(imgPanel)
POKORINA_ASSET(imgLamp)
POKORINA_ASSET(imgSymbol)
POKORINA_ASSET(imgDancer)
POKORINA_ASSET(imgReelBack)
POKORINA_ASSET(bet)
POKORINA_ASSET(start)
POKORINA_ASSET(win)
POKORINA_ASSET(five)
POKORINA_ASSET(reach)
POKORINA_ASSET(top_reach)
POKORINA_ASSET(top_prize)
POKORINA_ASSET(menu)
POKORINA_ASSET(voice_stop1)
POKORINA_ASSET(voice_stop2)
POKORINA_ASSET(voice_stop3)
POKORINA_ASSET(stopIcon)

#define POKORINA_ASSET_SPAN(name)                                                                  \
    std::span<const std::uint8_t>(pokorina_asset_##name##_begin, pokorina_asset_##name##_end)

namespace pokorina {

std::span<const std::uint8_t> PictureFile(int item) {
    // Position is the item number: 2 gives imgSymbol. An extra entry fails to compile, but a
    // missing one would leave an empty span at the end.
    const std::array<std::span<const std::uint8_t>, PictureFileCount> files = {
        POKORINA_ASSET_SPAN(imgPanel), POKORINA_ASSET_SPAN(imgLamp), POKORINA_ASSET_SPAN(imgSymbol),
        POKORINA_ASSET_SPAN(imgDancer), POKORINA_ASSET_SPAN(imgReelBack)};
    // Must precede the cast, which would turn -1 into a huge index that operator[] does not check.
    if (item < 0 || item >= PictureFileCount) {
        throw std::out_of_range("no picture item " + std::to_string(item));
    }
    return files[static_cast<std::size_t>(item)];
}

std::span<const std::uint8_t> SoundFile(int item) {
    const std::array<std::span<const std::uint8_t>, SoundFileCount> files = {
        POKORINA_ASSET_SPAN(bet),         POKORINA_ASSET_SPAN(start),
        POKORINA_ASSET_SPAN(win),         POKORINA_ASSET_SPAN(five),
        POKORINA_ASSET_SPAN(reach),       POKORINA_ASSET_SPAN(top_reach),
        POKORINA_ASSET_SPAN(top_prize),   POKORINA_ASSET_SPAN(menu),
        POKORINA_ASSET_SPAN(voice_stop1), POKORINA_ASSET_SPAN(voice_stop2),
        POKORINA_ASSET_SPAN(voice_stop3)};
    // Item 10 gives voice_stop3; 11 throws.
    if (item < 0 || item >= SoundFileCount) {
        throw std::out_of_range("no sound item " + std::to_string(item));
    }
    return files[static_cast<std::size_t>(item)];
}

std::span<const std::uint8_t> StopIconFile() {
    return POKORINA_ASSET_SPAN(stopIcon);
}

} // namespace pokorina
