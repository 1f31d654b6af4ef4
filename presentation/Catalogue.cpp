/*
 * Fills the image list and the wave list in a fixed order, which must match the img constants and
 * the cue numbers.
 */
#include "presentation/Catalogue.h"

#include "assets/embed/EmbeddedAssets.h"
#include "platform/ImageList.h"
#include "platform/SoundDevice.h"

namespace pokorina {

void AddGamePictures(ImageList& images) {
    images.Add("盤面", PictureFile(imgPanel), 320, 240, true, clAqua);
    images.Add("ランプ", PictureFile(imgLamp), 26, 20, true, clBlack);
    images.Add("リール", PictureFile(imgSymbol), 50, 40, true, clYellow);
    // One whole picture rather than a row of patterns, so no pattern size is given.
    images.Add("マンボ", PictureFile(imgDancer), 0, 0, true, clAqua);
    // The reel backgrounds store olive as their key colour but are never keyed.
    images.Add("リールバック", PictureFile(imgReelBack), 50, 40, false, ColourOf({192, 192, 0}));
}

void AddGameSounds(WaveList& waves) {
    // Cue 1 plays item 0, the first name; one name too few would leave a null pointer at the end.
    constexpr const char* names[SoundFileCount] = {
        "ベット", "スタート", "小役",       "ウンコ",     "リーチ",     "和リーチ",
        "和尚",   "メニュー", "VoiceStop1", "VoiceStop2", "VoiceStop3",
    };
    for (int item = 0; item < SoundFileCount; ++item) {
        waves.Add(names[item], SoundFile(item));
    }
}

} // namespace pokorina
