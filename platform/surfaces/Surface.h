// An offscreen picture in the display's pixel format: the back surface, the reel strips and
// the loaded pictures. A surface made by a drawing-free display has no pixels and every
// operation on it does nothing, so headless runs cost nothing to draw.
#pragma once

#include "platform/surfaces/Colour.h"
#include "platform/surfaces/Rect.h"

#include <cstdint>
#include <memory>

struct SDL_Surface;

namespace pokorina {

class DrawRecorder;
class FrameDrawList;
class GlyphRuns;
class Palette;
struct FrameDraw;

// The pixel formats a display draws in: 32 (XRGB8888, a window), 16 (RGB565) or 8 (indexed).
enum class PixelDepth { Bits32 = 32, Bits16 = 16, Bits8 = 8 };

// the depth for a bit count: 8 and 16 as they are, anything else 32
constexpr PixelDepth DepthOfBitCount(int bitCount) {
    return bitCount == 8    ? PixelDepth::Bits8
           : bitCount == 16 ? PixelDepth::Bits16
                            : PixelDepth::Bits32;
}

class Surface {
  public:
    Surface() = default; // a surface without pixels
    // a new surface of the given size and depth; an 8-bit surface shares the given palette
    // (none: the surface keeps a palette of its own); throws PlatformError when it cannot be made
    static Surface Create(int width, int height, PixelDepth depth, const Palette* palette);
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    bool HasPixels() const { return pixels_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // the depth the surface stores its pixels in (32 for a surface without pixels)
    PixelDepth Depth() const;

    // fill the whole surface with a colour value (nearest colour of the format)
    void Fill(ColourValue colour);
    // fill a rectangle, clipped to the surface, with a colour value (nearest colour of the format)
    void FillRect(Rect area, ColourValue colour);
    // the stored pixel value that a colour becomes in this surface's format
    std::uint32_t MapColour(ColourValue colour) const;
    // the colour of pixel (x, y) read back as RGB; black outside the surface
    Rgb PixelAt(int x, int y) const;
    // mark one stored colour as transparent for keyed copies from this surface, or none
    void SetColourKey(bool keyed, ColourValue key);

    // Copy a rectangle of source to (x, y) on this surface, pixel for pixel, clipped to both
    // surfaces. keyed: pixels equal to the source's colour key are left out. A rectangle with
    // no rows or columns, or a point below the last row or right of the last column, draws
    // nothing.
    void CopyFrom(const Surface& source, Rect sourceRect, int x, int y, bool keyed);

  private:
    friend class SdlAccess;     // the platform's own code reaches the pixels
    friend class DrawRecorder;  // records the frame build's draws
    friend class FrameDrawList; // and carries them out
    friend class TextCanvas;    // draws texts through Draw
    explicit Surface(SDL_Surface* pixels);

    // A draw onto this surface: recorded while a frame build records into it, else carried out
    // at once (after any pending draw that reads or writes this surface or reads the source).
    void Draw(const FrameDraw& draw);
    // the same, inline in the surface's own draws (Fill, FillRect, CopyFrom; defined with them)
    inline void RecordOrDraw(const FrameDraw& draw);
    // a glyph draw, with the runs it names, which a recorder that records it keeps
    void DrawGlyphs(const FrameDraw& draw, std::shared_ptr<const GlyphRuns>&& glyphs);
    // whether a draw onto this surface is recorded rather than carried out at once (inline, as
    // every draw asks; defined with the draws)
    inline bool Recorded(const FrameDraw& draw) const;
    // carry out a draw now
    void DrawNow(const FrameDraw& draw);
    // carry out a recorded copy now only where it lands within a rectangle of this surface
    void CopyNow(const FrameDraw& copy, const Rect& within);
    // the copy itself, pixel for pixel, of a rectangle that has rows and columns
    void CopyPixels(const Surface& source, Rect sourceRect, int x, int y, bool keyed);
    // before this surface is written other than by a recorded draw: the pending draws that read
    // or write it are carried out; then its generation moves on
    void BeforeWrite();
    // before this surface's pixels are read: the pending draws onto it are carried out
    void BeforeRead() const;
    // this surface is going away or being replaced: no pending draw may still need it
    void LetGoOfDrawList();

    SDL_Surface* pixels_ = nullptr;
    // the size of the pixels (0 without), which never changes: read with every draw
    int width_ = 0;
    int height_ = 0;
    // The content generation, from NewContentGeneration at every write: equal generations mean
    // pixels unchanged, even across a surface freed and made again.
    std::uint64_t generation_ = 0;
    // the frame build's draw list that records into this surface or reads it in a pending draw
    mutable DrawRecorder* drawList_ = nullptr;
};

} // namespace pokorina
