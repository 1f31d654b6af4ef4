// The data counter panel beside the picture: switched by F2, drawn on a surface of its own
// when a game ends, and composed beside the back surface only when the display presents it.
#include "shell/GameForm.h"

#include "presentation/DataCounterPanel.h"

namespace pokorina {

void TForm1::SwitchDataCounter() {
    if (!options_.KeepDataCounter) {
        return;
    }
    dataCounterShown_ = !dataCounterShown_;
    if (window_) {
        window_->SetPictureWidth(Display::SurfaceWidth +
                                 (dataCounterShown_ ? DataCounterPanelWidth : 0));
        if (!DXDraw1.FullScreen) {
            window_->CentreOnScreen();
        }
    }
    PlaceDataCounter();
    DXDraw1.Repaint();
}

// The panel's surface is made in the display's format with each initialise, and only while
// it is shown.
void TForm1::PlaceDataCounter() {
    if (!dataCounterShown_ || !DXDraw1.Initialized() || !fonts_) {
        DXDraw1.SidePicture = nullptr;
        counterCanvas_.reset();
        counterPanel_ = Surface();
        return;
    }
    if (!counterPanel_.HasPixels()) {
        counterPanel_ = DXDraw1.CreateSurface(DataCounterPanelWidth, DataCounterPanelHeight);
        counterCanvas_ = std::make_unique<TextCanvas>(counterPanel_, fonts_.get());
    }
    DXDraw1.SidePicture = &counterPanel_;
    DrawDataCounter();
}

void TForm1::DrawDataCounter() {
    if (!dataCounter_ || !counterCanvas_) {
        return;
    }
    counterPanelReady_ = dataCounter_->Ready();
    DrawDataCounterPanel(*dataCounter_, counterPanel_, *counterCanvas_);
    counterCanvas_->Release();
}

// Until the estimate's tables are made the panel says so; it is drawn again once they are.
// Every tick asks until then, shown or not: where no thread makes them, asking makes them.
void TForm1::RefreshDataCounter() {
    if (dataCounter_ && !counterPanelReady_ && dataCounter_->Ready()) {
        DrawDataCounter();
    }
}

} // namespace pokorina
