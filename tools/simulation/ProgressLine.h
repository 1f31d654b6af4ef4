// A progress line for long runs, rewritten in place on a terminal.
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

namespace pokorina::simulation {

class ProgressLine {
  public:
    // a line on `terminal`, or none at all when terminal is null
    explicit ProgressLine(std::FILE* terminal) : terminal_(terminal) {}
    ~ProgressLine() { Clear(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // reports `done` of `total` games, the speed and the time left; cheap to call after every
    // game, it rewrites the line at most five times a second
    void Update(std::int64_t done, std::int64_t total);
    // the same for a caller that reports now and then only (whatever the count)
    void Show(std::int64_t done, std::int64_t total);
    // removes the line
    void Clear();

  private:
    std::FILE* terminal_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point lastShown_ = start_;
    bool shown_ = false;
};

// stderr when it is a terminal, else null: the progress line shows only to a person
std::FILE* TerminalForProgress();

// a time left, roughly: "42 s", "3 min 05 s", "2 h 07 min", "12 d 3 h"
std::string TimeLeftText(double seconds);

} // namespace pokorina::simulation
