/*
 * Keeps one line of figures on a terminal and redraws it in place. Update thins out calls by game
 * count and passes the rest to Show, which thins them again by time, derives speed and time left
 * from the time since construction, and prints. Clear wipes the line, and the destructor calls it,
 * so an object's scope decides when ordinary output can follow.
 */
#include "tools/simulation/ProgressLine.h"

#include <algorithm>

#include <unistd.h>

namespace pokorina::simulation {

void ProgressLine::Update(std::int64_t done, std::int64_t total) {
    // Looking at the clock costs more than a game's bookkeeping: look every 4096 games.
    if ((done & 4095) == 0) {
        Show(done, total);
    }
}

void ProgressLine::Show(std::int64_t done, std::int64_t total) {
    if (terminal_ == nullptr) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // lastShown_ begins equal to start_, so a run that ends within 200 ms prints nothing.
    if (now - lastShown_ < std::chrono::milliseconds(200)) {
        return;
    }
    lastShown_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double percent =
        total > 0 ? 100.0 * static_cast<double>(done) / static_cast<double>(total) : 100.0;
    // With 300 of 1200 games done in 2 s the rate is 150, and 900 / 150 gives 6 s left.
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0.0;
    const std::string left =
        rate > 0 ? "about " + TimeLeftText(static_cast<double>(total - done) / rate) + " left"
                 : std::string("time left unknown");
    // the end of the line cleared: a shorter line follows a longer one
    std::fprintf(terminal_, "\r%lld of %lld games (%.1f%%), %.0f games/s, %s\033[K",
                 static_cast<long long>(done), static_cast<long long>(total), percent, rate,
                 left.c_str());
    std::fflush(terminal_);
    shown_ = true;
}

void ProgressLine::Clear() {
    // shown_ is set only after a print, so a null terminal_ is not written to here.
    if (shown_) {
        std::fprintf(terminal_, "\r\033[K");
        std::fflush(terminal_);
        shown_ = false;
    }
}

std::string TimeLeftText(double seconds) {
    // past any run's length, so that the conversion cannot overflow
    const auto whole = static_cast<long long>(std::min(seconds, 1e15) + 0.5);
    char text[48];
    // Rounding comes before the choice of unit: 59.5 becomes 60 and prints as "1 min 00 s", not
    // "60 s".
    if (whole < 60) {
        std::snprintf(text, sizeof text, "%lld s", whole);
    } else if (whole < 3600) {
        std::snprintf(text, sizeof text, "%lld min %02lld s", whole / 60, whole % 60);
    } else if (whole < 86400) {
        std::snprintf(text, sizeof text, "%lld h %02lld min", whole / 3600, whole % 3600 / 60);
    } else {
        std::snprintf(text, sizeof text, "%lld d %lld h", whole / 86400, whole % 86400 / 3600);
    }
    return text;
}

std::FILE* TerminalForProgress() {
    return ::isatty(STDERR_FILENO) == 1 ? stderr : nullptr;
}

} // namespace pokorina::simulation
