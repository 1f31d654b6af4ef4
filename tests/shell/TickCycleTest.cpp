// The tick: its can-draw guard, the new-machine step, the sound-cue dispatch and the road of
// whole games driven through the key handler.
#include "FormFixture.h"

#include "presentation/Catalogue.h"

#include <cstdlib>

namespace pokorina {
namespace {

using testing::FormFixture;

// Drives the game form one key press or tick at a time and compares its record, screen flips and
// sound play counts before and after. Some tests start from CreatePlaying, others write record
// fields through SetUpRecord to reach a state directly. A key press changes the record at once,
// while sounds and movement wait for the next tick, so the order of Press and Tick matters
// throughout.
class TickCycle : public FormFixture {};

TEST_F(TickCycle, ATickWhileTheDisplayCannotDrawChangesNothing) {
    CreatePlaying(60);
    Press(VK_SPACE);
    Press(VK_RETURN);
    Tick();
    // Leaves a cue waiting, so that a tick which got past the guard would play it and clear it
    // from the record.
    SetUpRecord().SoundCue = cueMenu;
    form->SetUpForTest().Screen.Finalize();
    // Taken after the cue is set and the screen finalized, so that any later difference comes from
    // the five ticks alone.
    const GameRecord before = Record();
    const long flips = form->Screen().FlipCount();
    for (int tick = 0; tick < 5; ++tick) {
        Tick();
    }
    EXPECT_TRUE(Record() == before);
    EXPECT_EQ(form->Screen().FlipCount(), flips);
    EXPECT_EQ(form->Sounds().PlayCount(SoundItemOfCue(cueMenu)), 0);
}

TEST_F(TickCycle, NewMachineTopsUpToFiftyAndDrawsSettingModeAndPlaces) {
    // Pairs of credit before and after: 49 and -3 are raised to 50, while 50 and 120 stay, so the
    // step never takes coins away.
    for (const auto& [coins, after] :
         std::vector<std::pair<int, int>>{{49, 50}, {50, 50}, {120, 120}, {-3, 50}}) {
        Create(7, SoundOutput::Discarding, GivenCredit{coins, 2, 2});
        // Forces the state, because a credit such as 120 would not lead to a new machine by
        // itself.
        SetUpRecord().GameState = gsNewMachine;
        SetUpRecord().WinDisplay = 15;
        SetUpRecord().Bet = 3;
        // Red makes the clearing visible: a back surface left alone would not give the Rgb{} pixel
        // expected below.
        SetUpBackSurface().Fill(clRed);
        const long flips = form->Screen().FlipCount();
        Tick();
        EXPECT_EQ(Record().Coins, after);
        EXPECT_EQ(Record().GameState, gsPrepare);
        EXPECT_EQ(Record().WinDisplay, 0);
        EXPECT_EQ(Record().Bet, 3) << "the outcome draw resets the bet, not the new machine";
        EXPECT_GE(Record().Setting, 1);
        EXPECT_LE(Record().Setting, 8);
        EXPECT_GE(Record().Mode, 3);
        EXPECT_LE(Record().Mode, 7);
        for (int reel = 1; reel <= ReelCount; ++reel) {
            // Reel places lie 40 apart starting from 30, and the last one allowed is 270, which is
            // 30 + 6 * 40.
            EXPECT_EQ((Record().Reels[reel].Position - 30) % 40, 0);
            EXPECT_LE(Record().Reels[reel].Position, 270);
        }
        EXPECT_EQ(form->Screen().FlipCount(), flips) << "a new machine presents nothing";
        EXPECT_EQ(form->ShownFrame().PixelAt(100, 100), Rgb{}) << "but clears the back surface";
        form.reset();
    }
}

TEST_F(TickCycle, FewerThanFiftyOneCoinsStartANewMachine) {
    // The two credits lie on either side of the limit: 50 still starts a new machine, 51 goes
    // straight to gsPrepare.
    for (const auto& [coins, state] :
         std::vector<std::pair<int, std::uint8_t>>{{50, gsNewMachine}, {51, gsPrepare}}) {
        Create(3, SoundOutput::Discarding, GivenCredit{coins, 6, 2});
        EXPECT_EQ(Record().GameState, state) << coins;
        Tick();
        EXPECT_EQ(Record().Coins, coins);
        // Only the larger credit keeps its given setting and mode. Mode 2 lies outside the 3..7 a
        // new machine draws, so its survival shows that no draw took place.
        if (coins == 51) {
            EXPECT_EQ(Record().Setting, 6);
            EXPECT_EQ(Record().Mode, 2);
        }
        form.reset();
    }
}

TEST_F(TickCycle, APendingCueIsPlayedOnceAtTheTickEnd) {
    CreatePlaying(60);
    Press(VK_SPACE);
    EXPECT_EQ(Record().SoundCue, cueBet);
    EXPECT_EQ(form->Sounds().PlayCount(SoundItemOfCue(cueBet)), 0)
        << "a key press plays nothing itself";
    Tick();
    EXPECT_EQ(Record().SoundCue, cueNone);
    EXPECT_EQ(form->Sounds().PlayCount(SoundItemOfCue(cueBet)), 1);
    Tick();
    EXPECT_EQ(form->Sounds().PlayCount(SoundItemOfCue(cueBet)), 1);
}

// The default output opens in the background once the first frame is out, not before; a cue
// made then is played by the first tick after the opening.
TEST_F(TickCycle, TheSoundOutputOpensAfterTheFirstFrameAndACueWaitsForIt) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Create(42, SoundOutput::Default, GivenCredit{60, 4, 5});
    while (form->Screen().FlipCount() == 0) {
        EXPECT_FALSE(form->SoundOutputDevice().Open()) << "opened before the first frame";
        // Waits for any opening already under way, so that one started too early is reliably
        // noticed on the next pass instead of depending on thread timing.
        form->AwaitSoundOutput();
        Tick();
    }
    Press(VK_SPACE);
    form->AwaitSoundOutput();
    ASSERT_TRUE(form->SoundOutputDevice().Initialized());
    // The output is open by now, but no tick has followed the key press, so the cue is still
    // waiting.
    EXPECT_EQ(Record().SoundCue, cueBet);
    Tick();
    EXPECT_EQ(Record().SoundCue, cueNone);
    EXPECT_EQ(form->Sounds().PlayCount(SoundItemOfCue(cueBet)), 1);
}

TEST_F(TickCycle, WithoutASoundDeviceACueStaysPending) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Create(42, SoundOutput::Default, GivenCredit{60, 4, 5});
    while (form->Screen().FlipCount() == 0) {
        Tick();
    }
    // the output opens in the background: keep the broken driver until it has tried
    form->AwaitSoundOutput();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_FALSE(form->SoundOutputDevice().Initialized());
    EXPECT_TRUE(errorBoxes.empty()) << "a missing sound output is silent";
    while (Record().GameState != gsPlay) {
        Tick();
    }
    Press(VK_SPACE);
    for (int tick = 0; tick < 5; ++tick) {
        Tick();
    }
    EXPECT_EQ(Record().SoundCue, cueBet);
    Press(VK_F1);
    // The record holds one cue and no queue, so the bet sound that could not be played is lost
    // here.
    EXPECT_EQ(Record().SoundCue, cueMenu) << "a later cue replaces the pending one";
}

