/*
 * Gives access to the asset files linked into the program, without opening or copying them. The
 * manifest's lists are expanded twice: once to declare a begin and an end symbol for each asset,
 * and once to form spans between those symbols. Pictures and sounds are looked up by their
 * position in the list, the stop icon by its name. The spans point at the linked bytes, so they
 * stay valid for the whole run.
 */
#include "assets/embed/EmbeddedAssets.h"

#include <array>
#include <stdexcept>
#include <string>

// Each file lies between two symbols of the assembly the build makes from the manifest.
#define POKORINA_ASSET(item, ...)                                                                  \
    extern "C" const std::uint8_t pokorina_asset_##item##_begin[];                                 \
    extern "C" const std::uint8_t pokorina_asset_##item##_end[];
// Picture and sound rows start with an index, which is dropped here; icon rows start with the item
// and go to POKORINA_ASSET directly.
#define POKORINA_PICTURE_ASSET(index, item, ...) POKORINA_ASSET(item)
#define POKORINA_SOUND_ASSET(index, item, ...) POKORINA_ASSET(item)

POKORINA_PICTURES(POKORINA_PICTURE_ASSET)
POKORINA_SOUNDS(POKORINA_SOUND_ASSET)
POKORINA_ICONS(POKORINA_ASSET)

#define POKORINA_ASSET_SPAN(item)                                                                  \
    std::span<const std::uint8_t>(pokorina_asset_##item##_begin, pokorina_asset_##item##_end)
#define POKORINA_PICTURE_SPAN(index, item, ...) POKORINA_ASSET_SPAN(item),
#define POKORINA_SOUND_SPAN(index, item, ...) POKORINA_ASSET_SPAN(item),

namespace pokorina {

std::span<const std::uint8_t> PictureFile(int item) {
    const std::array<std::span<const std::uint8_t>, PictureFileCount> files = {
        POKORINA_PICTURES(POKORINA_PICTURE_SPAN)};
    // Checked while item is still signed, as the cast below would turn -1 into a huge index.
    if (item < 0 || item >= PictureFileCount) {
        throw std::out_of_range("no picture item " + std::to_string(item));
    }
    return files[static_cast<std::size_t>(item)];
}

std::span<const std::uint8_t> SoundFile(int item) {
    const std::array<std::span<const std::uint8_t>, SoundFileCount> files = {
        POKORINA_SOUNDS(POKORINA_SOUND_SPAN)};
    if (item < 0 || item >= SoundFileCount) {
        throw std::out_of_range("no sound item " + std::to_string(item));
    }
    return files[static_cast<std::size_t>(item)];
}

std::span<const std::uint8_t> StopIconFile() {
    return POKORINA_ASSET_SPAN(stopIcon);
}

} // namespace pokorina
