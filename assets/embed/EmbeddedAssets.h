// The game's pictures and sounds, compiled into the executable as their stored files.
#pragma once

#include <cstdint>
#include <span>

namespace pokorina {

constexpr int PictureFileCount = 5; // imgPanel, imgLamp, imgSymbol, imgDancer, imgReelBack
constexpr int SoundFileCount = 11;  // in the order of the wave list

// the Windows BMP file of picture item 0..4
std::span<const std::uint8_t> PictureFile(int item);
// the RIFF WAVE file of sound item 0..10
std::span<const std::uint8_t> SoundFile(int item);
// the Windows BMP file of the error box's stop icon (32 x 32, aqua where transparent)
std::span<const std::uint8_t> StopIconFile();

} // namespace pokorina
