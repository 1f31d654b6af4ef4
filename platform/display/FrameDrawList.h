// For the platform's own code: the draws of a frame build onto the back surface, recorded from
// the start of a tick's drawing to its flip and carried out there in order, or left out when
// they repeat the last frame carried out and nothing they draw from has changed since. The
// display records into it; Surface and TextCanvas hand it their draws.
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
    bool Records(const Surface& surface) const override { return destination_ == &surface; }
    void Add(const FrameDraw& draw) override;
    void CarryOutPending() override;
    void BeforeUnrecordedWrite() override;
    // what a flip did with a frame build
    enum class Outcome { NotRecorded, Built, Repeated };
    // At the flip: leave the frame's draws out when they repeat the last frame carried out, else
    // carry out what is pending; recording ends. paletteGeneration: the generation of the colours
    // the destination's stored values show (0 without a palette).
    Outcome Finish(std::uint64_t paletteGeneration);
    // end recording without a flip: what is pending is carried out
    void End();
    void Forget(const Surface& surface) override;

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
};

} // namespace pokorina
