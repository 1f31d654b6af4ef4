// For the platform's own code: the draws of a frame build onto the back surface, recorded from
// the start of a tick's drawing to its flip and carried out there in order, or left out when
// they repeat the last frame carried out and nothing they draw from has changed since, or
// carried out only where they differ from the last frame's. The display records into it;
// Surface and TextCanvas hand it their draws.
#pragma once

#include "platform/surfaces/Surface.h"
#include "platform/surfaces/SurfaceDraw.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pokorina {

class FrameDrawList : public DrawRecorder {
  public:
    FrameDrawList() = default;
    // carries out what is pending and lets go of the surfaces
    ~FrameDrawList() override;
    FrameDrawList(const FrameDrawList&) = delete;
    FrameDrawList& operator=(const FrameDrawList&) = delete;

    // start recording the draws onto a surface (after carrying out any earlier build's)
    void Begin(Surface& destination);
    void AddGlyphs(const FrameDraw& draw, std::shared_ptr<const GlyphRuns>&& glyphs) override;
    void CarryOutPending() override;
    void BeforeUnrecordedWrite() override;
    // what a flip did with a frame build: nothing recorded; every draw carried out; only the
    // parts where the draws differ from the last frame's carried out; all left out
    enum class Outcome { NotRecorded, Built, BuiltInPart, Repeated };
    // At the flip: leave the frame's draws out when they repeat the last frame carried out,
    // carry them out only where they differ from its draws when the destination still holds
    // that frame, else carry out what is pending; recording ends. paletteGeneration: the
    // generation of the colours the destination's stored values show (0 without a palette).
    Outcome Finish(std::uint64_t paletteGeneration);
    // end recording without a flip: what is pending is carried out
    void End();
    void Forget(const Surface& surface) override;

  private:
    void ReleasePendingSources();
    // the rectangles of the destination where this frame's draws and the last frame's differ,
    // which are the same number of draws, with the areas of this frame's draws; false when they
    // cover the whole destination
    bool FindChanges();
    // carry out the pending draws only within the changed rectangles
    void CarryOutChanges();
    // work out the steps of carrying out the changes: which draws write within each, and where
    void MakeSteps();
    // whether the steps made for an earlier frame carry out this frame's changes
    bool StepsStillHold() const;
    // whether a keyed copy puts only its key colour, that is nothing, on a rectangle of the
    // destination within the area it may write
    bool PutsOnlyKeyIn(const FrameDraw& copy, const Rect& landing);

    // the runs this frame's glyph draws name, and the last frame's
    std::vector<std::shared_ptr<const GlyphRuns>> glyphs_;
    std::vector<std::shared_ptr<const GlyphRuns>> lastGlyphs_;
    std::size_t pending_ = 0; // the first recorded draw not carried out yet
    bool unrecordedWrite_ = false;

    // the last frame carried out at a flip, and the generations it left behind
    std::vector<FrameDraw> last_;
    // the rectangles of the destination that each draw of this frame and the last may write
    std::vector<Rect> areas_;
    std::vector<Rect> lastAreas_;
    bool lastValid_ = false;
    std::uint64_t lastDestinationGeneration_ = 0;
    std::uint64_t lastPaletteGeneration_ = 0;

    // where this frame differs from the last (FindChanges), and the draws that may write there
    std::vector<Rect> changes_;
    std::vector<std::size_t> touching_;
    // The steps of carrying out the changes, made for one frame and kept while the changes and
    // the draws' areas stay the same (a reel spinning under the panel): within each change in
    // turn, a draw carried out there, in order, with where a copy of it lands.
    struct Step {
        std::size_t index;
        std::size_t change;
        Rect landing;
        FrameDraw::Kind kind;
    };
    std::vector<Step> steps_;
    // what the steps were made for (none before the first): the changes, the draws' areas, and the
    // keyed copies left out as putting only their key within a change (by index, and as they were)
    std::vector<Rect> stepChanges_;
    std::vector<Rect> stepAreas_;
    std::vector<std::size_t> keyOnlySkips_;
    std::vector<FrameDraw> stepKeyOnlyDraws_;
    // Rectangles of keyed sources found to hold only their key colour or not, by the source's
    // generation: the same changed rectangles come frame after frame (the reel windows under
    // the panel), and a source's pixels are looked at once per content.
    struct KeyOnlyArea {
        const Surface* source;
        std::uint64_t generation;
        Rect area;
        bool keyOnly;
    };
    std::vector<KeyOnlyArea> keyOnlyAreas_;
    std::size_t nextKeyOnlyArea_ = 0; // the entry replaced next once the list is full
};

} // namespace pokorina
