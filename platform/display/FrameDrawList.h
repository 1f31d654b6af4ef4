// For the platform's own code: the draws of a frame build onto the back surface, recorded from
// the start of a tick's drawing to its flip and carried out there in order, or left out when
// they repeat the last frame carried out and nothing they draw from has changed since. The
// display records into it; Surface and TextCanvas hand it their draws.
#pragma once

#include "platform/surfaces/Surface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pokorina {

class GlyphRuns;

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

class FrameDrawList {
  public:
    FrameDrawList() = default;
    // carries out what is pending and lets go of the surfaces
    ~FrameDrawList();
    FrameDrawList(const FrameDrawList&) = delete;
    FrameDrawList& operator=(const FrameDrawList&) = delete;

    // start recording the draws onto a surface (after carrying out any earlier build's)
    void Begin(Surface& destination);
    // whether draws onto the surface are being recorded
    bool Records(const Surface& surface) const { return destination_ == &surface; }
    // record a draw onto the destination; a copy's source is named by the list until carried out
    void Add(const FrameDraw& draw);
    // carry out, in order, the recorded draws not carried out yet
    void CarryOutPending();
    // The destination is about to be written other than by a recorded draw (a copy from itself,
    // direct pixel access): what is pending is carried out first, and this frame neither is left
    // out nor stands for a later one.
    void BeforeUnrecordedWrite();
    // At the flip: leave the frame's draws out when they repeat the last frame carried out, else
    // carry out what is pending; recording ends. paletteGeneration: the generation of the colours
    // the destination's stored values show (0 without a palette).
    void Finish(std::uint64_t paletteGeneration);
    // end recording without a flip: what is pending is carried out
    void End();
    // a surface the list records into or names as a source is going away or being replaced
    void Forget(const Surface& surface);

    // frames whose draws were carried out at the flip, and frames left out as repeats
    long FramesCarriedOut() const { return carriedOut_; }
    long FramesSkipped() const { return skipped_; }

  private:
    void ReleasePendingSources();

    Surface* destination_ = nullptr;
    std::vector<FrameDraw> draws_;
    std::size_t pending_ = 0; // the first recorded draw not carried out yet
    bool unrecordedWrite_ = false;

    // the last frame carried out at a flip, and the generations it left behind
    std::vector<FrameDraw> last_;
    bool lastValid_ = false;
    std::uint64_t lastDestinationGeneration_ = 0;
    std::uint64_t lastPaletteGeneration_ = 0;

    long carriedOut_ = 0;
    long skipped_ = 0;
};

} // namespace pokorina
