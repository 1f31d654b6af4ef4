#include "platform/display/FrameDrawList.h"

#include <utility>

namespace pokorina {

FrameDrawList::~FrameDrawList() {
    End();
}

void FrameDrawList::Begin(Surface& destination) {
    End();
    if (destination.drawList_ != nullptr) {
        destination.drawList_->Forget(destination); // another display's build
    }
    destination_ = &destination;
    destination.drawList_ = this;
    draws_.clear();
    pending_ = 0;
    unrecordedWrite_ = false;
}

void FrameDrawList::Add(const FrameDraw& draw) {
    if (draw.source != nullptr) {
        draw.source->drawList_ = this;
    }
    draws_.push_back(draw);
}

void FrameDrawList::ReleasePendingSources() {
    for (std::size_t i = pending_; i < draws_.size(); ++i) {
        if (draws_[i].source != nullptr && draws_[i].source->drawList_ == this) {
            draws_[i].source->drawList_ = nullptr;
        }
    }
}

void FrameDrawList::CarryOutPending() {
    if (destination_ == nullptr) {
        return;
    }
    // The sources are let go first: carrying out reads them, which must not come back here.
    ReleasePendingSources();
    const std::size_t end = draws_.size();
    for (std::size_t i = std::exchange(pending_, end); i < end; ++i) {
        destination_->DrawNow(draws_[i]);
    }
}

void FrameDrawList::BeforeUnrecordedWrite() {
    CarryOutPending();
    unrecordedWrite_ = true;
}

FrameDrawList::Outcome FrameDrawList::Finish(std::uint64_t paletteGeneration) {
    if (destination_ == nullptr) {
        return Outcome::NotRecorded;
    }
    // Why leaving a repeat out is exact: every draw the list holds overwrites its pixels with
    // values that do not depend on what the destination held (opaque and keyed copies, fills,
    // glyph fills; nothing blends), so carrying out the same draws from the same sources again
    // over their own result gives the same pixels as once. The generations show that neither
    // the destination, nor any source (named in the draws with its generation), nor the palette
    // has changed since that result was made; a draw that reads the destination is never
    // recorded but marks the frame (BeforeUnrecordedWrite).
    const bool repeat = !unrecordedWrite_ && lastValid_ && pending_ == 0 &&
                        destination_->generation_ == lastDestinationGeneration_ &&
                        paletteGeneration == lastPaletteGeneration_ && draws_ == last_;
    if (repeat) {
        ReleasePendingSources();
        pending_ = draws_.size();
    } else {
        CarryOutPending();
    }
    lastValid_ = !unrecordedWrite_;
    lastDestinationGeneration_ = destination_->generation_;
    lastPaletteGeneration_ = paletteGeneration;
    std::swap(draws_, last_);
    draws_.clear();
    pending_ = 0;
    destination_->drawList_ = nullptr;
    destination_ = nullptr;
    return repeat ? Outcome::Repeated : Outcome::Built;
}

void FrameDrawList::End() {
    if (destination_ == nullptr) {
        return;
    }
    CarryOutPending();
    destination_->drawList_ = nullptr;
    destination_ = nullptr;
    draws_.clear();
    pending_ = 0;
}

void FrameDrawList::Forget(const Surface& surface) {
    if (Records(surface)) {
        End();
        lastValid_ = false;
        return;
    }
    CarryOutPending();
    if (surface.drawList_ == this) {
        surface.drawList_ = nullptr;
    }
}

} // namespace pokorina
