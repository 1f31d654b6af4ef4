// How the form is driven: by the message loop on its window, or without it by whoever gives the
// keys and runs the ticks (the simulator, the tests, the benchmarks).
#include "shell/GameForm.h"

namespace pokorina {

void TForm1::Run() {
    application_.Run(*window_, DXDraw1, DXTimer1);
}

void TForm1::Show() {
    DXDraw1.Initialize();
}

void TForm1::ReportFramesTo(PlatformSession& session) {
    session.WatchFrames(DXDraw1);
}

void TForm1::AfterEachStep(const std::function<void()>& step) {
    DXTimer1.OnTimer = [tick = DXTimer1.OnTimer, step](int lagCount) {
        tick(lagCount);
        step();
    };
    if (window_) {
        window_->OnKeyDown = [key = window_->OnKeyDown, step](KeyCode& code, ShiftState shift) {
            key(code, shift);
            step();
        };
    }
}

} // namespace pokorina
