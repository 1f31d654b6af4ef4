// The form's writes of the coin file: at every finalisation of the display, and at the end of
// a run, again when the last write failed.
#include "shell/GameForm.h"

#include "persistence/CoinFile.h"

namespace pokorina {

void TForm1::SaveForTheEnd() {
    KeepUnfinishedSpinInHistory();
    try {
        DXDraw1.FinalizeWithoutScreen();
        SaveFailedCreditAgain();
    } catch (...) {
        // reported by the caller; the form's own end does not try again
        lastSaveFailed_ = false;
        history_.reset();
        throw;
    }
    history_.reset();
}

// A display switch whose save failed leaves the display finalised, so the end finalises
// nothing and would write nothing: the credit of the whole session would be lost.
void TForm1::SaveFailedCreditAgain() {
    if (lastSaveFailed_) {
        SaveCredit();
    }
}

void TForm1::DXDraw1Finalize() {
    FreeReelSurfaces(ReelSurface);
    DXDraw1.SidePicture = nullptr;
    counterCanvas_.reset();
    counterPanel_ = Surface();
    DXTimer1.Enabled = false;
    SaveCredit();
}

void TForm1::SaveCredit() {
    if (!options_.Credit) {
        lastSaveFailed_ = true; // until the write has succeeded
        WriteCoinFile(options_.CoinFile, record_.Coins, record_.Setting, record_.Mode);
        lastSaveFailed_ = false;
    }
}

} // namespace pokorina
