/*
 * Wraps one SDL surface and sends each draw either to a draw list, to be carried out later, or
 * straight to the pixels. Fill, FillRect and CopyFrom describe their work as a FrameDraw for
 * RecordOrDraw, where Recorded makes the choice; DrawNow carries a draw out. Recorded copies hold
 * their source by address, so BeforeWrite and BeforeRead deal with the list before pixels are
 * touched, and a surface leaves its list before it is moved from or freed. Carrying out a draw
 * gives the surface a new generation number.
 */
#include "platform/surfaces/Surface.h"

#include "platform/PlatformError.h"
#include "platform/surfaces/NearestColour.h"
#include "platform/surfaces/Palette.h"
#include "platform/surfaces/SurfaceDraw.h"
#include "platform/surfaces/SurfacePixels.h"
#include "platform/text/GlyphRuns.h"
#include "texts/PlayerTexts.h"

#include <SDL.h>

#include <utility>

namespace pokorina {

namespace {

Uint32 SdlFormatOf(PixelDepth depth) {
    switch (depth) {
    case PixelDepth::Bits16:
        return SDL_PIXELFORMAT_RGB565;
    case PixelDepth::Bits8:
        return SDL_PIXELFORMAT_INDEX8;
    case PixelDepth::Bits32:
        break;
    }
    return SDL_PIXELFORMAT_RGB888; // XRGB8888
}

} // namespace

Surface Surface::Create(int width, int height, PixelDepth depth, const Palette* palette) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, static_cast<int>(depth),
                                                         SdlFormatOf(depth));
    if (pixels == nullptr) {
        throw PlatformError(std::string(texts::CannotMakeSurface));
    }
    if (depth == PixelDepth::Bits8 && palette != nullptr) {
        SDL_SetSurfacePalette(pixels, palette->colours_);
    }
    // Without blending a copy replaces the pixels beneath it. Run-length encoding stays off until
    // SetColourKey turns it on.
    SDL_SetSurfaceBlendMode(pixels, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceRLE(pixels, 0);
    return Surface(pixels);
}

// Takes over the SDL surface, which the destructor frees. Null makes an empty surface of size 0 by
// 0, on which the public draws do nothing.
Surface::Surface(SDL_Surface* pixels)
    : pixels_(pixels), width_(pixels != nullptr ? pixels->w : 0),
      height_(pixels != nullptr ? pixels->h : 0), generation_(NewContentGeneration()) {}

Surface::~Surface() {
    LetGoOfDrawList();
    SDL_FreeSurface(pixels_);
}

