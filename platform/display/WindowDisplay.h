// The display in the game's window on the desktop. The back surface is drawn onto the
// window's own surface enlarged by the largest whole factor that fits (the chosen scale in a
// window, the screen in full screen), centred on black, and flips are paced to the game's 60 ticks
// a second.
// Where the video driver gives windows no pixels of their own (Wayland), a renderer of the
// window's enlarges the back surface instead.
#pragma once

#include "platform/display/Display.h"

#include <memory>

struct SDL_Surface;

namespace pokorina {

class FramePacer;
class TexturePresenter;

class WindowDisplay : public Display {
  public:
    WindowDisplay(FontLibrary* fonts, Form& form);
    ~WindowDisplay() override;

  protected:
    PixelDepth OpenScreen() override;
    void CloseScreen() override;
    void ClearScreen() override;
    bool Present() override;
    bool ScreenKeepsItsPicture() override;
    void AfterFlip() override;
    void LetFirstFrameShow() override;

  private:
    // the back surface in the window's 32-bit format, with the side picture beside it when
    // withSide is set
    SDL_Surface* PictureToShow(bool withSide);
    // whether the side picture goes beside the back surface on a screen of that size: at the
    // factor the back surface alone would be shown at
    bool SideFits(int screenWidth, int screenHeight) const;

    Form& form_;
    bool coversScreen_ = false;
    // the back surface in the window's 32-bit format when it is drawn in 16 or 8 bits
    Surface staging_;
    // the back surface and the side picture side by side, in 32 bits
    Surface composed_;
    std::unique_ptr<FramePacer> pacer_;
    // the window's renderer where it has no pixels of its own, kept from the first opening on
    std::unique_ptr<TexturePresenter> textures_;
    // the window surface last drawn on and its size: a new one is cleared to black first
    SDL_Surface* shownOn_ = nullptr;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
};

} // namespace pokorina
