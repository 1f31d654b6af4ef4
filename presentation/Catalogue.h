// The catalogue of the game's pictures and sounds: the image list's items and the wave list's
// items, in index order, and the rule by which a sound cue picks its sound.
#pragma once

namespace pokorina {

class ImageList;
class WaveList;

// Picture items of the image list.
enum : int {
    imgPanel = 0,    // the machine's face, 2 patterns of 320 x 240; key aqua
    imgLamp = 1,     // the pay-line lamps, 10 patterns of 26 x 20; key black
    imgSymbol = 2,   // the reel symbols, 6 patterns of 50 x 40; key yellow
    imgDancer = 3,   // the top symbol's character dancing, one 262 x 240 picture; key aqua
    imgReelBack = 4, // the reel backgrounds, 8 patterns of 50 x 40; drawn without a key
};

// fill an image list with the game's five pictures, in index order
void AddGamePictures(ImageList& images);
// fill a wave list with the game's eleven sounds, in index order
void AddGameSounds(WaveList& waves);
// the sound item that a cue plays
constexpr int SoundItemOfCue(int cue) {
    return cue - 1;
}

} // namespace pokorina
