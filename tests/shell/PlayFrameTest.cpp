// The play frame within the running form: what the panel's window margins keep between frames,
// and the idle screen's frames, which repeat until something changes them.
#include "FormFixture.h"

#include "platform/display/FrameObserver.h"
#include "presentation/Catalogue.h"

namespace pokorina {
namespace {

using testing::FormFixture;

class PlayFrame : public FormFixture {};

TEST_F(PlayFrame, MarginsKeepTheDancerUntilTheNextKeyPress) {
    CreatePlaying(60);
    // a margin pixel of the first reel window that the dancer covers with its artwork
    Surface dancer = Surface::Create(262, 240, PixelDepth::Bits32, nullptr);
    dancer.Fill(clBlack);
    form->Pictures().Draw(imgDancer, dancer, 0, 0, 0);
    int marginX = -1;
    int marginY = -1;
    for (int y = 89; y <= 229 && marginX < 0; ++y) {
        for (int x : {30, 31, 32, 83, 84, 94, 95, 96, 147, 148}) {
            if (dancer.PixelAt(x - 29, y) != Rgb{}) {
                marginX = x;
                marginY = y;
                break;
            }
        }
    }
    ASSERT_GE(marginX, 0) << "the dancer covers no margin pixel";
    const Rgb dancerColour = dancer.PixelAt(marginX - 29, marginY);
    const Surface& back = form->ShownFrame();
    Tick();
    EXPECT_EQ(back.PixelAt(marginX, marginY), Rgb{}) << "margins start black";

    SetUpRecord().BonusFlash = 1;
    for (int tick = 0; tick < 50 && back.PixelAt(marginX, marginY) != dancerColour; ++tick) {
        Tick();
    }
    ASSERT_EQ(back.PixelAt(marginX, marginY), dancerColour) << "the dancer never showed";
    SetUpRecord().BonusFlash = 0;
    for (int tick = 0; tick < 5; ++tick) {
        Tick();
    }
    EXPECT_EQ(back.PixelAt(marginX, marginY), dancerColour) << "no layer draws over a margin";
    Press('A');
    Tick();
    EXPECT_EQ(back.PixelAt(marginX, marginY), Rgb{}) << "a key press in play clears the margins";
}

TEST_F(PlayFrame, TheIdleScreenIsBuiltOnceAndShownAgainUntilAKeyChangesIt) {
    CreatePlaying(60);
    FrameObserver frames;
    form->SetUpForTest().Screen.Observer = &frames;
    const long built = frames.FramesBuilt();
    const long repeated = frames.FramesRepeated();
    for (int tick = 0; tick < 10; ++tick) {
        Tick();
    }
    EXPECT_EQ(frames.FramesBuilt(), built);
    EXPECT_EQ(frames.FramesRepeated(), repeated + 10);

    Press(' '); // a coin bet: the key clears the back surface and the credit shown changes
    Tick();
    EXPECT_EQ(frames.FramesBuilt(), built + 1);
    EXPECT_EQ(frames.FramesRepeated(), repeated + 10);
    EXPECT_EQ(Record().Coins, 59);
}

} // namespace
} // namespace pokorina
