// The data counter panel as the form draws it: where its parts lie and in which colours, and
// F2, which shows and hides it without touching the game.
#include "FormFixture.h"

#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

namespace pokorina::testing {
namespace {

constexpr Rgb Background{40, 24, 64};
constexpr Rgb TitleBand{236, 88, 160};
constexpr Rgb White{255, 255, 255};
constexpr Rgb Figure{255, 200, 80};
constexpr Rgb GraphBack{16, 8, 32};
constexpr Rgb GraphZero{120, 104, 152};
constexpr Rgb GraphLine{96, 232, 128};
constexpr Rgb ModeBar{96, 176, 255};
constexpr Rgb SettingBar{255, 128, 176};

// whether some pixel of the area has the colour
bool AreaShows(const Surface& panel, int left, int top, int width, int height, Rgb colour) {
    for (int y = top; y < top + height; ++y) {
        for (int x = left; x < left + width; ++x) {
            if (panel.PixelAt(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

class DataCounterPanel : public FormFixture {
  protected:
    // plays games at five coins until the form has seen this many end
    void PlayGames(int games) {
        for (int played = 0; played < games; ++played) {
            for (int coin = 0; coin < 5; ++coin) {
                Press(VK_SPACE);
            }
            PlayUntilIdle();
        }
    }
};

TEST_F(DataCounterPanel, ShowsEachPartWhereItBelongsInItsColours) {
    dataCounter = true;
    CreatePlaying(3000);
    PlayGames(12);
    ASSERT_NE(form->Counter(), nullptr);
    ASSERT_TRUE(WaitUntil([&] { return form->Counter()->Ready(); }));
    Tick(); // the tick that finds the tables made draws the panel again
    const Surface& panel = form->DataCounterPanel();
    ASSERT_TRUE(panel.HasPixels());
    EXPECT_EQ(panel.Width(), 160);
    EXPECT_EQ(panel.Height(), 240);

    // the title band across the top with its white text, the rest on the dark background
    EXPECT_EQ(panel.PixelAt(0, 0), TitleBand);
    EXPECT_EQ(panel.PixelAt(159, 11), TitleBand);
    EXPECT_TRUE(AreaShows(panel, 4, 0, 100, 12, White));
    EXPECT_EQ(panel.PixelAt(0, 12), Background);
    EXPECT_EQ(panel.PixelAt(159, 239), Background);
    // each line's label in white, its figure in gold right after it
    for (const int line : {14, 25, 36, 47, 58, 69}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(AreaShows(panel, 4, line, 40, 11, White));
        EXPECT_TRUE(AreaShows(panel, 20, line, 70, 11, Figure));
    }
    // the slump graph: its dark box from (4, 92) to (155, 131), the zero line across its
    // middle, and the run's coins from its left edge
    EXPECT_EQ(panel.PixelAt(4, 92), GraphBack);
    EXPECT_EQ(panel.PixelAt(155, 131), GraphBack);
    EXPECT_EQ(panel.PixelAt(3, 92), Background);
    EXPECT_EQ(panel.PixelAt(156, 131), Background);
    EXPECT_EQ(panel.PixelAt(154, 112), GraphZero);
    EXPECT_TRUE(AreaShows(panel, 5, 93, 12, 38, GraphLine));
    EXPECT_FALSE(AreaShows(panel, 5 + 12, 93, 130, 18, GraphLine));
    // eight bars of chances for the Mode from x 4 and for the Setting from x 84, 24 high from
    // y 148, over their numbers
    for (int bar = 0; bar < 8; ++bar) {
        SCOPED_TRACE(bar);
        EXPECT_EQ(panel.PixelAt(4 + 9 * bar + 7, 160), Background) << "the gap after a bar";
        EXPECT_EQ(panel.PixelAt(84 + 9 * bar + 7, 160), Background);
        EXPECT_TRUE(AreaShows(panel, 4 + 9 * bar, 173, 7, 11, White)) << "its number";
    }
    EXPECT_TRUE(AreaShows(panel, 4, 148, 72, 24, ModeBar));
    EXPECT_TRUE(AreaShows(panel, 84, 148, 72, 24, SettingBar));
    // the line on the Setting and what going on is worth, with its figures
    EXPECT_TRUE(AreaShows(panel, 4, 184, 150, 11, White));
    EXPECT_TRUE(AreaShows(panel, 4, 206, 150, 33, Figure));
}

TEST_F(DataCounterPanel, F2ShowsAndHidesItAndTheGameGoesOnAsBefore) {
    CreatePlaying(3000);
    EXPECT_FALSE(form->DataCounterShown());
    EXPECT_FALSE(form->DataCounterPanel().HasPixels());
    const GameRecord before = Record();
    EXPECT_EQ(Press(VK_F2), KeyCode{0}) << "the key goes no further";
    EXPECT_TRUE(Record() == before);
    EXPECT_TRUE(form->DataCounterShown());
    ASSERT_TRUE(form->DataCounterPanel().HasPixels());
    EXPECT_EQ(form->DataCounterPanel().PixelAt(0, 0), TitleBand);
    EXPECT_EQ(form->Screen().SidePicture, &form->DataCounterPanel());
    EXPECT_EQ(Press(VK_F2), KeyCode{0});
    EXPECT_TRUE(Record() == before);
    EXPECT_FALSE(form->DataCounterShown());
    EXPECT_FALSE(form->DataCounterPanel().HasPixels());
    EXPECT_EQ(form->Screen().SidePicture, nullptr);
}

// a form that needs no counter and makes none of its tables
TEST_F(DataCounterPanel, AFormThatKeepsNoCounterIgnoresF2AndTheOption) {
    keepDataCounter = false;
    dataCounter = true;
    CreatePlaying(3000);
    PlayGames(1);
    EXPECT_EQ(form->Counter(), nullptr);
    EXPECT_FALSE(form->DataCounterShown());
    EXPECT_EQ(Press(VK_F2), KeyCode{0});
    EXPECT_FALSE(form->DataCounterShown());
    EXPECT_FALSE(form->DataCounterPanel().HasPixels());
    EXPECT_EQ(form->Screen().SidePicture, nullptr);
}

TEST_F(DataCounterPanel, IsMadeAgainWithEveryInitialiseOfTheDisplay) {
    dataCounter = true;
    CreatePlaying(3000);
    Press(VK_F5);
    ASSERT_TRUE(form->DataCounterPanel().HasPixels());
    EXPECT_EQ(form->Screen().SidePicture, &form->DataCounterPanel());
    EXPECT_EQ(form->DataCounterPanel().PixelAt(0, 12), Background);
}

} // namespace
} // namespace pokorina::testing
