// One tick of the game: the step of the current GameState, then the sound-cue dispatch, and
// the tick's line in the trace when one is kept.
#include "shell/GameForm.h"

#include "game/FrameCounter.h"
#include "game/NewMachine.h"
#include "game/OutcomeDraw.h"
#include "game/Payout.h"
#include "game/ReelMotion.h"
#include "presentation/Catalogue.h"
#include "presentation/DataCounterPanel.h"
#include "presentation/MenuScreen.h"
#include "presentation/PasswordScreen.h"
#include "presentation/PlayScreen.h"

namespace pokorina {

void TForm1::DXTimer1Timer(int /*lagCount: every tick is one step, however late*/) {
    if (!DXDraw1.CanDraw()) {
        return;
    }
    // The tick's draws wait for its flip, which leaves them out when they repeat the last frame's.
    const FrameBuild frame(DXDraw1);
    RefreshDataCounter();
    switch (record_.GameState) {
    case gsNewMachine:
        NewMachineTick();
        break;
    case gsPrepare:
        if (!PrepareTick()) {
            KeepTickInTrace();
            return;
        }
        break;
    case gsPlay:
        PlayTick();
        break;
    case gsMenu:
        MenuTick();
        break;
    case gsPassword:
        PasswordTick();
        break;
    default:
        break;
    }
    DispatchSoundCue();
    KeepTickInTrace();
}

void TForm1::KeepTickInTrace() {
    if (tickTrace_) {
        tickTrace_->Note(record_, celebrationFlashing_.LastShown());
    }
}

void TForm1::NewMachineTick() {
    DXDraw1.BackSurface().Fill(0);
    NewMachineStep(record_, randomStream_);
    KeepEventInHistory(HistoryKind::NewMachine);
    if (dataCounter_) {
        dataCounter_->AddNewMachine(record_.Coins);
        DrawDataCounter();
    }
}

bool TForm1::PrepareTick() {
    return PrepareStep(record_, randomStream_) == PrepareEnd::TickGoesOn;
}

void TForm1::PlayTick() {
    Surface& backSurface = DXDraw1.BackSurface();
    // A drawing-free display has no pixels to copy the reels to.
    const bool drawn = backSurface.HasPixels();
    for (int reel = 1; reel <= ReelCount; ++reel) {
        UpdateReel(record_, reel);
        if (drawn) {
            DrawReelWindow(backSurface, ReelSurface, reel, record_.Reels[reel].Position);
        }
    }
    AllStoppedTest(record_);
    StopSchedule(record_, randomStream_);
    if (record_.Phase == phJudge) {
        JudgeStep(record_);
    }
    if (record_.Phase == phPayout) {
        PayoutStep(record_);
    }
    KeepFinishedGame();
    AdvanceFrameCounter(record_);
    if (drawn) {
        DrawPlayFrame(record_, randomStream_, celebrationFlashing_, backSurface, DXDraw1.Canvas(),
                      DXImageList1);
        DXDraw1.Flip();
    } else {
        // Nothing would show the frame, but its random draws are made all the same, so the
        // stream stays the game's.
        DrawnCelebration(record_, randomStream_);
    }
}

// The watch reads the tells off every play tick; the game is written in the tick whose payout
// step ended it, and counted by the data counter there. The history is opened with the form or
// never, and the counter made before the first spin, so the watch sees every game they need.
void TForm1::KeepFinishedGame() {
    if (!history_ && !dataCounter_) {
        return;
    }
    const std::optional<PlayedGame> game = gameWatch_.AfterPlayTick(record_);
    if (!game) {
        return;
    }
    if (history_) {
        history_->AppendGame(*game, record_.Coins);
    }
    if (dataCounter_) {
        dataCounter_->AddGame(*game, record_.Coins);
        DrawDataCounter();
    }
}

void TForm1::MenuTick() {
    DrawMenuScreen(record_, randomStream_, DXDraw1.BackSurface(), DXDraw1.Canvas(), ReelSurface);
    DXDraw1.Flip();
}

void TForm1::PasswordTick() {
    DrawPasswordScreen(record_, DXDraw1.BackSurface(), DXDraw1.Canvas());
    DXDraw1.Flip();
}

void TForm1::DispatchSoundCue() {
    if (record_.SoundCue > 0 && DXSound1.Initialized()) {
        DXWaveList1.Play(SoundItemOfCue(record_.SoundCue));
        record_.SoundCue = cueNone;
    }
}

} // namespace pokorina
