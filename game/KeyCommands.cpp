/*
 * Carries out the player's commands by changing the game record in place. Betting moves coins from
 * the credit to the bet, and StartSpin takes over once the bet is complete. Opening the menu and
 * both betting commands do nothing outside phIdle, so a spin under way keeps its bet.
 */
#include "game/KeyCommands.h"

#include "game/CoinRounding.h"
#include "game/NewMachine.h"
#include "game/SpinStart.h"

namespace pokorina {

void MenuCursorUp(GameRecord& record) {
    record.MenuCursor = record.MenuCursor - 1;
    record.SoundCue = cueMenu;
    if (record.MenuCursor < 0) {
        record.MenuCursor = MenuItemCount - 1;
    }
}

void MenuCursorDown(GameRecord& record) {
    record.MenuCursor = record.MenuCursor + 1;
    record.SoundCue = cueMenu;
    if (record.MenuCursor > MenuItemCount - 1) {
        record.MenuCursor = 0;
    }
}

// Quitting is only reported to the caller: the credit is untouched here, and DeductOnQuit takes
// its share separately.
MenuItemEnd CarryOutMenuItem(GameRecord& record) {
    record.SoundCue = cueMenu;
    switch (record.MenuCursor) {
    case itemBack:
        record.GameState = gsPlay;
        break;
    case itemFreshCredit:
        record.GameState = gsPlay;
        record.Coins = FreshCredit;
        break;
    case itemNewMachine:
        record.GameState = gsNewMachine;
        // Four fifths of the credit stay: 13 coins give 104 tenths, rounded to 10.
        record.Coins = CoinsTimesTenths(record.Coins, 8);
        record.LastBet = 0;
        // with the current Bet: the lamps of coins bet before the menu opened stay lit
        UpdateLineLamps(record);
        break;
    case itemPassword:
        record.GameState = gsPassword;
        // Kept before the halving, so PassCoins holds the full credit: 101 coins leave 101 here
        // and 50 in Coins.
        record.PassCoins = record.Coins;
        record.Coins = record.Coins / 2;
        break;
    case itemQuit:
        return MenuItemEnd::Quit;
    default:
        break;
    }
    return MenuItemEnd::Done;
}

void LeavePasswordScreen(GameRecord& record) {
    record.GameState = gsMenu;
    record.SoundCue = cueMenu;
}

void OpenMenu(GameRecord& record) {
    if (record.Phase != phIdle) {
        return;
    }
    record.GameState = gsMenu;
    record.SoundCue = cueMenu;
}

void RepeatBetAndStart(GameRecord& record, RandomSource& random) {
    if (record.Phase != phIdle) {
        return;
    }
    // Coins already bet are played as they are. With no bet, a last bet of 3 and 2 coins left,
    // nothing is bet and no spin starts.
    if (record.Bet == 0 && record.LastBet > 0 && record.Coins >= record.LastBet) {
        record.BonusFlash = 0;
        record.Coins = record.Coins - record.LastBet;
        record.Bet = record.LastBet;
        UpdateLineLamps(record);
    }
    if (record.Bet > 0) {
        StartSpin(record, random);
    }
}

void BetOneCoin(GameRecord& record, RandomSource& random) {
    if (record.Phase != phIdle || record.Coins <= 0) {
        return;
    }
    record.BonusFlash = 0;
    record.Bet = record.Bet + 1;
    record.Coins = record.Coins - 1;
    // Follows every coin, so the bet repeated later is the whole of this one, not its last coin.
    record.LastBet = record.Bet;
    UpdateLineLamps(record);
    record.SoundCue = cueBet;
    // each coin lights one more line: the coin that lights the last one starts the spin
    if (record.Bet >= LineCount) {
        StartSpin(record, random);
    }
}

void ToggleDiagnosticOverlay(GameRecord& record) {
    record.DiagnosticOverlay = static_cast<std::uint8_t>(1 - record.DiagnosticOverlay);
}

void DeductOnQuit(GameRecord& record) {
    // Nine tenths stay, halves going to the even neighbour: 25 coins give 22.5 and so 22, while 35
    // give 31.5 and so 32.
    record.Coins = CoinsTimesTenths(record.Coins, 9);
}

void NextReelBackStyle(GameRecord& record) {
    record.ReelBackStyle = record.ReelBackStyle + 1;
    if (record.ReelBackStyle > ReelBackStyleCount - 1) {
        record.ReelBackStyle = 0;
    }
}

} // namespace pokorina
