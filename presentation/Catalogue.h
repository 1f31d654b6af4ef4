// The catalogue of the game's pictures and sounds: the image list's items and the wave list's
// items as assets/manifest.txt lists them (their files, patterns, colour keys and names), and
// the rule by which a sound cue picks its sound.
#pragma once

namespace pokorina {

class ImageList;
class WaveList;

// Picture items of the image list, in the manifest's order (the build checks it).
enum : int {
    imgPanel = 0,    // the machine's face, 2 patterns
    imgLamp = 1,     // the pay-line lamps, 10 patterns
    imgSymbol = 2,   // the reel symbols, 6 patterns
    imgDancer = 3,   // the top symbol's character dancing, one picture
    imgReelBack = 4, // the reel backgrounds, 8 patterns
};

// fill an image list with the game's pictures, in item order
void AddGamePictures(ImageList& images);
// fill a wave list with the game's sounds, in item order
void AddGameSounds(WaveList& waves);
// the sound item that a cue plays
constexpr int SoundItemOfCue(int cue) {
    return cue - 1;
}

} // namespace pokorina
