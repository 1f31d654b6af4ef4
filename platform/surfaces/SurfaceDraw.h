// For the platform's own code: a draw onto a surface as a value, so that a frame build can
// record the draws of a tick and carry them out at its flip, and the recorder a surface hands
// its draws to while one records (display/FrameDrawList).
#pragma once

#include "platform/surfaces/Rect.h"

#include <cstdint>
#include <memory>

namespace pokorina {

class GlyphRuns;
class Surface;

// A new content generation: a value never handed out before, from one counter for every
// surface and palette, so that a surface freed and made again never matches an old one.
std::uint64_t NewContentGeneration();

// One draw onto a surface, with the values it puts already in the surface's format.
struct FrameDraw {
    enum class Kind : std::uint8_t { Fill, FillRect, Copy, Glyphs };
    Kind kind = Kind::Fill;
    bool keyed = false;                 // Copy: the source's key colour is left out
    Rect area;                          // FillRect: the rectangle; Copy: the source rectangle
    int x = 0;                          // Copy, Glyphs: where the source or the text goes
    int y = 0;                          //
    std::uint32_t value = 0;            // Fill, FillRect, Glyphs: the stored value put
    const Surface* source{};            // Copy: the source (read only while the draw is pending)
    std::uint64_t sourceGeneration = 0; // Copy: the source's generation when recorded
    std::shared_ptr<const GlyphRuns> glyphs; // Glyphs: the text's runs

    bool operator==(const FrameDraw&) const = default;
};

class DrawRecorder {
  public:
    virtual ~DrawRecorder() = default;
    // whether draws onto the surface are being recorded
    virtual bool Records(const Surface& surface) const = 0;
    // record a draw onto the destination; a copy's source is named by the list until carried out
    virtual void Add(const FrameDraw& draw) = 0;
    // carry out, in order, the recorded draws not carried out yet
    virtual void CarryOutPending() = 0;
    // The destination is about to be written other than by a recorded draw (a copy from itself,
    // direct pixel access): what is pending is carried out first, and this frame neither is left
    // out nor stands for a later one.
    virtual void BeforeUnrecordedWrite() = 0;
    // a surface the list records into or names as a source is going away or being replaced
    virtual void Forget(const Surface& surface) = 0;
};

} // namespace pokorina
