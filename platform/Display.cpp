/*
 * Builds the screen for one of three backends, runs the game's handlers around its lifetime, and
 * puts the back surface on the window. Initialize finalises what was there, builds, fires
 * OnInitialize and ends in Restore, which loads the pictures and colours; Finalize undoes this.
 * Each Flip asks CanDraw first, which restores lost surfaces, and then goes through Present. The
 * flag busy_ is shared by these steps: while one of them or its handler runs, Restore, CanDraw and
 * Repaint do nothing.
 */
#include "platform/Display.h"

#include "platform/Form.h"
#include "platform/FramePacer.h"
#include "platform/PlatformError.h"

#include <SDL.h>

#include <cstdio>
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

// A count other than 8 or 16, such as 24, gives 32 bits.
PixelDepth DepthOfBitCount(int bitCount) {
    switch (bitCount) {
    case 8:
        return PixelDepth::Bits8;
    case 16:
        return PixelDepth::Bits16;
    default:
        return PixelDepth::Bits32;
    }
}

// Marks the display busy for the length of one of its own operations.
class BusyScope {
  public:
    // The destructor clears the flag even when a handler throws, so an error cannot leave the
    // display refusing to draw. It sets false, not the earlier value, so scopes must not be
    // nested.
    explicit BusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~BusyScope() { busy_ = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

  private:
    bool& busy_;
};

} // namespace

Display::Display(DisplayBackend backend, FontLibrary* fonts, Form* form)
    : backend_(backend), fonts_(fonts), form_(form) {
    // BuildScreen uses the form's window without a further check, so a missing form is refused
    // here.
    if (backend_ == DisplayBackend::Window && form_ == nullptr) {
        throw PlatformError("A window display needs its form");
    }
}

Display::~Display() {
    // The owner finalises the display while its handlers can still run; what is left is freed.
    ReleaseScreen();
}

TextCanvas& Display::Canvas() {
    if (!canvas_) {
        throw PlatformError("キャンバス を作成できません");
    }
    return *canvas_;
}

Surface Display::CreateSurface(int width, int height) {
    if (backend_ == DisplayBackend::DrawingFree) {
        return Surface();
    }
    return Surface::Create(width, height, depth_, palette_);
}

