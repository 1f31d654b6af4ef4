// F3, F5 and Alt+F8: what each does to the display and the coin file, and that a game goes
// on across them exactly as it would have.
#include "FormFixture.h"

#include "persistence/InOutError.h"

#include "game/ReelStrip.h"
#include "presentation/Catalogue.h"

namespace pokorina {
namespace {

using testing::FormFixture;

class DisplaySwitch : public FormFixture {};

TEST_F(DisplaySwitch, F3CyclesTheBackgroundsWithoutWritingTheCoinFile) {
    CreatePlaying(60);
    // CreatePlaying has just written this file to give the form its credit, so it is removed here.
    // If it exists at the end of the test, a press of F3 wrote it.
    std::filesystem::remove(CoinFile());
    Surface& back = SetUpBackSurface();
    // The style starts at 0 and goes up by one a press: press 1 gives 1, press 7 gives 7 and press
    // 8 comes round to 0, hence the remainder by 8.
    for (int press = 1; press <= 8; ++press) {
        // Painting the surface red before the press means that black afterwards can come only from
        // the press itself.
        back.Fill(clRed);
        Press(VK_F3);
        EXPECT_EQ(Record().ReelBackStyle, press % 8);
        EXPECT_EQ(back.PixelAt(10, 10), Rgb{}) << "the restore clears the back surface";
        // the first and last cells of a strip show the background now chosen behind the symbol
        for (int cell : {0, 11}) {
            // The expected cell is built by hand in the order the strip needs, background first
            // and symbol over it. Drawn the other way round, the background could cover the
            // symbol. It has 32 bits because the strips of a windowed form do, so pixels compare
            // exactly.
            Surface expected = Surface::Create(50, 40, PixelDepth::Bits32, nullptr);
            form->Pictures().Draw(imgReelBack, expected, 0, 0, press % 8);
            form->Pictures().Draw(imgSymbol, expected, 0, 0, ReelSymbol(1, cell));
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 50; ++x) {
                    // Cell 11 starts at y 440 of the strip. An assertion, not an expectation, ends
                    // the test at the first wrong pixel instead of reporting up to 2000 for one
                    // cell.
                    ASSERT_EQ(form->ReelStrips()[1].PixelAt(x, 40 * cell + y),
                              expected.PixelAt(x, y))
                        << "background " << press % 8 << " cell " << cell;
                }
            }
        }
    }
    EXPECT_FALSE(std::filesystem::exists(CoinFile()));
}

TEST_F(DisplaySwitch, F5WritesTheCoinFileAndAltF8ThenEntersFullScreenAtEightBits) {
    CreatePlaying(60);
    std::filesystem::remove(CoinFile());
    EXPECT_EQ(Press(VK_F5), 0);
    EXPECT_TRUE(std::filesystem::exists(CoinFile()));
    // F5 flips the depth setting between 16 and 8. In a window the setting is merely stored, and
    // it first shows in the surfaces once the form goes to full screen below.
    EXPECT_EQ(form->Screen().DisplaySettings.BitCount, 8);
    EXPECT_EQ(form->Screen().Depth(), PixelDepth::Bits32) << "a window keeps the desktop's format";
    EXPECT_TRUE(form->Screen().CanDraw());

    EXPECT_EQ(Press(VK_F8, ssAlt), 0);
    EXPECT_TRUE(form->Screen().FullScreen);
    EXPECT_EQ(form->Screen().Depth(), PixelDepth::Bits8);
    EXPECT_EQ(form->ReelStrips()[2].Depth(), PixelDepth::Bits8);
    // The count is read after the switch, so that flips made while switching are not taken for the
    // tick's own.
    const long flips = form->Screen().FlipCount();
    Tick();
    EXPECT_EQ(form->Screen().FlipCount(), flips + 1) << "the game draws on at 8 bits";

    Press(VK_F8, ssAlt);
    EXPECT_FALSE(form->Screen().FullScreen);
    EXPECT_EQ(form->Screen().Depth(), PixelDepth::Bits32);
}

TEST_F(DisplaySwitch, ASpinGoesOnAcrossSwitchesAsItWouldHave) {
    // Both runs start from the same credit and seed, and CreatePlaying writes the coin file
    // afresh, so nothing the first run saved reaches the second.
    const auto playOneGame = [this](bool switching) {
        CreatePlaying(300, 5, 4, 99);
        for (int coin = 0; coin < 5; ++coin) {
            Press(VK_SPACE);
        }
        for (int tick = 0; Record().GameState == gsPlay; ++tick) {
            // The switches fall between two ticks: full screen and then 8 bits before tick 40,
            // back to a window and a new background before tick 70.
            if (switching && tick == 40) {
                Press(VK_F8, ssAlt);
                Press(VK_F5);
            }
            if (switching && tick == 70) {
                Press(VK_F8, ssAlt);
                Press(VK_F3);
            }
            Tick();
        }
        GameRecord after = Record();
        // F3 rightly changes the background in the switched run, so the style is levelled before
        // the comparison. Every other field must agree.
        after.ReelBackStyle = 0;
        // The form must go before the next run starts. Otherwise it would live until the new form
        // had been made, and its end could write its coins to the file they share.
        form.reset();
        return after;
    };
    const GameRecord plain = playOneGame(false);
    const GameRecord switched = playOneGame(true);
    EXPECT_TRUE(plain == switched);
    EXPECT_EQ(plain.Coins, switched.Coins);
}

