// Shows a 32-bit picture in a window through an SDL renderer: the picture goes into a texture
// of its own size, which the renderer enlarges by the largest whole factor that fits the
// window, nearest pixel, centred on black. For drivers that give a window no pixels of its own
// (WindowPixels.h): enlarging on the renderer sends only the picture's own pixels to it, where
// SDL's window surface there would send the whole enlarged window (1.4 to 1.6 times the CPU per
// frame at 3x on weston with software OpenGL).
#pragma once

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace pokorina {

class TexturePresenter {
  public:
    // throws PlatformError when the window can have no renderer
    explicit TexturePresenter(SDL_Window* window);
    ~TexturePresenter();
    TexturePresenter(const TexturePresenter&) = delete;
    TexturePresenter& operator=(const TexturePresenter&) = delete;

    // the whole window black, shown at once
    void Clear();
    // the picture enlarged and centred on black, shown at once
    void Show(SDL_Surface* picture);
    // whether the window still shows the last picture shown: not after a clear, nor once the
    // renderer's output changed its size
    bool ShowsItsPicture() const;

  private:
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    // the renderer's output size at the last Show; 0 x 0 when no picture is shown
    int shownWidth_ = 0;
    int shownHeight_ = 0;
};

} // namespace pokorina
