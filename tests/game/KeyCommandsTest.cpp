// The rules of the keyboard commands on the record alone: each rule in the states where it acts
// and where it must not, with the whole record compared, and the draws of the spins it starts.
#include "game/KeyCommands.h"

#include "tests/game/PlayHarness.h"
#include "tests/support/ScriptedRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <functional>
#include <vector>

namespace pokorina {
namespace {

using testing::RecordReadyToSpin;
using testing::ScriptedDraw;
using testing::ScriptedRandom;

// Stop indices 2, 3, 2 give no line a draw of its own: lines 1 and 2 show nothing, line 3
// shows 5, 5, 4 (a cherry pair, 4 coins, a reach) and line 5 shows 5, 1, 4 (a cherry, 2 coins).
GameRecord Playing(std::int32_t coins) {
    // The target rest positions follow as 40 * stop - 10, so 70, 110 and 70, while the reels stand
    // at 150, 190 and 230, which are the rest positions of stops 4, 5 and 6. No reel starts out
    // where it has to stop.
    GameRecord record = RecordReadyToSpin({2, 3, 2}, {20, 40, 60}, {150, 190, 230});
    record.Coins = coins;
    record.LineLamp.items = {0, 2, 4, 6, 8}; // as UpdateLineLamps leaves them with no bet
    return record;
}

// Differs from Playing only in state and cursor, so the phase is still phIdle and no coin is bet;
// a case that needs a bet sets it afterwards.
GameRecord InMenu(std::int32_t cursor, std::int32_t coins) {
    GameRecord record = Playing(coins);
    record.GameState = gsMenu;
    record.MenuCursor = cursor;
    return record;
}

// the tell and Mode draws of a spin start that moves nothing
void ExpectQuietSpinDraws(ScriptedRandom& random) {
    // Each pair is the bound the rule has to ask for, then the value it gets back. The values
    // leave Mode at the 5 that RecordReadyToSpin sets, which the spin test checks at its end.
    constexpr std::array<ScriptedDraw, 5> quiet{
        {{200, 1}, {1000, 999}, {100, 99}, {1000, 1}, {5000, 4999}}};
    for (const ScriptedDraw draw : quiet) {
        random.Expect(draw.bound, draw.value);
    }
}

// The expected record is made by applying change to a copy of before, so a rule that writes one
// field too many fails just as one that forgets a field does.
struct RuleCase {
    const char* name;
    GameRecord before;
    std::function<void(GameRecord&, RandomSource&)> rule;
    std::function<void(GameRecord&)> change; // what the rule must change, nothing else
};

// This wrapper and the next four give the rules the one signature RuleCase can hold; the menu
// rules take no random source, so theirs drop it.
void Bet(GameRecord& record, RandomSource& random) {
    BetOneCoin(record, random);
}
void Enter(GameRecord& record, RandomSource& random) {
    RepeatBetAndStart(record, random);
}
void F1(GameRecord& record, RandomSource&) {
    OpenMenu(record);
}
void Up(GameRecord& record, RandomSource&) {
    MenuCursorUp(record);
}
void Down(GameRecord& record, RandomSource&) {
    MenuCursorDown(record);
}

// Takes the record by value, so the caller's copy stays as it was. It serves both to prepare a
// starting record and to work out the expected one.
GameRecord With(GameRecord record, const std::function<void(GameRecord&)>& change) {
    change(record);
    return record;
}

// Every case here draws nothing: a scripted stream without draws fails on any.
TEST(KeyCommands, RulesThatStartNoSpinChangeExactlyWhatTheyShould) {
    // An empty change means the command is refused outright: no coin moves, and not even the sound
    // cue is set.
    const RuleCase cases[] = {
        {"a first coin", With(Playing(10), [](GameRecord& r) { r.BonusFlash = 1; }), Bet,
         [](GameRecord& r) {
             r.Bet = 1;
             r.Coins = 9;
             r.LastBet = 1;
             r.BonusFlash = 0;
             r.SoundCue = cueBet;
             r.LineLamp.items = {1, 2, 4, 6, 8};
         }},
        {"a fourth coin, the last of the credit",
         With(Playing(1),
              [](GameRecord& r) {
                  r.Bet = 3;
                  r.LastBet = 3;
                  r.LineWon.items = {0, 1, 0, 0, 1};
              }),
         Bet,
         [](GameRecord& r) {
             r.Bet = 4;
             r.Coins = 0;
             r.LastBet = 4;
             r.SoundCue = cueBet;
             // All four lamps go up, not just the one of the new coin: the lamps have to be worked
             // out from the whole bet, since the record before had none of them lit.
             r.LineLamp.items = {1, 3, 5, 7, 8};
             r.LineWon.items = {0, 0, 0, 0, 0};
         }},
        {"a coin with no credit", Playing(0), Bet, [](GameRecord&) {}},
        {"a coin with a credit below zero", Playing(-3), Bet, [](GameRecord&) {}},
        {"a coin during a spin", With(Playing(10), [](GameRecord& r) { r.Phase = phStop2; }), Bet,
         [](GameRecord&) {}},
        {"a coin during the payout", With(Playing(10), [](GameRecord& r) { r.Phase = phPayout; }),
         Bet, [](GameRecord&) {}},
        {"Enter with no bet and no last bet", Playing(10), Enter, [](GameRecord&) {}},
        {"Enter repeating a bet of 3 on 2 coins",
         With(Playing(2), [](GameRecord& r) { r.LastBet = 3; }), Enter, [](GameRecord&) {}},
        {"Enter during the payout",
         With(Playing(10),
              [](GameRecord& r) {
                  // With 10 coins and a bet of 2 Enter would have a spin to start, so the phase
                  // alone is what refuses it here.
                  r.Phase = phPayout;
                  r.Bet = 2;
                  r.LastBet = 2;
              }),
         Enter, [](GameRecord&) {}},
        {"F1 between games, two coins bet",
         With(Playing(10),
              [](GameRecord& r) {
                  r.Bet = 2;
                  r.LastBet = 2;
              }),
         F1,
         [](GameRecord& r) {
             // Bet, LastBet and Coins are not listed, so opening the menu must neither give the
             // two coins back nor take them.
             r.GameState = gsMenu;
             r.SoundCue = cueMenu;
         }},
        {"F1 during a spin", With(Playing(10), [](GameRecord& r) { r.Phase = phStop1; }), F1,
         [](GameRecord&) {}},
        {"Up from item 3", InMenu(3, 10), Up,
         [](GameRecord& r) {
             r.MenuCursor = 2;
             r.SoundCue = cueMenu;
         }},
        {"Up from item 1 to item 0", InMenu(1, 10), Up,
         [](GameRecord& r) {
             r.MenuCursor = 0;
             r.SoundCue = cueMenu;
         }},
        {"Up from item 0 to item 4", InMenu(0, 10), Up,
         [](GameRecord& r) {
             // The cursor runs over items 0 to 4 and wraps at both ends; a plain subtraction would
             // leave it at -1.
             r.MenuCursor = 4;
             r.SoundCue = cueMenu;
         }},
        {"Down from item 1", InMenu(1, 10), Down,
         [](GameRecord& r) {
             r.MenuCursor = 2;
             r.SoundCue = cueMenu;
         }},
        {"Down from item 3 to item 4", InMenu(3, 10), Down,
         [](GameRecord& r) {
             r.MenuCursor = 4;
             r.SoundCue = cueMenu;
         }},
        {"Down from item 4 to item 0", InMenu(4, 10), Down,
         [](GameRecord& r) {
             r.MenuCursor = 0;
             r.SoundCue = cueMenu;
         }},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The rule works on a copy, because c.before is needed untouched to build the expected
        // record.
        GameRecord record = c.before;
        ScriptedRandom noDraws;
        c.rule(record, noDraws);
        EXPECT_TRUE(record == With(c.before, c.change));
        EXPECT_TRUE(noDraws.AllDrawn());
    }
}

// The first three fields describe the record before the item is chosen, the others what it must
// hold afterwards; LastBet is 2 before in each case.
struct MenuItemCase {
    std::int32_t cursor;
    std::int32_t coins;
    std::int32_t bet;
    std::uint8_t state;
    std::int32_t coinsAfter;
    std::int32_t passCoins;
    std::int32_t lastBet;
    std::array<std::int32_t, LineCount> lamps;
    MenuItemEnd end;
};

TEST(KeyCommands, EachMenuItemMovesTheGameAndTakesItsShareOfTheCoins) {
    constexpr std::array<std::int32_t, LineCount> unlit{0, 2, 4, 6, 8};
    // A lit lamp is one above its unlit value, so a bet of 2 turns 0 and 2 into 1 and 3 and leaves
    // the rest.
    constexpr std::array<std::int32_t, LineCount> twoLit{1, 3, 4, 6, 8};
    // For the new machine, 51 coins give 40.8 and keep 41, 4 give 3.2 and keep 3, and -7 give -5.6
    // and keep -6. Fifths never fall on a half, so no tie has to be settled. For the password, -7
    // gives -3, where rounding down would give -4.
    const MenuItemCase cases[] = {
        // back to the game: the coins bet stay bet
        {0, 10, 2, gsPlay, 10, 0, 2, unlit, MenuItemEnd::Done},
        // 50 coins, whatever the credit was
        {1, 321, 0, gsPlay, 50, 0, 2, unlit, MenuItemEnd::Done},
        {1, -5, 0, gsPlay, 50, 0, 2, unlit, MenuItemEnd::Done},
        // a new machine keeps four fifths, rounded; the lamps of the bet are lit again
        {2, 100, 2, gsNewMachine, 80, 0, 0, twoLit, MenuItemEnd::Done},
        {2, 60, 0, gsNewMachine, 48, 0, 0, unlit, MenuItemEnd::Done},
        {2, 51, 0, gsNewMachine, 41, 0, 0, unlit, MenuItemEnd::Done},
        {2, 4, 0, gsNewMachine, 3, 0, 0, unlit, MenuItemEnd::Done},
        {2, 1, 0, gsNewMachine, 1, 0, 0, unlit, MenuItemEnd::Done},
        {2, -7, 0, gsNewMachine, -6, 0, 0, unlit, MenuItemEnd::Done},
        // the password shows the count and keeps half of it, toward zero
        {3, 101, 0, gsPassword, 50, 101, 2, unlit, MenuItemEnd::Done},
        {3, 7, 0, gsPassword, 3, 7, 2, unlit, MenuItemEnd::Done},
        {3, -7, 0, gsPassword, -3, -7, 2, unlit, MenuItemEnd::Done},
        // the quit is the Esc rule's: nothing changes here
        {4, 25, 0, gsMenu, 25, 0, 2, unlit, MenuItemEnd::Quit},
    };
    for (const MenuItemCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "item " << c.cursor << ", " << c.coins << " coins");
        GameRecord record = InMenu(c.cursor, c.coins);
        // InMenu leaves the lamps unlit whatever the bet, so with two coins bet, going back to the
        // game must leave them unlit, while a new machine must light two.
        record.Bet = c.bet;
        record.LastBet = 2;
        // A won line and a last bet that are not zero make it visible that a new machine clears
        // both and that the other items keep them.
        record.LineWon.items = {1, 0, 0, 0, 0};
        const GameRecord before = record;

        EXPECT_EQ(CarryOutMenuItem(record), c.end);

        GameRecord expected = before;
        // The menu sound is due for every item, the quit included; for the quit it is the one
        // field that changes.
        expected.SoundCue = cueMenu;
        expected.GameState = c.state;
        expected.Coins = c.coinsAfter;
        expected.PassCoins = c.passCoins;
        expected.LastBet = c.lastBet;
        // For the other items the expected lamps and won lines stay those of the record before, so
        // touching them is an error.
        if (c.state == gsNewMachine) {
            expected.LineLamp.items = c.lamps;
            expected.LineWon.items = {0, 0, 0, 0, 0};
        }
        EXPECT_TRUE(record == expected);
        // The comparison of whole records only reports false; these two checks repeat the
        // likeliest fields so that a failure shows their numbers.
        EXPECT_EQ(record.Coins, c.coinsAfter);
        EXPECT_EQ(record.LineLamp.items, c.lamps);
    }
}

// coins, bet and lastBet are set before the key, and byEnter chooses between Enter and one more
// coin.
struct SpinStartCase {
    const char* name;
    std::int32_t coins;
    std::int32_t bet;
    std::int32_t lastBet;
    bool byEnter;
    std::int32_t coinsAfter;
    std::int32_t betAfter;
    std::int32_t lastBetAfter;
    std::array<std::int32_t, LineCount> lamps;
    std::int32_t bonusFlash; // from 1: a coin bet now puts the flash out
    std::int32_t payout;     // of lines 1..bet at stop indices 2, 3, 2
};

TEST(KeyCommands, TheFifthCoinAndEnterStartTheSpinOfTheCoinsBet) {
    const SpinStartCase cases[] = {
        {"the fifth coin", 7, 4, 4, false, 6, 5, 5, {1, 3, 5, 7, 9}, 0, 6},
        {"Enter repeating a bet of 3 on 3 coins", 3, 0, 3, true, 0, 3, 3, {1, 3, 5, 6, 8}, 0, 4},
        {"Enter after two coins", 8, 2, 2, true, 8, 2, 2, {1, 3, 4, 6, 8}, 1, 0},
        {"Enter after one coin, last bet 5", 8, 1, 5, true, 8, 1, 5, {1, 2, 4, 6, 8}, 1, 0},
    };
    for (const SpinStartCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameRecord record = Playing(c.coins);
        record.Bet = c.bet;
        record.LastBet = c.lastBet;
        record.BonusFlash = 1;
        record.WinDisplay = 15;
        // lamps as the coins already bet left them
        for (int line = 1; line <= c.bet; ++line) {
            // Adding 1 turns the unlit value 2 * (line - 1) into the lit one, so a bet of 4 starts
            // from 1, 3, 5, 7, 8.
            record.LineLamp[line] += 1;
        }
        ScriptedRandom random;
        // The draws have to be scripted before the key, because the spin start asks for them
        // within the same call.
        ExpectQuietSpinDraws(random);

        if (c.byEnter) {
            RepeatBetAndStart(record, random);
        } else {
            BetOneCoin(record, random);
        }

        EXPECT_TRUE(random.AllDrawn());
        EXPECT_EQ(record.Coins, c.coinsAfter);
        EXPECT_EQ(record.Bet, c.betAfter);
        EXPECT_EQ(record.LastBet, c.lastBetAfter);
        EXPECT_EQ(record.LineLamp.items, c.lamps);
        EXPECT_EQ(record.BonusFlash, c.bonusFlash);
        EXPECT_EQ(record.Phase, phStop1);
        EXPECT_EQ(record.SoundCue, cueStart) << "the start's sound replaces the coin's";
        EXPECT_EQ(record.Reels[1].Motion, rmAccelerating);
        // No tick has run yet: the payout is already settled at the start, from the stop indices
        // and the bet, while the reels still have to turn.
        EXPECT_EQ(record.Payout, c.payout);
        EXPECT_EQ(record.WinDisplay, 15) << "the last win stays shown until the judge";
        EXPECT_EQ(record.Mode, 5);
    }
}

TEST(KeyCommands, PasswordScreenOverlayQuitAndBackgroundRules) {
    GameRecord password = Playing(10);
    password.GameState = gsPassword;
    LeavePasswordScreen(password);
    EXPECT_EQ(password.GameState, gsMenu);
    EXPECT_EQ(password.SoundCue, cueMenu);

    // A fresh record has the overlay off, so the first call must turn it on and the second off
    // again.
    GameRecord overlay;
    ToggleDiagnosticOverlay(overlay);
    EXPECT_EQ(overlay.DiagnosticOverlay, 1);
    ToggleDiagnosticOverlay(overlay);
    EXPECT_EQ(overlay.DiagnosticOverlay, 0);

    // nine tenths kept, halves to the even neighbour
    const std::array<std::array<std::int32_t, 2>, 12> coinsAndKept{{
        {5, 4},
        {15, 14},
        {25, 22},
        {35, 32},
        {45, 40},
        {55, 50},
        {100, 90},
        {51, 46},
        {1, 1},
        {0, 0},
        {-25, -22},
        {INT_MAX, 1932735282},
    }};
    // 5 coins give 4.5 and keep 4, 15 give 13.5 and keep 14, so halves do not simply go up or
    // down. INT_MAX gives 1932735282.3; nine times that count would not fit in 32 bits, so the
    // product must not be formed in that width.
    for (const auto& [coins, kept] : coinsAndKept) {
        GameRecord quitting = Playing(coins);
        // A phase in the middle of a spin shows that the deduction does not wait for the game to
        // be idle and leaves the spin as it is.
        quitting.Phase = phStop3;
        GameRecord expected = quitting;
        expected.Coins = kept;
        DeductOnQuit(quitting);
        EXPECT_TRUE(quitting == expected) << coins << " coins";
    }

    // The styles run from 0 to 7, and the step after 7 goes back to 0.
    const std::array<std::array<std::int32_t, 2>, 4> styleAndNext{{{0, 1}, {3, 4}, {6, 7}, {7, 0}}};
    for (const auto& [style, next] : styleAndNext) {
        GameRecord record;
        record.ReelBackStyle = style;
        NextReelBackStyle(record);
        EXPECT_EQ(record.ReelBackStyle, next) << "from " << style;
    }
}

} // namespace
} // namespace pokorina