Surface::Surface(Surface&& other) noexcept {
    // Pending draws know the old surface by its address and cannot follow its pixels here, so it
    // leaves the list first. The generation goes along with the pixels, whose content is
    // unchanged.
    other.LetGoOfDrawList();
    pixels_ = std::exchange(other.pixels_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    generation_ = other.generation_;
}

Surface& Surface::operator=(Surface&& other) noexcept {
    // Assigning a surface to itself would otherwise free the very pixels it is to keep.
    if (this != &other) {
        // Both leave their lists: this surface is about to lose its old pixels, and the other one
        // gives its pixels away.
        LetGoOfDrawList();
        other.LetGoOfDrawList();
        SDL_FreeSurface(pixels_);
        pixels_ = std::exchange(other.pixels_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        generation_ = other.generation_;
    }
    return *this;
}

void Surface::LetGoOfDrawList() {
    if (drawList_ != nullptr) {
        drawList_->Forget(*this);
    }
}

void Surface::BeforeWrite() {
    // A surface has a list either because the list records draws onto it or because a recorded
    // copy reads from it. In the first case the list is told of a write it did not record. In the
    // second the pending draws are carried out now, while the source still has the pixels they
    // were meant to copy.
    if (drawList_ != nullptr) {
        if (drawList_->Records(*this)) {
            drawList_->BeforeUnrecordedWrite();
        } else {
            drawList_->CarryOutPending();
        }
    }
    generation_ = NewContentGeneration();
}

void Surface::BeforeRead() const {
    // Only draws waiting to go onto this surface can make its pixels out of date; being the source
    // of pending copies does not.
    if (drawList_ != nullptr && drawList_->Records(*this)) {
        drawList_->CarryOutPending();
    }
}

// inline: every draw of a frame build asks
[[gnu::always_inline]] inline bool Surface::Recorded(const FrameDraw& draw) const {
    // Fills and glyph draws have no source, so they are recorded whenever the list records this
    // surface.
    const Surface* source = draw.source;
    // A copy from the surface itself reads what it overwrites, and a copy from another list's
    // surface may change before this one's flip: both are carried out at once.
    return drawList_ != nullptr && drawList_->Records(*this) &&
           (source == nullptr ||
            (source != this && (source->drawList_ == nullptr || source->drawList_ == drawList_)));
}

// inline in the surface's own draws, as every draw of a frame build comes this way
[[gnu::always_inline]] inline void DrawRecorder::Add(const FrameDraw& draw) {
    // Ties the source to this list, so that a later write to it passes through BeforeWrite and
    // carries out the waiting copy first.
    if (draw.source != nullptr) {
        draw.source->drawList_ = this;
    }
    draws_.push_back(draw);
}

[[gnu::always_inline]] inline void Surface::RecordOrDraw(const FrameDraw& draw) {
    if (Recorded(draw)) {
        drawList_->Add(draw);
        return;
    }
    // Both surfaces are settled before any pixel changes: the list hears of the write, and draws
    // still waiting to go onto the source are carried out so the copy sees them.
    BeforeWrite();
    if (draw.source != nullptr) {
        draw.source->BeforeRead();
    }
    DrawNow(draw);
}

void Surface::Draw(const FrameDraw& draw) {
    RecordOrDraw(draw);
}

// draw.glyphs must already point at the runs, since an immediate draw goes through it. When the
// draw is recorded, the shared pointer is handed to the list along with it.
void Surface::DrawGlyphs(const FrameDraw& draw, std::shared_ptr<const GlyphRuns>&& glyphs) {
    if (Recorded(draw)) {
        drawList_->AddGlyphs(draw, std::move(glyphs));
        return;
    }
    BeforeWrite();
    DrawNow(draw);
}

// Goes to the pixels without asking the list, so waiting draws must be dealt with beforehand.
// draw.value is already in this surface's stored format.
void Surface::DrawNow(const FrameDraw& draw) {
    generation_ = NewContentGeneration();
    switch (draw.kind) {
    case FrameDraw::Kind::Fill:
    case FrameDraw::Kind::FillRect: {
        PixelAccess access(pixels_);
        if (access.Ready()) {
            const SDL_Rect rect{draw.area.x, draw.area.y, draw.area.width, draw.area.height};
            FillStoredValue(*pixels_, draw.kind == FrameDraw::Kind::Fill ? nullptr : &rect,
                            draw.value);
        }
        break;
    }
    // Copies take no PixelAccess, because SDL refuses to blit to or from a locked surface.
    case FrameDraw::Kind::Copy:
    case FrameDraw::Kind::KeyedCopy:
        CopyPixels(*draw.source, draw.area, draw.x, draw.y,
                   draw.kind == FrameDraw::Kind::KeyedCopy);
        break;
    case FrameDraw::Kind::Glyphs: {
        PixelAccess access(pixels_);
        if (access.Ready()) {
            draw.glyphs->Draw(*pixels_, draw.x, draw.y, draw.value);
        }
        break;
    }
    }
}

// Carries out only the part of a copy that falls in `within`, which must lie inside the copy's
// destination. For a copy from (10, 20) to (100, 50), a rectangle at (110, 60) reads from (20,
// 30).
void Surface::CopyNow(const FrameDraw& copy, const Rect& within) {
    generation_ = NewContentGeneration();
    // the same pixels of the source at the same places, cut to the rectangle
    CopyPixels(*copy.source,
               {copy.area.x + within.x - copy.x, copy.area.y + within.y - copy.y, within.width,
                within.height},
               within.x, within.y, copy.kind == FrameDraw::Kind::KeyedCopy);
}

PixelDepth Surface::Depth() const {
    if (pixels_ == nullptr) {
        return PixelDepth::Bits32;
    }
    switch (pixels_->format->BitsPerPixel) {
    case 8:
        return PixelDepth::Bits8;
    case 16:
        return PixelDepth::Bits16;
    // Other depths, such as a 24-bit picture's, count as 32.
    default:
        return PixelDepth::Bits32;
    }
}

// clRed, 0x0000FF as a colour value, becomes 0xF800 at 16 bits and 0xFF0000 at 32.
std::uint32_t Surface::MapColour(ColourValue colour) const {
    if (pixels_ == nullptr) {
        return 0;
    }
    return NearestStoredValue(*pixels_->format, RgbOf(colour));
}

void Surface::Fill(ColourValue colour) {
    if (pixels_ == nullptr) {
        return;
    }
    FrameDraw draw;
    draw.kind = FrameDraw::Kind::Fill;
    // Matched now, so a recorded fill keeps this stored value even if the palette's colours change
    // before it is carried out.
    draw.value = MapColour(colour);
    RecordOrDraw(draw);
}

void Surface::FillRect(Rect area, ColourValue colour) {
    if (pixels_ == nullptr) {
        return;
    }
    FrameDraw draw;
    draw.kind = FrameDraw::Kind::FillRect;
    draw.area = area;
    draw.value = MapColour(colour);
    RecordOrDraw(draw);
}

Rgb Surface::PixelAt(int x, int y) const {
    // Outside the surface the answer is black, as it is for an empty surface.
    if (pixels_ == nullptr || x < 0 || y < 0 || x >= pixels_->w || y >= pixels_->h) {
        return {};
    }
    BeforeRead();
    PixelAccess access(pixels_);
    if (!access.Ready()) {
        return {};
    }
    // Worked out only after the access, since locking an encoded surface is what gives it pixels
    // to point at.
    const auto* row = static_cast<const Uint8*>(pixels_->pixels) + y * pixels_->pitch;
    Uint32 value = 0;
    switch (pixels_->format->BytesPerPixel) {
    case 1:
        value = row[x];
        break;
    case 2:
        value = reinterpret_cast<const Uint16*>(row)[x];
        break;
    case 3:
        // Three-byte pixels are put together low byte first: 0x10, 0x20, 0x30 make 0x302010.
        value = static_cast<Uint32>(row[x * 3]) | static_cast<Uint32>(row[x * 3 + 1]) << 8u |
                static_cast<Uint32>(row[x * 3 + 2]) << 16u;
        break;
    default:
        value = reinterpret_cast<const Uint32*>(row)[x];
        break;
    }
    Rgb rgb;
    SDL_GetRGB(value, pixels_->format, &rgb.red, &rgb.green, &rgb.blue);
    return rgb;
}

// Keyed surfaces are run-length encoded, so a keyed copy skips the transparent runs instead
// of testing every pixel. An encoded surface keeps its runs, not its pixels, until it is
// locked. That is safe because every way to a keyed surface's pixels decodes it first: Fill,
// FillRect and PixelAt lock it, and SDL decodes it itself for an unkeyed copy or a copy onto it.
// Those ways cost a decode and a new encoding; the game's keyed surfaces are its pictures, which
// the image list keys once loaded and from then on only copies keyed.
void Surface::SetColourKey(bool keyed, ColourValue key) {
    if (pixels_ != nullptr) {
        // No pixel changes, but the key decides what a waiting keyed copy from this surface leaves
        // out, so the change counts as a write.
        BeforeWrite();
        SDL_SetColorKey(pixels_, keyed ? SDL_TRUE : SDL_FALSE, MapColour(key));
        SDL_SetSurfaceRLE(pixels_, keyed ? 1 : 0);
    }
}

void Surface::CopyFrom(const Surface& source, Rect sourceRect, int x, int y, bool keyed) {
    if (pixels_ == nullptr || source.pixels_ == nullptr || sourceRect.width <= 0 ||
        sourceRect.height <= 0) {
        return;
    }
    FrameDraw draw;
    draw.kind = keyed ? FrameDraw::Kind::KeyedCopy : FrameDraw::Kind::Copy;
    draw.area = sourceRect;
    draw.x = x;
    draw.y = y;
    draw.source = &source;
    draw.sourceGeneration = source.generation_;
    RecordOrDraw(draw);
}

void Surface::CopyPixels(const Surface& source, Rect sourceRect, int x, int y, bool keyed) {
    SDL_Rect from{sourceRect.x, sourceRect.y, sourceRect.width, sourceRect.height};
    SDL_Rect to{x, y, sourceRect.width, sourceRect.height};
    // Needed only when the format changes to RGB565; between two RGB565 surfaces the stored values
    // are copied as they are.
    if (pixels_->format->format == SDL_PIXELFORMAT_RGB565 &&
        source.pixels_->format->format != SDL_PIXELFORMAT_RGB565) {
        CopyToNearestRgb565(*source.pixels_, from, *pixels_, to, keyed);
        return;
    }
    const bool sourceKeyed = SDL_HasColorKey(source.pixels_) == SDL_TRUE;
    // SDL leaves out the key's pixels in any blit from a keyed surface, so for an unkeyed copy the
    // key is lifted and then put back with the same stored value.
    if (sourceKeyed && !keyed) {
        Uint32 key = 0;
        SDL_GetColorKey(source.pixels_, &key);
        SDL_SetColorKey(source.pixels_, SDL_FALSE, key);
        SDL_BlitSurface(source.pixels_, &from, pixels_, &to);
        SDL_SetColorKey(source.pixels_, SDL_TRUE, key);
        return;
    }
    SDL_BlitSurface(source.pixels_, &from, pixels_, &to);
}

} // namespace pokorina