TEST_F(TickCycle, AStateSetByAKeyActsFromTheNextTick) {
    CreatePlaying(60);
    Press(VK_F1);
    EXPECT_EQ(Record().Reels[1].MenuScroll, 0);
    Tick();
    EXPECT_EQ(Record().Reels[1].MenuScroll, 1);
    EXPECT_EQ(Record().Reels[3].MenuScroll, 3);
}

TEST_F(TickCycle, TheModeEightEarlyEndSkipsTheSetUpAndTheCueDispatch) {
    int earlyEnds = 0;
    // Whether the first draw is a forbidden one depends on the seed, so seeds are tried until one
    // shows the early end.
    for (std::uint64_t seed = 1; seed <= 300 && earlyEnds == 0; ++seed) {
        Create(seed, SoundOutput::Discarding, GivenCredit{60, 4, 8});
        SetUpRecord().SoundCue = cueMenu;
        for (int reel = 1; reel <= ReelCount; ++reel) {
            // A marker that the set-up of a game would overwrite; finding it intact after the tick
            // shows that the set-up was skipped.
            SetUpRecord().Reels[reel].StopTime = -1;
        }
        Tick();
        if (Record().GameState == gsPrepare && Record().Reels[1].StopTime == -1) {
            ++earlyEnds;
            EXPECT_EQ(Record().SoundCue, cueMenu);
            EXPECT_EQ(form->Sounds().PlayCount(SoundItemOfCue(cueMenu)), 0);
        }
        form.reset();
    }
    // The search stops at the first hit, so the count can only be 0 or 1.
    EXPECT_EQ(earlyEnds, 1) << "some seed in 300 must draw a forbidden combination first";
}

TEST_F(TickCycle, WholeGamesRunTheirRoadTickByTick) {
    // Forty games at 3 coins cost at most 120, so a credit of 500 never falls to the 50 that would
    // start a new machine.
    CreatePlaying(500, 8, 1, 2024);
    int wins = 0;
    for (int game = 0; game < 40; ++game) {
        const std::int32_t coins = Record().Coins;
        for (int coin = 0; coin < 3; ++coin) {
            Press(VK_SPACE);
        }
        Press(VK_RETURN);
        ASSERT_EQ(Record().Phase, phStop1);
        // The payout is already settled when the reels start. It is kept here because the record's
        // own value is back at -1 once the game ends.
        const std::int32_t payout = Record().Payout;
        const long starts = form->Sounds().PlayCount(SoundItemOfCue(cueStart));
        Tick();
        EXPECT_EQ(form->Sounds().PlayCount(SoundItemOfCue(cueStart)), starts + 1);
        // Starts at 1 for the tick above, which played the start sound.
        int ticks = 1;
        while (Record().GameState == gsPlay) {
            Tick();
            ++ticks;
            ASSERT_LT(ticks, 1000) << "a spin must end";
            if (Record().Phase == phPayout) {
                EXPECT_EQ(Record().WinDisplay, payout);
            }
        }
        // The bet was taken by the key presses and the win is added during the spin: from 500
        // coins, a payout of 15 would leave 500 - 3 + 15 = 512.
        EXPECT_EQ(Record().Coins, coins - 3 + payout) << "game " << game;
        EXPECT_EQ(Record().Payout, -1);
        for (int reel = 1; reel <= ReelCount; ++reel) {
            EXPECT_EQ(Record().Reels[reel].Position, Record().Reels[reel].TargetPosition);
            EXPECT_EQ(Record().Reels[reel].Motion, rmStopped);
        }
        wins += payout > 0 ? 1 : 0;
        PlayUntilIdle();
        EXPECT_EQ(Record().Bet, 0);
        EXPECT_EQ(Record().Reach, 0);
    }
    // Without a single win, the payout checks above would have been tried on losing games only.
    EXPECT_GT(wins, 0);
}

} // namespace
} // namespace pokorina