TEST_F(DisplaySwitch, PayoutCoinsSoFarAreWrittenAtASwitch) {
    CreatePlaying(300, 5, 4, 99);
    // The payout is staged directly in the record, with 300 coins and 10 to pay. A tick pays one
    // coin, so two ticks make 302, which F5 must save, and the next makes 303.
    SetUpRecord().GameState = gsPlay;
    SetUpRecord().Phase = phPayout;
    SetUpRecord().Payout = 10;
    Tick();
    Tick();
    Press(VK_F5);
    EXPECT_EQ(CoinFileText().substr(0, 5), "302\r\n");
    Tick();
    EXPECT_EQ(Record().Coins, 303) << "the payout goes on after the switch";
}

} // namespace
} // namespace pokorina

namespace pokorina {
namespace {

// These tests take away the coin file's folder to make a save fail, and put it back when a save
// should work again.
class DisplaySwitchFailure : public testing::FormFixture {};

TEST_F(DisplaySwitchFailure, AFailedCoinFileWriteStopsTheSwitchAndTheNextPressRecovers) {
    CreatePlaying(120);
    const GameRecord before = Record();
    // Removing the file alone would not do, as a write would simply create it again.
    std::filesystem::remove_all(CoinFile().parent_path());

    KeyCode key = VK_F5;
    EXPECT_THROW(form->FormKeyDown(key, 0), InOutError);
    EXPECT_FALSE(form->Screen().Initialized()) << "the display stays finalised";
    EXPECT_FALSE(form->Ticks().Enabled);
    EXPECT_EQ(form->Screen().DisplaySettings.BitCount, 8) << "the depth has changed already";
    // Tick calls the timer's handler directly, whether or not the timer is enabled, so this shows
    // that the handler itself holds back.
    Tick();
    EXPECT_TRUE(Record() == before) << "no tick runs while the display is down";

    // The handler takes the key by reference and sets it to 0 when it has used it, so the key is
    // given again before another call.
    key = VK_F5;
    form->FormKeyDown(key, 0);
    EXPECT_EQ(form->Screen().DisplaySettings.BitCount, 16) << "the second press flips it back";
    EXPECT_TRUE(form->Screen().CanDraw()) << "and initialises without writing";
    EXPECT_TRUE(form->Ticks().Enabled);

    key = VK_F8;
    EXPECT_THROW(form->FormKeyDown(key, ssAlt), InOutError);
    // Here the save comes before the change, unlike F5, which changes the depth first. So after a
    // failure a second Alt+F8 completes the switch, while a second F5 undoes it.
    EXPECT_FALSE(form->Screen().FullScreen) << "the window has not changed";
    key = VK_F8;
    form->FormKeyDown(key, ssAlt);
    EXPECT_TRUE(form->Screen().FullScreen) << "the second press makes the change";
    EXPECT_TRUE(form->Screen().CanDraw());
    // The form still ends in TearDown and saves its coins then, which needs the folder.
    std::filesystem::create_directories(CoinFile().parent_path());
}

// A switch whose save failed leaves the display down, so no finalisation comes at the end to
// write the coins: the end writes them all the same once the cause is gone.
TEST_F(DisplaySwitchFailure, TheEndStillSavesTheCreditAfterASwitchWhoseSaveFailed) {
    struct Case {
        const char* name;
        KeyCode key;
        ShiftState shift;
        bool processEnd; // the process's end (SaveForTheEnd) or the form's
    };
    for (const Case& c : {Case{"F5, the process's end", VK_F5, 0, true},
                          Case{"F5, the form's end", VK_F5, 0, false},
                          Case{"Alt+F8, the process's end", VK_F8, ssAlt, true},
                          Case{"Alt+F8, the form's end", VK_F8, ssAlt, false}}) {
        SCOPED_TRACE(c.name);
        // The list belongs to the fixture and would carry messages from one case into the next.
        errorBoxes.clear();
        CreatePlaying(120);
        std::filesystem::remove_all(CoinFile().parent_path());
        KeyCode key = c.key;
        EXPECT_THROW(form->FormKeyDown(key, c.shift), InOutError);
        // The credit changes after the failed save, so 97 in the file can come only from a save at
        // the end, not from the 120 the form began with.
        SetUpRecord().Coins = 97;
        // Setting and mode are copied now because the record goes with the form, before the file
        // is read.
        const std::int32_t setting = Record().Setting;
        const std::int32_t mode = Record().Mode;
        std::filesystem::create_directories(CoinFile().parent_path());
        // In the process's case the form is still destroyed afterwards, so the file must be right
        // after both endings, not just the first.
        if (c.processEnd) {
            form->SaveForTheEnd();
        }
        form.reset();
        EXPECT_EQ(CoinFileText(), "97\r\n" + std::to_string(setting) + "\r\n" +
                                      std::to_string(mode) + "\r\n" +
                                      std::to_string(CheckValue(97, setting, mode)) + "\r\n");
        EXPECT_TRUE(errorBoxes.empty());
    }
}

} // namespace
} // namespace pokorina
