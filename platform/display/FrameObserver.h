// What a display tells about the frames it presents, for the frame report and the benchmarks;
// the game never reads it. A display tells an observer only when one is attached.
#pragma once

#include <cstdint>

namespace pokorina {

class FrameObserver {
  public:
    // A second's frames after the first: by then the start has done what waited for its first
    // frame (the sound output's and the history's opening), so frames from there on cost what
    // play costs.
    static constexpr long SettledFrame = 61;

    // a frame has just reached the screen (a window only)
    void FrameShown();
    // a flip that ended a frame build carried out its draws, or found the frame already there
    // because its draws repeated the last frame's
    void FrameBuilt() { ++framesBuilt_; }
    void FrameRepeated() { ++framesRepeated_; }
    // of the built frames, one whose draws were carried out only where they differ from the
    // last frame's
    void FrameBuiltInPart() { ++framesBuiltInPart_; }
    // a flip handed its frame to the screen, or left the present out because the screen already
    // shows that very picture
    void FramePresented() { ++framesPresented_; }
    void PresentLeftOut() { ++presentsLeftOut_; }

    long FramesShown() const { return framesShown_; }
    long FramesBuilt() const { return framesBuilt_; }
    long FramesRepeated() const { return framesRepeated_; }
    long FramesBuiltInPart() const { return framesBuiltInPart_; }
    long FramesPresented() const { return framesPresented_; }
    long PresentsLeftOut() const { return presentsLeftOut_; }
    // the performance counter at the first frame shown, the latest and frame SettledFrame,
    // and the process's CPU seconds at frame SettledFrame (all 0 before they were shown)
    std::uint64_t FirstFrameCounter() const { return firstCounter_; }
    std::uint64_t LastFrameCounter() const { return lastCounter_; }
    std::uint64_t SettledFrameCounter() const { return settledCounter_; }
    double CpuSecondsAtSettledFrame() const { return cpuSecondsAtSettled_; }

  private:
    long framesShown_ = 0;
    long framesBuilt_ = 0;
    long framesRepeated_ = 0;
    long framesBuiltInPart_ = 0;
    long framesPresented_ = 0;
    long presentsLeftOut_ = 0;
    std::uint64_t firstCounter_ = 0;
    std::uint64_t lastCounter_ = 0;
    std::uint64_t settledCounter_ = 0;
    double cpuSecondsAtSettled_ = 0;
};

} // namespace pokorina
