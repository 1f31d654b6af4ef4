// Reduced flashing in the running game: a top-prize celebration shows far fewer changes of
// picture, while the game draws exactly the same numbers as without it.
#include "FormFixture.h"

namespace pokorina {
namespace {

using testing::FormFixture;

class ReducedFlashingGame : public FormFixture {
  protected:
    struct Celebration {
        std::vector<GameRecord> records; // after every tick of the celebration
        std::uint32_t nextDraw = 0;      // the stream's next number after it
        std::vector<int> changeTicks;    // ticks at which the shown picture changed
    };

    // The panel and the dancer above the reel windows: rows 0..88 hold no reel, lamp or
    // number, so a change there is a change of the celebration's picture.
    std::vector<Rgb> CelebrationRows() {
        std::vector<Rgb> pixels;
        const Surface& back = form->ShownFrame();
        for (int y = 0; y <= 88; y += 2) {
            for (int x = 0; x < 320; x += 2) {
                pixels.push_back(back.PixelAt(x, y));
            }
        }
        return pixels;
    }

    // plays games of five coins until one wins the top prize; its number, 0 if none did
    int PlayUntilTopPrize(int games) {
        for (int game = 1; game <= games; ++game) {
            for (int coin = 0; coin < 5; ++coin) {
                Press(VK_SPACE);
            }
            while (Record().Phase != phPayout) {
                Tick();
            }
            if (Record().WinDisplay == 200) {
                return game;
            }
            PlayUntilIdle();
        }
        return 0;
    }

    // A seeded machine in Mode 2 wins the top prize in its fourth game; the 600 ticks after
    // the judging tick are all celebration, as no key is pressed.
    Celebration PlayCelebration(bool reduce) {
        reduceFlashing = reduce;
        CreatePlaying(1000, 4, 2, 5);
        Celebration celebration;
        if (PlayUntilTopPrize(50) == 0) {
            ADD_FAILURE() << "no top prize in 50 games";
            return celebration;
        }
        std::vector<Rgb> shown = CelebrationRows();
        for (int tick = 1; tick <= 600; ++tick) {
            Tick();
            celebration.records.push_back(Record());
            std::vector<Rgb> now = CelebrationRows();
            if (now != shown) {
                celebration.changeTicks.push_back(tick);
                shown = std::move(now);
            }
        }
        Pcg32Random stream = form->RandomStream();
        celebration.nextDraw = stream.Next();
        form.reset();
        return celebration;
    }
};

TEST_F(ReducedFlashingGame, ACelebrationOf600TicksChangesItsPictureAtMost30Times) {
    const Celebration asDrawn = PlayCelebration(false);
    const Celebration reduced = PlayCelebration(true);
    ASSERT_EQ(asDrawn.records.size(), 600u);
    ASSERT_EQ(reduced.records.size(), 600u);
    for (std::size_t tick = 0; tick < 600; ++tick) {
        ASSERT_EQ(asDrawn.records[tick].BonusFlash, 1) << "the celebration ended at " << tick;
        ASSERT_TRUE(reduced.records[tick] == asDrawn.records[tick])
            << "the games part at tick " << tick + 1;
    }
    EXPECT_EQ(reduced.nextDraw, asDrawn.nextDraw) << "the random streams have parted";

    EXPECT_GT(asDrawn.changeTicks.size(), 300u) << "the game's own celebration flickers";
    EXPECT_LE(reduced.changeTicks.size(), 30u);
    EXPECT_GE(reduced.changeTicks.size(), 20u) << "the reduced celebration still changes";
    for (std::size_t change = 1; change < reduced.changeTicks.size(); ++change) {
        EXPECT_GE(reduced.changeTicks[change] - reduced.changeTicks[change - 1], 21)
            << "change " << change;
    }
}

} // namespace
} // namespace pokorina
