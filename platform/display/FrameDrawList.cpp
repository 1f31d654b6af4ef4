#include "platform/display/FrameDrawList.h"

#include "platform/surfaces/SurfacePixels.h"
#include "platform/text/GlyphRuns.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

namespace pokorina {

namespace {

// how many changed rectangles a frame keeps apart before it takes their bounding box instead
constexpr std::size_t changeLimit = 8;
// how many rectangles of keyed sources are remembered as holding their key colour only or not
constexpr std::size_t keyOnlyAreaLimit = 32;

[[gnu::always_inline]] inline Rect Intersection(const Rect& one, const Rect& other) {
    const int left = std::max(one.x, other.x);
    const int top = std::max(one.y, other.y);
    const int right = std::min(one.x + one.width, other.x + other.width);
    const int bottom = std::min(one.y + one.height, other.y + other.height);
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

[[gnu::always_inline]] inline bool Overlap(const Rect& one, const Rect& other) {
    return one.x < other.x + other.width && other.x < one.x + one.width &&
           one.y < other.y + other.height && other.y < one.y + one.height;
}

// two lists of rectangles compared as bytes, which a rectangle is without gaps
bool SameRects(const std::vector<Rect>& one, const std::vector<Rect>& other) {
    static_assert(std::has_unique_object_representations_v<Rect>);
    return one.size() == other.size() &&
           std::memcmp(one.data(), other.data(), one.size() * sizeof(Rect)) == 0;
}

inline void SetClip(SDL_Surface& target, const Rect& area) {
    const SDL_Rect clip{area.x, area.y, area.width, area.height};
    SDL_SetClipRect(&target, &clip);
}

[[gnu::always_inline]] inline bool IsEmpty(const Rect& area) {
    return area.width <= 0 || area.height <= 0;
}

[[gnu::always_inline]] inline bool Contains(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

[[gnu::always_inline]] inline Rect BoundingBox(const Rect& one, const Rect& other) {
    const int left = std::min(one.x, other.x);
    const int top = std::min(one.y, other.y);
    const int right = std::max(one.x + one.width, other.x + other.width);
    const int bottom = std::max(one.y + one.height, other.y + other.height);
    return {left, top, right - left, bottom - top};
}

// The rectangle a draw may write, within the destination's bounds: no pixel outside it changes.
[[gnu::always_inline]] inline Rect AreaOf(const FrameDraw& draw, const Rect& bounds) {
    switch (draw.kind) {
    case FrameDraw::Kind::Fill:
        return bounds;
    case FrameDraw::Kind::FillRect:
        return Intersection(draw.area, bounds);
    case FrameDraw::Kind::Copy:
    case FrameDraw::Kind::KeyedCopy:
        return Intersection({draw.x, draw.y, draw.area.width, draw.area.height}, bounds);
    case FrameDraw::Kind::Glyphs:
        return Intersection({draw.x, draw.y, draw.glyphs->Width(), draw.glyphs->Height()}, bounds);
    }
    return bounds;
}

// Add a rectangle to a set of them, unless one already holds it; once there are too many, the
// set becomes their bounding box.
[[gnu::always_inline]] inline void AddChange(std::vector<Rect>& changes, const Rect& area) {
    if (IsEmpty(area)) {
        return;
    }
    bool holdsOthers = false;
    for (const Rect& change : changes) {
        if (Contains(change, area)) {
            return;
        }
        holdsOthers = holdsOthers || Contains(area, change);
    }
    if (holdsOthers) {
        std::erase_if(changes, [&](const Rect& change) { return Contains(area, change); });
    }
    changes.push_back(area);
    if (changes.size() > changeLimit) {
        Rect box = changes.front();
        for (const Rect& change : changes) {
            box = BoundingBox(box, change);
        }
        changes.assign(1, box);
    }
}

// whether every pixel of a rectangle of a surface holds a stored value
bool HoldsOnly(SDL_Surface& surface, const Rect& area, Uint32 value) {
    const PixelAccess access(&surface);
    if (!access.Ready()) {
        return false;
    }
    const int bytes = surface.format->BytesPerPixel;
    for (int y = area.y; y < area.y + area.height; ++y) {
        const auto* row = static_cast<const Uint8*>(surface.pixels) + y * surface.pitch;
        for (int x = area.x; x < area.x + area.width; ++x) {
            Uint32 pixel = 0;
            std::memcpy(&pixel, row + x * bytes, static_cast<std::size_t>(bytes));
            if (bytes < 4) {
                pixel &= (Uint32{1} << (8 * bytes)) - 1;
            }
            if (pixel != value) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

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
    glyphs_.clear();
    pending_ = 0;
    unrecordedWrite_ = false;
}

void FrameDrawList::AddGlyphs(const FrameDraw& draw, std::shared_ptr<const GlyphRuns>&& glyphs) {
    glyphs_.push_back(std::move(glyphs));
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
    // Why carrying out only the changed rectangles is exact: outside them, every pixel is
    // written by the same draws in the same order as in the last frame (the draws that differ,
    // in this frame or the last, all lie within them), so it gets the value it got then, which
    // the destination still holds. Within each rectangle every draw that may write there is
    // carried out again, in order, clipped to it: the frame's very pixels, over whatever the
    // last frame left, for the same reason as above; rectangles that overlap are drawn twice,
    // which gives the same pixels as once.
    const bool holdsLastFrame = !unrecordedWrite_ && lastValid_ && pending_ == 0 &&
                                destination_->generation_ == lastDestinationGeneration_ &&
                                paletteGeneration == lastPaletteGeneration_ &&
                                draws_.size() == last_.size();
    Outcome outcome = Outcome::Built;
    if (holdsLastFrame && FindChanges()) {
        outcome = changes_.empty() ? Outcome::Repeated : Outcome::BuiltInPart;
        CarryOutChanges();
    } else {
        CarryOutPending();
        // for the next frame's changes
        areas_.clear();
        const Rect bounds{0, 0, destination_->Width(), destination_->Height()};
        for (const FrameDraw& draw : draws_) {
            areas_.push_back(AreaOf(draw, bounds));
        }
    }
    lastValid_ = !unrecordedWrite_;
    lastDestinationGeneration_ = destination_->generation_;
    lastPaletteGeneration_ = paletteGeneration;
    std::swap(draws_, last_);
    std::swap(areas_, lastAreas_);
    std::swap(glyphs_, lastGlyphs_);
    draws_.clear();
    glyphs_.clear();
    pending_ = 0;
    destination_->drawList_ = nullptr;
    destination_ = nullptr;
    return outcome;
}

bool FrameDrawList::FindChanges() {
    changes_.clear();
    const Rect bounds{0, 0, destination_->Width(), destination_->Height()};
    // an unchanged draw has the area it had; the others' are worked out
    areas_.assign(lastAreas_.begin(), lastAreas_.end());
    const FrameDraw* const draws = draws_.data();
    const FrameDraw* const last = last_.data();
    const std::size_t count = draws_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (draws[i] == last[i]) {
            continue;
        }
        const Rect area = areas_[i] = AreaOf(draws[i], bounds);
        const Rect lastArea = lastAreas_[i];
        AddChange(changes_, area);
        // a draw changed in place (a reel window, a text's colour) names its area once
        if (!(lastArea == area)) {
            AddChange(changes_, lastArea);
        }
        if (changes_.size() == 1 && changes_.front() == bounds) {
            return false;
        }
    }
    return true;
}

void FrameDrawList::CarryOutChanges() {
    ReleasePendingSources();
    pending_ = draws_.size();
    if (changes_.empty()) {
        return;
    }
    if (!StepsStillHold()) {
        MakeSteps();
    }
    // Fills and texts draw through the destination's clip rectangle, which is set only once one
    // needs it, and from then on for every change, as a copy is clipped by it too.
    SDL_Surface& target = *destination_->pixels_;
    bool clipped = false;
    bool clippedToChange = false;
    std::size_t change = changes_.size();
    for (const Step& step : steps_) {
        if (step.change != change) {
            change = step.change;
            clippedToChange = false;
        }
        const FrameDraw& draw = draws_[step.index];
        if (draw.IsCopy()) {
            if (clipped && !clippedToChange) {
                SetClip(target, changes_[change]);
                clippedToChange = true;
            }
            destination_->CopyNow(draw, step.landing);
            continue;
        }
        if (!clippedToChange) {
            SetClip(target, changes_[change]);
            clipped = clippedToChange = true;
        }
        destination_->DrawNow(draw);
    }
    if (clipped) {
        SDL_SetClipRect(&target, nullptr);
    }
}

void FrameDrawList::MakeSteps() {
    steps_.clear();
    keyOnlySkips_.clear();
    // the draws that may write within any change
    Rect box = changes_.front();
    for (const Rect& change : changes_) {
        box = BoundingBox(box, change);
    }
    touching_.clear();
    const Rect* const areas = areas_.data();
    for (std::size_t i = 0; i < draws_.size(); ++i) {
        if (Overlap(areas[i], box)) {
            touching_.push_back(i);
        }
    }
    // within each change, in order, every draw that may write there, a copy cut to the change,
    // but for a keyed copy that puts only its key there
    for (std::size_t change = 0; change < changes_.size(); ++change) {
        for (const std::size_t index : touching_) {
            const Rect landing = Intersection(areas[index], changes_[change]);
            if (IsEmpty(landing)) {
                continue;
            }
            const FrameDraw& draw = draws_[index];
            if (draw.kind == FrameDraw::Kind::KeyedCopy && PutsOnlyKeyIn(draw, landing)) {
                keyOnlySkips_.push_back(index);
                continue;
            }
            steps_.push_back({index, change, landing, draw.kind});
        }
    }
    stepChanges_ = changes_;
    stepAreas_ = areas_;
    stepKeyOnlyDraws_.clear();
    for (const std::size_t index : keyOnlySkips_) {
        stepKeyOnlyDraws_.push_back(draws_[index]);
    }
}

bool FrameDrawList::StepsStillHold() const {
    // The same changes over draws of the same areas touch the same draws at the same places.
    // A draw carried out there does the same whatever it holds, as long as it is of the same
    // kind; a keyed copy left out as putting only its key must be the very same copy.
    if (!SameRects(changes_, stepChanges_) || !SameRects(areas_, stepAreas_)) {
        return false;
    }
    for (const Step& step : steps_) {
        if (draws_[step.index].kind != step.kind) {
            return false;
        }
    }
    for (std::size_t i = 0; i < keyOnlySkips_.size(); ++i) {
        if (!(draws_[keyOnlySkips_[i]] == stepKeyOnlyDraws_[i])) {
            return false;
        }
    }
    return true;
}

bool FrameDrawList::PutsOnlyKeyIn(const FrameDraw& copy, const Rect& landing) {
    SDL_Surface& source = *copy.source->pixels_;
    // the part of the source that would land there
    const Rect read =
        Intersection({copy.area.x + landing.x - copy.x, copy.area.y + landing.y - copy.y,
                      landing.width, landing.height},
                     {0, 0, source.w, source.h});
    if (IsEmpty(read)) {
        return true;
    }
    // a key set or let go moves the source's generation on
    for (const KeyOnlyArea& known : keyOnlyAreas_) {
        if (known.source == copy.source && known.generation == copy.sourceGeneration &&
            known.area == read) {
            return known.keyOnly;
        }
    }
    Uint32 key = 0;
    const bool keyed = SDL_GetColorKey(&source, &key) == 0;
    const KeyOnlyArea found{copy.source, copy.sourceGeneration, read,
                            keyed && HoldsOnly(source, read, key)};
    if (keyOnlyAreas_.size() < keyOnlyAreaLimit) {
        keyOnlyAreas_.push_back(found);
    } else {
        keyOnlyAreas_[nextKeyOnlyArea_] = found;
        nextKeyOnlyArea_ = (nextKeyOnlyArea_ + 1) % keyOnlyAreaLimit;
    }
    return found.keyOnly;
}

void FrameDrawList::End() {
    if (destination_ == nullptr) {
        return;
    }
    CarryOutPending();
    destination_->drawList_ = nullptr;
    destination_ = nullptr;
    draws_.clear();
    glyphs_.clear();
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
