// The key handler: one fixed sequence of tests. Earlier tests change GameState and may rewrite
// the key, and the later tests see those changes. Each test hands its key to a rule of game/.
#include "shell/GameForm.h"

#include "game/KeyCommands.h"

namespace pokorina {

void TForm1::FormKeyDown(KeyCode& key, ShiftState shift) {
    if (record_.GameState == gsMenu) {
        MenuKeys(key);
    }
    if (record_.GameState == gsPassword && key == VK_SPACE) {
        LeavePasswordScreen(record_);
        key = 0;
    }
    if (record_.GameState == gsPlay) {
        PlayKeys(key);
    }
    if ((shift & ssCtrl) != 0 && (shift & ssShift) != 0 && key == VK_RIGHT) {
        ToggleDiagnosticOverlay(record_);
    }
    if (key == VK_ESCAPE) {
        DeductOnQuit(record_);
        KeepEventInHistory(HistoryKind::Quit);
        application_.Terminate();
        key = 0;
    }
    if (key == VK_F3) {
        NextReelBackStyle(record_);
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
        MenuCursorUp(record_);
    }
    if (key == VK_DOWN) {
        MenuCursorDown(record_);
    }
    if (key == VK_SPACE) {
        const std::int32_t item = record_.MenuCursor;
        // the quit item hands its key on to the Esc test below
        key = CarryOutMenuItem(record_) == MenuItemEnd::Quit ? KeyCode{VK_ESCAPE} : KeyCode{0};
        KeepMenuItemInHistory(item);
    }
}

void TForm1::PlayKeys(KeyCode& key) {
    // Cleared without asking whether the display can draw: a surface not ready is left alone.
    DXDraw1.BackSurface().Fill(0);
    if (key == VK_F1) {
        OpenMenu(record_);
    }
    if (key == VK_RETURN) {
        RepeatBetAndStart(record_, randomStream_);
    }
    if (key == VK_SPACE) {
        BetOneCoin(record_, randomStream_);
    }
}

} // namespace pokorina
