// The three display switches: the next reel background (F3), the full-screen colour depth
// (F5) and window or full screen (Alt+F8). None touches the game record but ReelBackStyle.
#include "shell/GameForm.h"

namespace pokorina {

void TForm1::NextReelBackground() {
    DXDraw1.Restore();
}

void TForm1::SwitchColourDepth() {
    DXDraw1.DisplaySettings.BitCount = DXDraw1.DisplaySettings.BitCount == 16 ? 8 : 16;
    DXDraw1.Initialize();
}

void TForm1::SwitchFullScreen() {
    DXDraw1.Finalize();
    if (window_) {
        if (DXDraw1.FullScreen) {
            window_->RestorePlacement();
            window_->ShowPointer(true);
            window_->SetBorderStyle(BorderStyle::bsSingle);
            DXDraw1.FullScreen = false;
            // the client area at the scale the player chose at start
            window_->ApplyScale();
            window_->CentreOnScreen();
        } else {
            window_->StorePlacement();
            window_->ShowPointer(false);
            window_->SetBorderStyle(BorderStyle::bsNone);
            DXDraw1.FullScreen = true;
        }
    } else {
        DXDraw1.FullScreen = !DXDraw1.FullScreen;
    }
    DXDraw1.Initialize();
}

} // namespace pokorina
