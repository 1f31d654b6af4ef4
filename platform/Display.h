// The display: the 320 x 240 back surface every screen draws on, its text canvas, the two
// colour tables, and the lifecycle the game's handlers hang on (initialise, finalise,
// restore, can-draw test, flip). In a window it draws in the desktop's 32-bit format; in
// full screen in the depth asked for (16 or 8 bits), stretched over the whole screen.
#pragma once

#include "platform/FullScreenModes.h"
#include "platform/ImageList.h"
#include "platform/Surface.h"
#include "platform/TextCanvas.h"

#include <functional>
#include <memory>
#include <optional>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Palette;

namespace pokorina {

class FontLibrary;
class Form;
class FramePacer;

// Where a display shows its pictures.
enum class DisplayBackend {
    Window,      // a real window on the desktop
    Memory,      // real surfaces in memory without a window (pixel tests)
    DrawingFree, // no pixels at all: every draw costs nothing (the simulator)
};

class Display {
  public:
    static constexpr int SurfaceWidth = 320;
    static constexpr int SurfaceHeight = 240;

    // fonts may be null only for a drawing-free display; form only for a window
    Display(DisplayBackend backend, FontLibrary* fonts, Form* form);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The full-screen mode asked for (Width, Height, BitCount); taken over when another is set.
    ScreenMode DisplaySettings{320, 240, 16};
    // whether the display goes full screen at its next initialise
    bool FullScreen = false;
    // the depth of the back surface in the Memory backend, in a window (tests draw in all three)
    PixelDepth MemoryDepth = PixelDepth::Bits32;
    // the image list whose pictures follow the display's restores and finalises
    ImageList* Images = nullptr;
    ColourTable DefaultColorTable{};
    ColourTable ColorTable{};

    std::function<void()> OnInitialize;
    std::function<void()> OnFinalize;
    std::function<void()> OnRestoreSurface;

    // Finalise if initialised, build the display (full screen or window), make the back surface,
    // fire OnInitialize, then restore. An error of the display's own steps leaves it finalised
    // and is passed on; an error of OnInitialize leaves it initialised and is passed on.
    void Initialize();
    // Fire OnFinalize (if OnInitialize ran), release the pictures, the surfaces and the screen.
    // The display is finalised even when OnFinalize fails; its error is passed on afterwards.
    void Finalize();
    // The screen is gone (its connection broke): fire OnFinalize as Finalize would, once and
    // only if OnInitialize ran, and release nothing, since that would talk to the lost screen.
    // The display is finalised for good.
    void FinalizeWithoutScreen();
    // Clear the screen and back surface to black, apply the default colour table, reload the
    // pictures, fire OnRestoreSurface and apply the colour table. Ignored when not initialised
    // or while the display is inside its own initialise, finalise or restore.
    void Restore();
    // true when initialised, not busy, and the surfaces exist (restoring lost ones first)
    bool CanDraw();
    // present the back surface, stretched over the window, once per display refresh
    void Flip();
    // present the back surface again without waiting (the window needs painting)
    void Repaint();
    // the screen's surfaces were lost (the renderer was reset): restore before the next draw
    void MarkSurfacesLost() { surfacesLost_ = true; }

    bool Initialized() const { return initialized_; }
    DisplayBackend Backend() const { return backend_; }
    PixelDepth Depth() const { return depth_; }
    // the palette shared by the 8-bit surfaces
    SDL_Palette* Palette() const { return palette_; }
    Surface& BackSurface() { return backSurface_; }
    TextCanvas& Canvas();
    // a new offscreen surface in the display's pixel format (no pixels on a drawing-free display)
    Surface CreateSurface(int width, int height);
    // how many flips presented a frame since the display was made
    long FlipCount() const { return flipCount_; }
    // the performance counter at the first and the latest frame presented on the screen (0
    // before any, and always 0 without a window)
    std::uint64_t FirstFlipCounter() const { return firstFlipCounter_; }
    std::uint64_t LastFlipCounter() const { return lastFlipCounter_; }
    // the screen mode set by the last full-screen initialise
    std::optional<ScreenMode> CurrentScreenMode() const { return screenMode_; }

  private:
    void BuildScreen();
    void ReleaseScreen();
    void ApplyPalette(const ColourTable& table);
    void Present();

    DisplayBackend backend_;
    FontLibrary* fonts_;
    Form* form_;
    bool initialized_ = false;
    bool busy_ = false;
    bool initializeFired_ = false;
    bool surfacesLost_ = false;
    PixelDepth depth_ = PixelDepth::Bits32;
    SDL_Palette* palette_ = nullptr;
    Surface backSurface_;
    std::unique_ptr<TextCanvas> canvas_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    Surface presentStaging_;
    std::unique_ptr<FramePacer> pacer_;
    std::optional<ScreenMode> screenMode_;
    long flipCount_ = 0;
    std::uint64_t firstFlipCounter_ = 0;
    std::uint64_t lastFlipCounter_ = 0;
};

} // namespace pokorina
