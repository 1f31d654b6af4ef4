// Reduced flashing: the top-prize celebration may change its picture at most 3 times a second.
#pragma once

#include <cstdint>

namespace pokorina {

// What the top-prize celebration shows in one play frame: the panel's pattern and whether the
// dancer is drawn over it.
struct CelebrationPicture {
    std::int32_t PanelPattern = 0;
    bool Dancer = false;
    bool operator==(const CelebrationPicture&) const = default;
};

// Chooses the celebration picture to show from the one drawn for the frame. The game draws a
// new panel and dancer at random every tick: a change at three ticks in four, about 45 a second.
// With reduced flashing, a shown picture stays for at least MinimumHoldTicks play frames
// before the next drawn one replaces it: at most 3 changes in any second of real time. At 60
// ticks a second 20 frames would be a third of a second only on average: a tick that comes
// late and the one that catches up after it bring four changes within 983 ms; 21 frames keep
// any four changes at least 62 ticks' time, over a second, apart. The draws themselves are
// the caller's and happen every tick either way, so the game's random stream is unchanged.
class ReducedFlashing {
  public:
    static constexpr std::int32_t MinimumHoldTicks = 21;

    // reduce false shows every drawn picture as it is drawn
    explicit ReducedFlashing(bool reduce) : reduce_(reduce) {}

    // the picture to show in this play frame, given the one drawn for it; once per play frame
    CelebrationPicture Shown(const CelebrationPicture& drawn);
    // the picture the last play frame showed (panel 0 without the dancer before the first)
    const CelebrationPicture& LastShown() const { return shown_; }

  private:
    bool reduce_;
    CelebrationPicture shown_;
    // play frames the shown picture has stood; the first change may come at once
    std::int32_t heldTicks_ = MinimumHoldTicks;
};

} // namespace pokorina
