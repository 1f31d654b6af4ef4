// The key handler, case by case: each key in each state, with what it must change.
#include "FormFixture.h"

#include <array>
#include <functional>

namespace pokorina {
namespace {

using testing::FormFixture;

// One row of the table. The record is changed by before, then copied, and expectedChange edits the
// copy. The whole record is compared with that copy after the press, so a field that
// expectedChange leaves alone must not have changed. A keyAfter of 0 means that the handler used
// the key up.
struct KeyCase {
    const char* name;
    std::function<void(GameRecord&)> before;
    KeyCode key;
    ShiftState shift;
    std::function<void(GameRecord&)> expectedChange; // applied to the record as it was before
    KeyCode keyAfter;
    bool terminates = false;
};

// Bet, LastBet and the lamps stay as CreatePlaying left them, with no bet laid, so a case that
// needs a bet sets it after this call.
void InPlay(GameRecord& record, std::int32_t coins) {
    record.GameState = gsPlay;
    record.Phase = phIdle;
    record.Coins = coins;
}

// The cursor runs from 0 to 4. The phase stays idle from CreatePlaying.
void InMenu(GameRecord& record, std::int32_t cursor, std::int32_t coins) {
    record.GameState = gsMenu;
    record.MenuCursor = cursor;
    record.Coins = coins;
}

// the lamps a bet leaves, written out (pattern 2(line - 1) is a lamp off, the next one lit);
// the lamp update clears LineWon with them
void LampsAre(GameRecord& record, std::array<std::int32_t, LineCount> lamps) {
    record.LineLamp.items = lamps;
    record.LineWon.items = {0, 0, 0, 0, 0};
}

class KeyTable : public FormFixture {};

// Each row runs on a form of its own, so the order of the rows does not matter.
TEST_F(KeyTable, EachKeyChangesExactlyWhatItShould) {
    const std::vector<KeyCase> cases = {
        {"Space bets a coin",
         [](GameRecord& r) {
             InPlay(r, 10);
             // The flash and the won line stand for the remains of an earlier win, which a new bet
             // must clear away.
             r.BonusFlash = 1;
             r.LineWon[2] = 1;
         },
         VK_SPACE, 0,
         [](GameRecord& r) {
             r.Bet = 1;
             r.Coins = 9;
             r.LastBet = 1;
             r.BonusFlash = 0;
             r.SoundCue = cueBet;
             LampsAre(r, {1, 2, 4, 6, 8});
         },
         VK_SPACE},
        {"Space with no coins does nothing", [](GameRecord& r) { InPlay(r, 0); }, VK_SPACE, 0,
         [](GameRecord&) {}, VK_SPACE},
        {"Space during a spin does nothing",
         [](GameRecord& r) {
             // There are coins enough here, so it is the phase alone that stops the bet.
             InPlay(r, 10);
             r.Phase = phStop2;
         },
         VK_SPACE, 0, [](GameRecord&) {}, VK_SPACE},
        {"Enter without a bet or a last bet does nothing", [](GameRecord& r) { InPlay(r, 10); },
         VK_RETURN, 0, [](GameRecord&) {}, VK_RETURN},
        {"Enter repeating a bet the coins do not cover does nothing",
         [](GameRecord& r) {
             InPlay(r, 2);
             r.LastBet = 3;
         },
         VK_RETURN, 0, [](GameRecord&) {}, VK_RETURN},
        {"Enter during a payout does nothing",
         [](GameRecord& r) {
             InPlay(r, 10);
             r.Phase = phPayout;
             r.Bet = 2;
         },
         VK_RETURN, 0, [](GameRecord&) {}, VK_RETURN},
        {"F1 between games opens the menu",
         [](GameRecord& r) {
             InPlay(r, 10);
             // The coins already laid survive the opening of the menu: the expected change does
             // not name Bet, so it must still be 2.
             r.Bet = 2;
         },
         VK_F1, 0,
         [](GameRecord& r) {
             r.GameState = gsMenu;
             r.SoundCue = cueMenu;
         },
         VK_F1},
        {"F1 during a spin does nothing",
         [](GameRecord& r) {
             InPlay(r, 10);
             r.Phase = phStop1;
         },
         VK_F1, 0, [](GameRecord&) {}, VK_F1},
        {"Up on the first item selects the last", [](GameRecord& r) { InMenu(r, 0, 10); }, VK_UP, 0,
         [](GameRecord& r) {
             r.MenuCursor = 4;
             r.SoundCue = cueMenu;
         },
         VK_UP},
        {"Down on the last item selects the first", [](GameRecord& r) { InMenu(r, 4, 10); },
         VK_DOWN, 0,
         [](GameRecord& r) {
             r.MenuCursor = 0;
             r.SoundCue = cueMenu;
         },
         VK_DOWN},
        {"menu item 0 goes back without betting",
         [](GameRecord& r) {
             InMenu(r, 0, 10);
             // With a bet laid and coins left, a Space that reached the game as well would raise
             // Bet to 3 and take a coin. Both must stay as they are.
             r.Bet = 2;
         },
         VK_SPACE, 0,
         [](GameRecord& r) {
             r.GameState = gsPlay;
             r.SoundCue = cueMenu;
         },
         0},
        {"menu item 1 gives 50 coins", [](GameRecord& r) { InMenu(r, 1, 321); }, VK_SPACE, 0,
         [](GameRecord& r) {
             r.GameState = gsPlay;
             // The credit is set to 50, not raised by 50, so a player with 321 coins loses 271.
             r.Coins = 50;
             r.SoundCue = cueMenu;
         },
         0},
        {"menu item 2 changes the machine",
         [](GameRecord& r) {
             InMenu(r, 2, 100);
             r.Bet = 2;
             r.LastBet = 2;
             r.LineWon[1] = 1;
         },
         VK_SPACE, 0,
         [](GameRecord& r) {
             r.GameState = gsNewMachine;
             // Changing the machine costs a fifth of the credit. The bet of 2 is not paid back,
             // and it still decides the lamps below, while LastBet is cleared so that Enter cannot
             // repeat it.
             r.Coins = 80;
             r.LastBet = 0;
             r.SoundCue = cueMenu;
             LampsAre(r, {1, 3, 4, 6, 8});
         },
         0},
        {"menu item 2 with 51 coins leaves 41", [](GameRecord& r) { InMenu(r, 2, 51); }, VK_SPACE,
         0,
         [](GameRecord& r) {
             r.GameState = gsNewMachine;
             // Four fifths of 51 is 40.8, which rounds to 41. Cutting off the fraction would leave
             // 40.
             r.Coins = 41;
             r.SoundCue = cueMenu;
             LampsAre(r, {0, 2, 4, 6, 8});
         },
         0},
        {"menu item 2 with 4 coins leaves 3", [](GameRecord& r) { InMenu(r, 2, 4); }, VK_SPACE, 0,
         [](GameRecord& r) {
             r.GameState = gsNewMachine;
             // Four fifths of 4 is 3.2, which gives 3. Together with the case of 51 this pins
             // rounding to the nearest coin.
             r.Coins = 3;
             r.SoundCue = cueMenu;
             LampsAre(r, {0, 2, 4, 6, 8});
         },
         0},
        {"menu item 3 shows the password", [](GameRecord& r) { InMenu(r, 3, 101); }, VK_SPACE, 0,
         [](GameRecord& r) {
             r.GameState = gsPassword;
             // PassCoins keeps the credit from before the halving, 101, while Coins gets 101 / 2
             // cut down to 50.
             r.PassCoins = 101;
             r.Coins = 50;
             r.SoundCue = cueMenu;
         },
         0},
        {"menu item 3 halves a negative credit toward zero",
         [](GameRecord& r) { InMenu(r, 3, -7); }, VK_SPACE, 0,
         [](GameRecord& r) {
             r.GameState = gsPassword;
             r.PassCoins = -7;
             // Integer division gives -3. An arithmetic shift to the right would give -4.
             r.Coins = -3;
             r.SoundCue = cueMenu;
         },
         0},
        {"menu item 4 quits like Esc", [](GameRecord& r) { InMenu(r, 4, 25); }, VK_SPACE, 0,
         [](GameRecord& r) {
             // Nine tenths of 25 is 22.5, which rounds to the even 22. GameState stays gsMenu, as
             // quitting is marked on the application and not in the record.
             r.Coins = 22;
             r.SoundCue = cueMenu;
         },
         0, true},
        {"Space on the password screen goes back to the menu",
         [](GameRecord& r) { r.GameState = gsPassword; }, VK_SPACE, 0,
         [](GameRecord& r) {
             r.GameState = gsMenu;
             r.SoundCue = cueMenu;
         },
         0},
        {"Enter on the password screen does nothing",
         [](GameRecord& r) { r.GameState = gsPassword; }, VK_RETURN, 0, [](GameRecord&) {},
         VK_RETURN},
        {"Ctrl+Shift+Right toggles the overlay", [](GameRecord& r) { InPlay(r, 10); }, VK_RIGHT,
         ssCtrl | ssShift, [](GameRecord& r) { r.DiagnosticOverlay = 1; }, VK_RIGHT},
        {"Alt may be held with it",
         [](GameRecord& r) {
             // This row also covers the way back, from 1 to 0, and a state other than play.
             r.GameState = gsMenu;
             r.DiagnosticOverlay = 1;
         },
         VK_RIGHT, ssCtrl | ssShift | ssAlt, [](GameRecord& r) { r.DiagnosticOverlay = 0; },
         VK_RIGHT},
        {"Right with Ctrl alone does nothing", [](GameRecord& r) { InPlay(r, 10); }, VK_RIGHT,
         ssCtrl, [](GameRecord&) {}, VK_RIGHT},
        {"F3 moves the background on, keeping the key",
         [](GameRecord& r) {
             InPlay(r, 10);
             r.ReelBackStyle = 3;
         },
         VK_F3, 0, [](GameRecord& r) { r.ReelBackStyle = 4; }, VK_F3},
        {"F3 after the last background starts again",
         [](GameRecord& r) {
             // The password screen is used here to show that F3 works outside play too.
             r.GameState = gsPassword;
             r.ReelBackStyle = 7;
         },
         VK_F3, 0, [](GameRecord& r) { r.ReelBackStyle = 0; }, VK_F3},
        {"F8 without Alt does nothing", [](GameRecord& r) { InPlay(r, 10); }, VK_F8, 0,
         [](GameRecord&) {}, VK_F8},
    };
    for (const KeyCase& keyCase : cases) {
        SCOPED_TRACE(keyCase.name);
        CreatePlaying(60);
        // The row that quits leaves its mark on the application, so a fresh one is put in place
        // and Terminated starts out false.
        application = Application();
        keyCase.before(SetUpRecord());
        // The copy must be taken after before has run, or the row's own preparations would count
        // as differences.
        GameRecord expected = Record();
        keyCase.expectedChange(expected);
        const KeyCode keyAfter = Press(keyCase.key, keyCase.shift);
        EXPECT_EQ(keyAfter, keyCase.keyAfter);
        EXPECT_EQ(application.Terminated(), keyCase.terminates);
        EXPECT_TRUE(Record() == expected);
        // These fields were compared already, but a failed comparison of whole records prints no
        // values. Checking them singly tells which one went wrong.
        EXPECT_EQ(Record().Coins, expected.Coins);
        EXPECT_EQ(Record().GameState, expected.GameState);
        EXPECT_EQ(Record().SoundCue, expected.SoundCue);
        form.reset();
    }
}

TEST_F(KeyTable, BetsThatStartTheSpin) {
    CreatePlaying(60);
    // Five is the full bet, so the fifth coin starts the spin without Enter.
    for (int coin = 1; coin <= 5; ++coin) {
        Press(VK_SPACE);
    }
    EXPECT_EQ(Record().Bet, 5);
    EXPECT_EQ(Record().Coins, 55);
    EXPECT_EQ(Record().Phase, phStop1);
    EXPECT_EQ(Record().SoundCue, cueStart) << "the fifth coin's bet sound gives way to the start";
    EXPECT_EQ(Record().Reels[1].Motion, rmAccelerating);

    PlayUntilIdle();
    // What the spin paid depends on the game, so the credit is read afresh and only the cost of
    // the new bet is checked.
    const std::int32_t coins = Record().Coins;
    Press(VK_RETURN);
    EXPECT_EQ(Record().Bet, 5) << "Enter repeats the last bet";
    EXPECT_EQ(Record().Coins, coins - 5);
    EXPECT_EQ(Record().Phase, phStop1);

    PlayUntilIdle();
    Press(VK_SPACE);
    Press(VK_SPACE);
    // LastBet is still 5 at this point. Coins already laid take precedence over it, so Enter plays
    // the two and does not fill them up to five.
    Press(VK_RETURN);
    EXPECT_EQ(Record().Bet, 2) << "Enter after two coins starts a two-line spin";
    EXPECT_EQ(Record().LastBet, 2);
    EXPECT_EQ(Record().Phase, phStop1);
}

TEST_F(KeyTable, EscDeductsATenthRoundedHalfToEven) {
    // The rounding falls on the nine tenths that are kept: 5 keeps 4.5, which goes to 4, and 15
    // keeps 13.5, which goes to 14. Rounding the tenth instead would leave 5 with 5. The largest
    // credit shows that the sum must not overflow 32 bits on the way.
    const std::vector<std::pair<std::int32_t, std::int32_t>> coinsAndKept = {
        {5, 4},    {15, 14}, {25, 22}, {35, 32}, {45, 40},   {55, 50},
        {100, 90}, {51, 46}, {1, 1},   {0, 0},   {-25, -22}, {2147483647, 1932735282},
    };
    for (const auto& [coins, kept] : coinsAndKept) {
        CreatePlaying(60);
        application = Application();
        SetUpRecord().Coins = coins;
        // Esc must work in the middle of a spin as well, where Space and F1 are refused.
        SetUpRecord().Phase = phStop3;
        EXPECT_EQ(Press(VK_ESCAPE), 0);
        EXPECT_EQ(Record().Coins, kept) << coins;
        EXPECT_TRUE(application.Terminated());
        form.reset();
    }
}

TEST_F(KeyTable, KeysInPlayAndMenuClearTheBackSurface) {
    CreatePlaying(60);
    Surface& back = SetUpBackSurface();
    for (std::uint8_t state : {gsPlay, gsMenu}) {
        back.Fill(clRed);
        SetUpRecord().GameState = state;
        // A letter that does nothing to the game shows that the clearing does not hang on the key
        // having an action.
        Press('A');
        EXPECT_EQ(back.PixelAt(160, 120), Rgb{}) << int{state};
    }
    back.Fill(clRed);
    SetUpRecord().GameState = gsPassword;
    Press('A');
    EXPECT_EQ(back.PixelAt(160, 120), RgbOf(clRed)) << "the password screen is not cleared";
}

TEST_F(KeyTable, TwoCoinsThenChangeOfMachineLosesThem) {
    CreatePlaying(60);
    Press(VK_SPACE);
    Press(VK_SPACE);
    Press(VK_F1);
    // The cursor is set directly, so the test does not depend on the Down key.
    SetUpRecord().MenuCursor = 2;
    Press(VK_SPACE);
    // The two coins bet are gone before the fifth is taken: 60 less 2 is 58, and four fifths of
    // that is 46.4, rounded to 46.
    EXPECT_EQ(Record().Coins, 46) << "58 coins less a fifth";
    EXPECT_EQ(Record().LineLamp[2], 3) << "the lamps of the bet stay lit";
    // The key press only enters gsNewMachine. The ticks that follow clear the bet and raise the
    // credit from 46 to 50.
    Tick();
    Tick();
    EXPECT_EQ(Record().Bet, 0);
    EXPECT_EQ(Record().Coins, 50) << "the new machine tops the credit up";
}

} // namespace
} // namespace pokorina
