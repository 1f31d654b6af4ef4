// The key handler: one fixed sequence of tests. Earlier tests change GameState and may rewrite
// the key, and the later tests see those changes. Each test hands its key to a rule of game/.
#include "shell/GameForm.h"

#include "game/KeyCommands.h"

namespace pokorina {

void TForm1::FormKeyDown(KeyCode& key, ShiftState shift) {
    if (Record.GameState == gsMenu) {
        MenuKeys(key);
    }
    if (Record.GameState == gsPassword && key == VK_SPACE) {
        LeavePasswordScreen(Record);
        key = 0;
    }
    if (Record.GameState == gsPlay) {
        PlayKeys(key);
    }
    if ((shift & ssCtrl) != 0 && (shift & ssShift) != 0 && key == VK_RIGHT) {
        ToggleDiagnosticOverlay(Record);
    }
    if (key == VK_ESCAPE) {
        DeductOnQuit(Record);
        KeepEventInHistory(HistoryKind::Quit);
        application_.Terminate();
        key = 0;
    }
    if (key == VK_F3) {
        NextReelBackStyle(Record);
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
    if (key == VK_F2) {
        SwitchDataCounter();
        key = 0;
    }
}

void TForm1::MenuKeys(KeyCode& key) {
    if (DXDraw1.CanDraw()) {
        DXDraw1.BackSurface().Fill(0);
    }
    if (key == VK_UP) {
        MenuCursorUp(Record);
    }
    if (key == VK_DOWN) {
        MenuCursorDown(Record);
    }
    if (key == VK_SPACE) {
        const std::int32_t item = Record.MenuCursor;
        // the quit item hands its key on to the Esc test below
        key = CarryOutMenuItem(Record) == MenuItemEnd::Quit ? KeyCode{VK_ESCAPE} : KeyCode{0};
        KeepMenuItemInHistory(item);
    }
}

void TForm1::PlayKeys(KeyCode& key) {
    // Cleared without asking whether the display can draw: a surface not ready is left alone.
    DXDraw1.BackSurface().Fill(0);
    if (key == VK_F1) {
        OpenMenu(Record);
    }
    if (key == VK_RETURN) {
        RepeatBetAndStart(Record, RandomStream);
    }
    if (key == VK_SPACE) {
        BetOneCoin(Record, RandomStream);
    }
}

} // namespace pokorina