void Display::BuildScreen() {
    screenMode_.reset();
    depth_ = PixelDepth::Bits32;
    if (FullScreen) {
        if (backend_ == DisplayBackend::Window) {
            const int displayIndex = SDL_GetWindowDisplayIndex(form_->Window());
            const std::vector<ScreenMode> offered =
                OfferedScreenModes(displayIndex < 0 ? 0 : displayIndex);
            const std::optional<ScreenMode> chosen = ChooseFullScreenMode(offered, DisplaySettings);
            if (!chosen) {
                char message[128];
                std::snprintf(
                    message, sizeof message, "ディスプレイモードを変更できません (%dx%d %dbit)",
                    DisplaySettings.Width, DisplaySettings.Height, DisplaySettings.BitCount);
                throw PlatformError(message);
            }
            // The mode found replaces the one asked for, so the depth below and the next
            // Initialize go by it.
            DisplaySettings = *chosen;
            // ReleaseScreen undoes the covering only when screenMode_ is set; setting it first
            // lets a failure in any later step be undone too.
            screenMode_ = *chosen;
            form_->SetCoverScreen(true);
        }
        depth_ = DepthOfBitCount(DisplaySettings.BitCount);
    } else if (backend_ == DisplayBackend::Memory) {
        depth_ = MemoryDepth;
    }
    if (backend_ == DisplayBackend::DrawingFree) {
        canvas_ = std::make_unique<TextCanvas>(backSurface_, nullptr);
        return;
    }
    // At the other depths palette_ stays null, which turns ApplyPalette into a no-op.
    if (depth_ == PixelDepth::Bits8) {
        palette_ = SDL_AllocPalette(256);
        if (palette_ == nullptr) {
            throw PlatformError("パレット を作成できません");
        }
    }
    if (backend_ == DisplayBackend::Window) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        // A window shows the picture 1:1, which the software renderer does at no cost and
        // starts at once; full screen stretches it over the whole screen, which is the
        // graphics hardware's work, with its wait for the vertical blank.
        if (FullScreen) {
            renderer_ = SDL_CreateRenderer(form_->Window(), -1,
                                           SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            // A hardware renderer may make the window anew; the game keeps the keyboard.
            SDL_RaiseWindow(form_->Window());
            SDL_SetWindowInputFocus(form_->Window());
        }
        // Reached without a renderer in two cases: in a window, where none has been tried, and in
        // full screen when the hardware one could not be made.
        if (renderer_ == nullptr) {
            // The software renderer writes straight into the window, not through a hidden
            // hardware renderer of SDL's own.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            renderer_ = SDL_CreateRenderer(form_->Window(), -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer_ == nullptr) {
            throw PlatformError(std::string("ディスプレイ を作成できません: ") + SDL_GetError());
        }
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     SurfaceWidth, SurfaceHeight);
        if (texture_ == nullptr) {
            throw PlatformError("サーフェース を作成できません");
        }
        SDL_DisplayMode mode{};
        // A refresh rate of 0 means that it is not known.
        const int refresh =
            SDL_GetWindowDisplayMode(form_->Window(), &mode) == 0 ? mode.refresh_rate : 0;
        pacer_ = std::make_unique<FramePacer>(refresh);
        // The texture takes 32-bit pixels, so a 16- or 8-bit back surface needs this copy, which
        // Present fills for each frame.
        if (depth_ != PixelDepth::Bits32) {
            presentStaging_ =
                Surface::Create(SurfaceWidth, SurfaceHeight, PixelDepth::Bits32, nullptr);
        }
    }
    backSurface_ = Surface::Create(SurfaceWidth, SurfaceHeight, depth_, palette_);
    backSurface_.Fill(0);
    canvas_ = std::make_unique<TextCanvas>(backSurface_, fonts_);
}

// Also cleans up a half-built screen, so each part is checked before it is freed and its pointer
// cleared; a second call finds nothing to do. The texture must go before the renderer, because SDL
// frees a renderer's textures with it.
void Display::ReleaseScreen() {
    canvas_.reset();
    backSurface_ = Surface();
    presentStaging_ = Surface();
    pacer_.reset();
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (palette_ != nullptr) {
        SDL_FreePalette(palette_);
        palette_ = nullptr;
    }
    if (screenMode_ && form_ != nullptr) {
        form_->SetCoverScreen(false);
    }
    screenMode_.reset();
}

void Display::Initialize() {
    Finalize();
    try {
        BusyScope busy(busy_);
        BuildScreen();
    } catch (...) {
        // initialized_ is still false here, so Finalize would return at once; the parts already
        // built are freed directly.
        ReleaseScreen();
        throw;
    }
    initialized_ = true;
    {
        BusyScope busy(busy_);
        // Set before the handler runs, so that an OnInitialize that fails halfway is still matched
        // by OnFinalize.
        initializeFired_ = true;
        if (OnInitialize) {
            OnInitialize();
        }
    }
    // Must stay outside the busy scope above, or Restore would return without doing anything.
    Restore();
}

