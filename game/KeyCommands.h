// The rules of the keyboard commands: what each key does to the game record in the state where
// it acts. The key handler decides which key reaches which rule; these rules decide the rest.
#pragma once

#include "game/GameRecord.h"
#include "game/RandomSource.h"

namespace pokorina {

// the number of menu items, 0..MenuItemCount - 1 from the top
constexpr std::int32_t MenuItemCount = 5;

// the menu's items by their place
enum : std::int32_t {
    itemBack = 0,
    itemFreshCredit = 1,
    itemNewMachine = 2,
    itemPassword = 3,
    itemQuit = 4,
};

// the number of reel backgrounds that F3 cycles through
constexpr std::int32_t ReelBackStyleCount = 8;

// Up in the menu: the cursor moves up one item, from item 0 round to the last; cueMenu
void MenuCursorUp(GameRecord& record);

// Down in the menu: the cursor moves down one item, from the last round to item 0; cueMenu
void MenuCursorDown(GameRecord& record);

// What carrying out a menu item leaves to the key handler.
enum class MenuItemEnd {
    Done,
    Quit, // item 4: the quit, which the Esc rule carries out
};

// Space in the menu: cueMenu, then the item under the cursor: 0 back to play; 1 back to play
// with FreshCredit coins; 2 a new machine for four fifths of the coins (rounded, halves to
// even), LastBet 0 and the lamps of the current Bet; 3 the password screen for half of them
// (PassCoins keeps the count shown); 4 returns Quit and changes nothing else
MenuItemEnd CarryOutMenuItem(GameRecord& record);

// Space on the password screen: back to the menu; cueMenu
void LeavePasswordScreen(GameRecord& record);

// F1 in play: between games (phIdle) the menu opens with cueMenu; otherwise nothing
void OpenMenu(GameRecord& record);

// Enter in play, between games (phIdle): with no coin bet, LastBet is bet again when the coins
// cover it (BonusFlash off, lamps of the bet); then StartSpin when any coin is bet. Otherwise
// nothing, and nothing is drawn
void RepeatBetAndStart(GameRecord& record, RandomSource& random);

// Space in play, between games (phIdle) with coins left: one more coin bet (BonusFlash off,
// LastBet follows Bet, lamps of the bet, cueBet); the fifth starts the spin. Otherwise nothing
void BetOneCoin(GameRecord& record, RandomSource& random);

// Ctrl+Shift+Right: the diagnostic overlay on or off
void ToggleDiagnosticOverlay(GameRecord& record);

// Esc: the player keeps nine tenths of the coins, rounded, halves to even
void DeductOnQuit(GameRecord& record);

// F3: the next reel background, after the last the first again
void NextReelBackStyle(GameRecord& record);

} // namespace pokorina
