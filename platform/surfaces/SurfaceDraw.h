// For the platform's own code: a draw onto a surface as a value, so that a frame build can
// record the draws of a tick and carry them out at its flip, and the recorder a surface hands
// its draws to while one records (display/FrameDrawList).
#pragma once

#include "platform/surfaces/Rect.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace pokorina {

class GlyphRuns;
class Surface;

// A new content generation: a value never handed out before, from one counter for every
// surface and palette, so that a surface freed and made again never matches an old one.
std::uint64_t NewContentGeneration();

// One draw onto a surface, with the values it puts already in the surface's format. Plain
// bytes without gaps, so that a frame's draws are compared with the last frame's as a whole:
// eight 4-byte members, then the generation, then the pointers, which are 4 bytes wide in the
// page's build.
struct FrameDraw {
    // a keyed copy leaves out the source's key colour
    enum class Kind : std::uint32_t { Fill, FillRect, Copy, KeyedCopy, Glyphs };
    Kind kind = Kind::Fill;
    std::uint32_t value = 0;            // Fill, FillRect, Glyphs: the stored value put
    Rect area;                          // FillRect: the rectangle; copies: the source rectangle
    int x = 0;                          // copies, Glyphs: where the source or the text goes
    int y = 0;                          //
    std::uint64_t sourceGeneration = 0; // copies: the source's generation when recorded
    const Surface* source{};            // copies: the source (read only while the draw is pending)
    // Glyphs: the text's runs, kept by whoever holds the draw (a recorder keeps them while it
    // names them, so that no other runs come to the same address while it compares)
    const GlyphRuns* glyphs{};

    bool IsCopy() const { return kind == Kind::Copy || kind == Kind::KeyedCopy; }
    bool operator==(const FrameDraw& other) const {
        return std::memcmp(this, &other, sizeof(FrameDraw)) == 0;
    }
};
static_assert(std::has_unique_object_representations_v<FrameDraw>,
              "draws are compared byte for byte");

class DrawRecorder {
  public:
    virtual ~DrawRecorder() = default;
    // whether draws onto the surface are being recorded (asked at every draw: not virtual)
    bool Records(const Surface& surface) const { return destination_ == &surface; }
    // Record a draw onto the destination; a copy's source is named by the list until carried
    // out. Inline and not virtual, as every draw of a frame build comes here (defined with
    // Surface's draws, the only ones that record).
    inline void Add(const FrameDraw& draw);
    // record a glyph draw, keeping the runs it names while the list names them
    virtual void AddGlyphs(const FrameDraw& draw, std::shared_ptr<const GlyphRuns>&& glyphs) = 0;
    // carry out, in order, the recorded draws not carried out yet
    virtual void CarryOutPending() = 0;
    // The destination is about to be written other than by a recorded draw (a copy from itself,
    // direct pixel access): what is pending is carried out first, and this frame neither is left
    // out nor stands for a later one.
    virtual void BeforeUnrecordedWrite() = 0;
    // a surface the list records into or names as a source is going away or being replaced
    virtual void Forget(const Surface& surface) = 0;

  protected:
    Surface* destination_ = nullptr; // the surface whose draws are recorded, if any
    std::vector<FrameDraw> draws_;   // the draws recorded
};

} // namespace pokorina