void Display::Finalize() {
    if (!initialized_) {
        return;
    }
    std::exception_ptr failure;
    {
        BusyScope busy(busy_);
        if (initializeFired_) {
            // Cleared before the call, so OnFinalize cannot fire twice for one OnInitialize, even
            // if it throws.
            initializeFired_ = false;
            try {
                if (OnFinalize) {
                    OnFinalize();
                }
            } catch (...) {
                // The error is held back until the pictures and the screen are released and the
                // flags are reset.
                failure = std::current_exception();
            }
        }
        if (Images != nullptr) {
            Images->Release();
        }
        ReleaseScreen();
        initialized_ = false;
        surfacesLost_ = false;
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void Display::FinalizeWithoutScreen() {
    // Cleared before the handler runs, so that a Flip, Repaint, Restore or Finalize called from it
    // returns before touching the lost screen.
    initialized_ = false;
    if (initializeFired_) {
        initializeFired_ = false;
        if (OnFinalize) {
            OnFinalize();
        }
    }
}

void Display::ApplyPalette(const ColourTable& table) {
    if (palette_ == nullptr) {
        return;
    }
    // Entries 10 to 245 come from the table; its other entries are ignored. At the upper end, 246
    // takes reserved colour 10 and 255 takes 19.
    std::array<SDL_Color, 256> colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb rgb = i < 10     ? reservedColours[i]
                        : i >= 246 ? reservedColours[i - 236]
                                   : table[i];
        colours[i] = SDL_Color{rgb.red, rgb.green, rgb.blue, 255};
    }
    SDL_SetPaletteColors(palette_, colours.data(), 0, 256);
}

void Display::Restore() {
    if (!initialized_ || busy_) {
        return;
    }
    BusyScope busy(busy_);
    if (surfacesLost_ && backend_ == DisplayBackend::Window) {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     SurfaceWidth, SurfaceHeight);
        if (texture_ == nullptr) {
            // surfacesLost_ stays true, so CanDraw answers false and the next call tries again;
            // until then Present finds no texture and returns.
            return;
        }
    }
    surfacesLost_ = false;
    backSurface_.Fill(0);
    if (renderer_ != nullptr) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
    }
    // The pictures are loaded and OnRestoreSurface runs under the default colours; the game's own
    // table takes over only at the end.
    ApplyPalette(DefaultColorTable);
    if (Images != nullptr && backend_ != DisplayBackend::DrawingFree) {
        Images->Load(depth_, palette_);
    }
    if (OnRestoreSurface) {
        OnRestoreSurface();
    }
    ApplyPalette(ColorTable);
}

bool Display::CanDraw() {
    if (!initialized_ || busy_) {
        return false;
    }
    if (surfacesLost_) {
        Restore();
    }
    // Asked again because Restore may have failed to make the texture.
    return !surfacesLost_;
}

void Display::Present() {
    // Without a window there is no renderer, so nothing is shown, though Flip still counts the
    // frame.
    if (renderer_ == nullptr || texture_ == nullptr) {
        return;
    }
    const Surface* shown = &backSurface_;
    // Has pixels only when the back surface is not 32-bit; the copy then changes the format.
    if (presentStaging_.HasPixels()) {
        presentStaging_.CopyFrom(backSurface_, {0, 0, SurfaceWidth, SurfaceHeight}, 0, 0, false);
        shown = &presentStaging_;
    }
    SDL_UpdateTexture(texture_, nullptr, shown->Pixels()->pixels, shown->Pixels()->pitch);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void Display::Flip() {
    if (!CanDraw()) {
        return;
    }
    Present();
    ++flipCount_;
    // Only a window display has a pacer, so the other backends neither wait nor read the clock.
    if (pacer_) {
        pacer_->WaitForNextRefresh();
        // Only a display on the screen keeps the times of its frames: reading the clock would
        // be most of a drawing-free tick's cost.
        lastFlipCounter_ = SDL_GetPerformanceCounter();
        // 0 stands for no frame yet. Initialising again does not reset it, so the first time kept
        // is that of the display's whole life.
        if (firstFlipCounter_ == 0) {
            firstFlipCounter_ = lastFlipCounter_;
        }
    }
}

void Display::Repaint() {
    // Skips CanDraw, so a paint request never starts a restore, and it leaves the flip count and
    // frame times alone.
    if (initialized_ && !busy_) {
        Present();
    }
}

} // namespace pokorina
