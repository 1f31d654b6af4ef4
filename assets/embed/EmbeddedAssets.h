// The game's pictures and sounds, compiled into the executable as their stored files, in the
// order of assets/manifest.txt.
#pragma once

#include "assets/AssetManifest.h" // made by the build from assets/manifest.txt

#include <cstdint>
#include <span>

namespace pokorina {

// the Windows BMP file of picture item 0..PictureFileCount - 1
std::span<const std::uint8_t> PictureFile(int item);
// the RIFF WAVE file of sound item 0..SoundFileCount - 1
std::span<const std::uint8_t> SoundFile(int item);
// the Windows BMP file of the error box's stop icon (32 x 32, aqua where transparent)
std::span<const std::uint8_t> StopIconFile();

} // namespace pokorina
