/*
 * Runs a display's life and its frames. Initialize builds the screen, fires its handler and hands
 * over to Restore, which reloads palette and pictures; Finalize takes it all down. In between,
 * draws recorded since StartRecording wait in the frame list until Flip finishes them, compares
 * content generations with the last present and calls Present only when they differ or the screen
 * lost its picture. One busy flag covers initialise, finalise and restore, so Flip, Repaint and
 * Restore do nothing inside them.
 */
#include "platform/display/Display.h"

#include "platform/PlatformError.h"
#include "platform/SdlAccess.h"
#include "platform/display/FrameDrawList.h"
#include "platform/display/FrameObserver.h"
#include "platform/surfaces/ImageList.h"
#include "platform/surfaces/Palette.h"
#include "texts/PlayerTexts.h"

#include <SDL.h>

#include <exception>

namespace pokorina {

namespace {

// The colours the desktop keeps for itself in an 8-bit palette: entries 0..9 and 246..255.
constexpr std::array<Rgb, 20> reservedColours = {{
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
}};

// Marks the display busy for the length of one of its own operations.
class BusyScope {
  public:
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& busy_;
};

} // namespace

Display::Display(FontLibrary* fonts)
    : fonts_(fonts), frameDraws_(std::make_unique<FrameDrawList>()) {}

// A display that goes is finalised by its owner while the handlers can still run; its kind
// frees what is left of the screen in its own destructor.
Display::~Display() = default;

TextCanvas& Display::Canvas() {
    if (!canvas_) {
        throw PlatformError(std::string(texts::CannotMakeCanvas));
    }
    return *canvas_;
}

Surface Display::CreateSurface(int width, int height) {
    return Surface::Create(width, height, depth_, palette_.get());
}

void Display::LoadPictures() {
    Images->Load(depth_, palette_.get());
}

void Display::NoteFrameShown() {
    if (Observer != nullptr) {
        Observer->FrameShown();
    }
}

void Display::BuildScreen() {
    depth_ = OpenScreen();
    if (depth_ == PixelDepth::Bits8) {
        // The palette has to exist before the back surface, since CreateSurface hands it to each
        // surface made.
        palette_ = std::make_unique<Palette>();
    }
    backSurface_ = CreateSurface(SurfaceWidth, SurfaceHeight);
    backSurface_.Fill(0);
    canvas_ = std::make_unique<TextCanvas>(backSurface_, fonts_);
}

void Display::ReleaseScreen() {
    // Undone in reverse: the canvas was made over the back surface, and the palette is shared by
    // surfaces, so it goes last.
    presented_.reset();
    canvas_.reset();
    backSurface_ = Surface();
    CloseScreen();
    palette_.reset();
}

void Display::Initialize() {
    Finalize();
    try {
        BusyScope busy(busy_);
        BuildScreen();
    } catch (...) {
        ReleaseScreen();
        throw;
    }
    initialized_ = true;
    {
        BusyScope busy(busy_);
        // Set before the call, so that OnFinalize still fires later when OnInitialize throws.
        initializeFired_ = true;
        if (OnInitialize) {
            OnInitialize();
        }
    }
    // Outside the busy scope above, because Restore returns at once while busy_ is set.
    Restore();
}

void Display::Finalize() {
    if (!initialized_) {
        return;
    }
    // Waiting draws still read from their source surfaces, so they are carried out before the
    // pictures are released.
    frameDraws_->End();
    std::exception_ptr failure;
    {
        BusyScope busy(busy_);
        if (initializeFired_) {
            initializeFired_ = false;
            try {
                if (OnFinalize) {
                    OnFinalize();
                }
            } catch (...) {
                // Held back until the screen is released, then thrown again below.
                failure = std::current_exception();
            }
        }
        if (Images != nullptr) {
            Images->Release();
        }
        ReleaseScreen();
        initialized_ = false;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void Display::FinalizeWithoutScreen() {
    initialized_ = false;
    // With initialized_ already false, a later Finalize returns early and cannot fire the handler
    // a second time.
    if (initializeFired_) {
        initializeFired_ = false;
        if (OnFinalize) {
            OnFinalize();
        }
    }
}

void Display::ApplyColours(const ColourTable& table) {
    if (!palette_) {
        return;
    }
    ColourTable colours = table;
    // Entries 10 to 245 keep the table's colours. For i = 3, entry 3 becomes {128, 128, 0} and
    // entry 249 takes reservedColours[13], {255, 0, 0}.
    for (std::size_t i = 0; i < 10; ++i) {
        colours[i] = reservedColours[i];
        colours[246 + i] = reservedColours[10 + i];
    }
    palette_->SetColours(colours);
}

void Display::Restore() {
    if (!initialized_ || busy_) {
        return;
    }
    frameDraws_->End();
    BusyScope busy(busy_);
    backSurface_.Fill(0);
    // The screen is about to be cleared, so the next flip must present even if the generations
    // match.
    presented_.reset();
    ClearScreen();
    ApplyColours(RestoreColourTable);
    if (Images != nullptr) {
        LoadPictures();
    }
    if (OnRestoreSurface) {
        OnRestoreSurface();
    }
    ApplyColours(ColorTable);
}

void Display::StartRecording() {
    frameDraws_->Begin(backSurface_);
}

void Display::EndFrameBuild() {
    frameDraws_->End();
}

void Display::Flip() {
    if (!CanDraw()) {
        return;
    }
    const FrameDrawList::Outcome frame = frameDraws_->Finish(palette_ ? palette_->Generation() : 0);
    if (Observer != nullptr && frame == FrameDrawList::Outcome::Built) {
        Observer->FrameBuilt();
    } else if (Observer != nullptr && frame == FrameDrawList::Outcome::BuiltInPart) {
        Observer->FrameBuilt();
        Observer->FrameBuiltInPart();
    } else if (Observer != nullptr && frame == FrameDrawList::Outcome::Repeated) {
        Observer->FrameRepeated();
    }
    // Taken after Finish, as the draws it carries out can change the back surface's generation.
    const ShownPicture picture = PictureNow();
    // An empty presented_ equals no picture, so a reset always leads to a present.
    if (presented_ == picture && ScreenKeepsItsPicture()) {
        if (Observer != nullptr) {
            Observer->PresentLeftOut();
        }
    } else {
        // A present that showed nothing leaves presented_ empty, so the next flip tries again.
        presented_ = Present() ? std::optional(picture) : std::nullopt;
        if (Observer != nullptr) {
            Observer->FramePresented();
        }
    }
    ++flipCount_;
    // Initialize does not reset the count, so this happens once per display object, not once per
    // initialise.
    if (flipCount_ == 1) {
        // what waits for the first frame starts once the frame is on the screen
        LetFirstFrameShow();
        if (OnFirstFrame) {
            OnFirstFrame();
        }
    }
    AfterFlip();
}

void Display::Repaint() {
    if (initialized_ && !busy_) {
        // what the present shows, once it has carried out any draws still waiting
        presented_ = Present() ? std::optional(PictureNow()) : std::nullopt;
    }
}

// Generations stand in for comparing pixels: {7, 0, 3} after {6, 0, 3} means only the back surface
// changed.
Display::ShownPicture Display::PictureNow() const {
    const bool side = SidePicture != nullptr && SidePicture->HasPixels();
    return {SdlAccess::GenerationOf(backSurface_), side ? SdlAccess::GenerationOf(*SidePicture) : 0,
            palette_ ? palette_->Generation() : 0};
}

} // namespace pokorina
