// The key handler: one fixed sequence of tests. Earlier tests change GameState and may rewrite
// the key, and the later tests see those changes.
#include "shell/Unit1.h"

#include "game/CoinRounding.h"
#include "game/SpinStart.h"

namespace pokorina {

void TForm1::FormKeyDown(KeyCode& key, ShiftState shift) {
    if (Record.GameState == gsMenu) {
        MenuKeys(key);
    }
    // Tested after the menu, so the Space that leaves the password screen does not also carry out
    // a menu item.
    if (Record.GameState == gsPassword && key == VK_SPACE) {
        Record.GameState = gsMenu;
        Record.SoundCue = cueMenu;
        key = 0;
    }
    if (Record.GameState == gsPlay) {
        PlayKeys(key);
    }
    if ((shift & ssCtrl) != 0 && (shift & ssShift) != 0 && key == VK_RIGHT) {
        Record.DiagnosticOverlay = static_cast<std::uint8_t>(1 - Record.DiagnosticOverlay);
    }
    if (key == VK_ESCAPE) {
        // Applies in every GameState. The cut is made before the end of the run writes the coin
        // file, which therefore receives the reduced credit.
        Record.Coins = CoinsTimesTenths(Record.Coins, 9);
        application_.Terminate();
        key = 0;
    }
    if (key == VK_F3) {
        // Styles run from 0 to 7: 7 becomes 8 and wraps to 0. The new style has to be stored
        // before the restore that renders the strips with it.
        Record.ReelBackStyle = Record.ReelBackStyle + 1;
        if (Record.ReelBackStyle > 7) {
            Record.ReelBackStyle = 0;
        }
        NextReelBackground();
    }
    if (key == VK_F5) {
        SwitchColourDepth();
        key = 0;
    }
    if (key == VK_F8 && (shift & ssAlt) != 0) {
        SwitchFullScreen();
        key = 0;
    }
}

void TForm1::MenuKeys(KeyCode& key) {
    if (DXDraw1.CanDraw()) {
        DXDraw1.BackSurface().Fill(0);
    }
    if (key == VK_UP) {
        Record.MenuCursor = Record.MenuCursor - 1;
        Record.SoundCue = cueMenu;
        // The cursor stays in 0..4: Up from 0 gives -1, which becomes 4.
        if (Record.MenuCursor < 0) {
            Record.MenuCursor = 4;
        }
    }
    if (key == VK_DOWN) {
        Record.MenuCursor = Record.MenuCursor + 1;
        Record.SoundCue = cueMenu;
        if (Record.MenuCursor > 4) {
            Record.MenuCursor = 0;
        }
    }
    if (key == VK_SPACE) {
        // Cleared first because FormKeyDown's later tests see the new state: a remaining Space
        // would bet a coin after item 0 or 1, or close the password screen item 3 has just opened.
        key = 0;
        Record.SoundCue = cueMenu;
        switch (Record.MenuCursor) {
        case 0:
            Record.GameState = gsPlay;
            break;
        case 1:
            Record.GameState = gsPlay;
            Record.Coins = 50;
            break;
        case 2:
            Record.GameState = gsNewMachine;
            Record.Coins = CoinsTimesTenths(Record.Coins, 8);
            // With LastBet at 0, Enter has no bet to repeat on the new machine.
            Record.LastBet = 0;
            UpdateLineLamps(Record);
            break;
        case 3:
            Record.GameState = gsPassword;
            // Stored before the halving, which rounds down: 51 coins leave PassCoins at 51 and
            // Coins at 25.
            Record.PassCoins = Record.Coins;
            Record.Coins = Record.Coins / 2;
            break;
        case 4:
            // Handed back through the reference, so FormKeyDown's Esc test takes its share of the
            // coins and ends the run.
            key = VK_ESCAPE;
            break;
        default:
            break;
        }
    }
}

void TForm1::PlayKeys(KeyCode& key) {
    // Cleared without asking whether the display can draw: a surface not ready is left alone.
    DXDraw1.BackSurface().Fill(0);
    if (key == VK_F1 && Record.Phase == phIdle) {
        Record.GameState = gsMenu;
        Record.SoundCue = cueMenu;
    }
    if (key == VK_RETURN && Record.Phase == phIdle) {
        // With LastBet 3 and 10 coins, Enter leaves 7 coins and a bet of 3. With only 2 coins Bet
        // stays 0 and no spin starts.
        if (Record.Bet == 0 && Record.LastBet > 0 && Record.Coins >= Record.LastBet) {
            Record.BonusFlash = 0;
            Record.Coins = Record.Coins - Record.LastBet;
            Record.Bet = Record.LastBet;
            UpdateLineLamps(Record);
        }
        if (Record.Bet > 0) {
            StartSpin(Record, RandomStream);
        }
    }
    if (key == VK_SPACE && Record.Phase == phIdle && Record.Coins > 0) {
        Record.BonusFlash = 0;
        Record.Bet = Record.Bet + 1;
        Record.Coins = Record.Coins - 1;
        // LastBet follows each coin, so a spin started with Enter after two coins is later
        // repeated as two.
        Record.LastBet = Record.Bet;
        UpdateLineLamps(Record);
        Record.SoundCue = cueBet;
        // The fifth coin starts the spin without Enter.
        if (Record.Bet > 4) {
            StartSpin(Record, RandomStream);
        }
    }
}

} // namespace pokorina
