/*
 * Fills the image list and the wave list by expanding the manifest's tables, one Add per row in
 * row order, while static assertions stop the build when a row's index disagrees with the code's
 * own numbering.
 */
#include "presentation/Catalogue.h"

#include "assets/embed/EmbeddedAssets.h"
#include "game/GameRecord.h"
#include "platform/sound/SoundDevice.h"
#include "platform/surfaces/ImageList.h"

namespace pokorina {

// Each row's item constant must equal its index, so a manifest reordered without the enum in
// Catalogue.h does not compile.
void AddGamePictures(ImageList& images) {
#define POKORINA_ADD_PICTURE(index, item, file, width, height, bits, patternWidth, patternHeight,  \
                             keyed, red, green, blue, name)                                        \
    static_assert((item) == (index), #item " is not the manifest's picture item " #index);         \
    images.Add(name, PictureFile(item), patternWidth, patternHeight, keyed,                        \
               ColourOf({red, green, blue}));
    POKORINA_PICTURES(POKORINA_ADD_PICTURE)
#undef POKORINA_ADD_PICTURE
}

void AddGameSounds(WaveList& waves) {
// Cues run one ahead of items: the row with index 0 must name cue 1, since SoundItemOfCue(1) is 0.
#define POKORINA_ADD_SOUND(index, cue, file, bits, seconds, name)                                  \
    static_assert(SoundItemOfCue(cue) == (index),                                                  \
                  #cue " does not play the manifest's item " #index);                              \
    waves.Add(name, SoundFile(index));
    POKORINA_SOUNDS(POKORINA_ADD_SOUND)
#undef POKORINA_ADD_SOUND
}

} // namespace pokorina
