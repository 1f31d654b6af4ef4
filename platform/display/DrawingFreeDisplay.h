// A display without pixels: every surface it makes is empty and every draw on it costs
// nothing, while the game's handlers run exactly as on the screen (the simulator).
#pragma once

#include "platform/display/Display.h"

namespace pokorina {

class DrawingFreeDisplay : public Display {
  public:
    DrawingFreeDisplay() : Display(nullptr) {}

    // a surface without pixels
    Surface CreateSurface(int width, int height) override;

  protected:
    PixelDepth OpenScreen() override;
    void LoadPictures() override {}
};

} // namespace pokorina
