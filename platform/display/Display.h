// The display: the 320 x 240 back surface every screen draws on, its text canvas, the two
// colour tables, and the lifecycle the game's handlers hang on (initialise, finalise,
// restore, can-draw test, flip). Three kinds share this one interface: a window on the
// desktop, surfaces in memory without a window (pixel tests) and a drawing-free display
// where every draw costs nothing (the simulator).
#pragma once

#include "platform/display/FullScreenModes.h"
#include "platform/surfaces/Colour.h"
#include "platform/surfaces/Surface.h"
#include "platform/text/TextCanvas.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace pokorina {

class FontLibrary;
class Form;
class FrameDrawList;
class FrameObserver;
class ImageList;
class Palette;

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

    virtual ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // The full-screen mode asked for (Width, Height, BitCount); taken over when another is set.
    ScreenMode DisplaySettings{320, 240, 16};
    // whether the display goes full screen at its next initialise
    bool FullScreen = false;
    // the image list whose pictures follow the display's restores and finalises
    ImageList* Images = nullptr;
    // the palette every restore starts from, before the pictures are loaded (8 bits only)
    ColourTable RestoreColourTable{};
    // the palette applied at the end of every restore (8 bits only)
    ColourTable ColorTable{};
    // a picture shown to the right of the back surface, as high as it, when there is room:
    // composed only on the screen, so the back surface stays as the game drew it; none when
    // null. It must outlive its use here.
    const Surface* SidePicture = nullptr;

    std::function<void()> OnInitialize;
    std::function<void()> OnFinalize;
    std::function<void()> OnRestoreSurface;
    // fired once, by the flip that presents the display's first frame, after the present
    std::function<void()> OnFirstFrame;
    // told of every frame shown and of what each flip did with its frame build (the frame
    // report and the benchmarks; none in play)
    FrameObserver* Observer = nullptr;

    // Finalise if initialised, build the display (full screen or window), make the back surface,
    // fire OnInitialize, then restore. An error of the display's own steps leaves it finalised
    // and is passed on; an error of OnInitialize leaves it initialised and is passed on.
    void Initialize();
    // Fire OnFinalize (if OnInitialize ran), release the pictures, the surfaces and the screen.
    // The display is finalised even when OnFinalize fails; its error is passed on afterwards.
    void Finalize();
    // The screen is gone (its connection broke) or goes with the process that is ending: fire
    // OnFinalize as Finalize would, once and only if OnInitialize ran, and release nothing,
    // since that would talk to the screen. The display is finalised for good.
    void FinalizeWithoutScreen();
    // Clear the screen and back surface to black, apply the restore colour table, reload the
    // pictures, fire OnRestoreSurface and apply the colour table. Ignored when not initialised
    // or while the display is inside its own initialise, finalise or restore.
    void Restore();
    // true when initialised and not inside one of the display's own operations
    bool CanDraw() const { return initialized_ && !busy_; }
    // Start the frame build of a tick: the draws onto the back surface wait for the flip, which
    // carries them out in order, or leaves them out when they repeat the last frame carried out
    // and nothing they draw from has changed since; a read of the back surface's pixels carries
    // out what waits first. Outside a frame build every draw is carried out at once. Returns
    // whether the draws are recorded: a display that cannot draw, or has no pixels to draw on
    // (drawing-free), records nothing, and its build needs no ending. Inline, so that a
    // drawing-free tick pays no call for it.
    bool BeginFrameBuild() {
        if (!CanDraw() || !backSurface_.HasPixels()) {
            return false;
        }
        StartRecording();
        return true;
    }
    // end a frame build that did not reach a flip: its waiting draws are carried out now
    void EndFrameBuild();
    // End the frame build, if any, and present the back surface on the screen, once per
    // refresh. A flip whose picture the screen already shows (the back surface, the side picture
    // and the palette unchanged since the last present, the screen neither new nor resized nor
    // cleared since) presents nothing, but paces like any other.
    void Flip();
    // present the back surface again without waiting (the window needs painting)
    void Repaint();
    // the screen may no longer show the last present (its window was shown, moved, focused or
    // drawn around): the next flip presents whatever its picture
    void PresentAtNextFlip() { presented_.reset(); }

    bool Initialized() const { return initialized_; }
    PixelDepth Depth() const { return depth_; }
    Surface& BackSurface() { return backSurface_; }
    // the text canvas of the back surface; throws PlatformError when not initialised
    TextCanvas& Canvas();
    // a new offscreen surface in the display's pixel format (no pixels on a drawing-free display)
    virtual Surface CreateSurface(int width, int height);
    // how many flips presented a frame since the display was made
    long FlipCount() const { return flipCount_; }

  protected:
    // fonts may be null: then no text is drawn
    explicit Display(FontLibrary* fonts);

    // Make what shows the picture, for FullScreen or a window, and return the depth to draw in;
    // throws PlatformError when it cannot be made.
    virtual PixelDepth OpenScreen() = 0;
    // give up what OpenScreen made (also after a failed OpenScreen)
    virtual void CloseScreen() {}
    // clear the screen to black
    virtual void ClearScreen() {}
    // load the image list's pictures into surfaces of the display's format
    virtual void LoadPictures();
    // show the back surface on the screen; false when there was nothing to show it on
    virtual bool Present() { return true; }
    // whether the screen still holds what the last present put there: not when it was made
    // anew or changed its size since
    virtual bool ScreenKeepsItsPicture() { return true; }
    // after a frame was presented: wait out the refresh period where presents do not
    virtual void AfterFlip() {}
    // after the first frame was presented: wait until the screen shows it, where a present
    // does not show it at once
    virtual void LetFirstFrameShow() {}

    // the palette shared by the 8-bit surfaces; null in other depths
    Palette* SharedPalette() const { return palette_.get(); }
    // note that a frame has just reached the screen
    void NoteFrameShown();

  private:
    // what a present showed: the content generations of the back surface, the side picture
    // (0 without one) and the palette (0 without one)
    struct ShownPicture {
        std::uint64_t back = 0;
        std::uint64_t side = 0;
        std::uint64_t palette = 0;
        bool operator==(const ShownPicture&) const = default;
    };
    ShownPicture PictureNow() const;
    void StartRecording();
    void BuildScreen();
    void ReleaseScreen();
    void ApplyColours(const ColourTable& table);

    FontLibrary* fonts_;
    bool initialized_ = false;
    bool busy_ = false;
    bool initializeFired_ = false;
    PixelDepth depth_ = PixelDepth::Bits32;
    std::unique_ptr<Palette> palette_;
    std::unique_ptr<FrameDrawList> frameDraws_; // before the back surface, which lets go of it
    Surface backSurface_;
    std::unique_ptr<TextCanvas> canvas_;
    long flipCount_ = 0;
    // the picture of the last present, while the screen still shows it
    std::optional<ShownPicture> presented_;
};

// The frame build of one tick, from its first draw to its flip; a tick that leaves without
// flipping (an error, a tick that draws but shows nothing) has its draws carried out on leaving.
class FrameBuild {
  public:
    explicit FrameBuild(Display& display)
        : display_(display), recording_(display_.BeginFrameBuild()) {}
    ~FrameBuild() {
        if (recording_) {
            display_.EndFrameBuild();
        }
    }
    FrameBuild(const FrameBuild&) = delete;
    FrameBuild& operator=(const FrameBuild&) = delete;

  private:
    Display& display_;
    const bool recording_;
};

// The display of a kind: a window needs its form and fonts; a memory display needs fonts for
// text; a drawing-free display needs neither.
std::unique_ptr<Display> MakeDisplay(DisplayBackend backend, FontLibrary* fonts, Form* form);

} // namespace pokorina
