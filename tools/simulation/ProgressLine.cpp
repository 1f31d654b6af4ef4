/*
 * Keeps one status line on a terminal by returning to its start and printing over it, and erases
 * it in Clear, which the destructor also calls. A null terminal turns all of it off.
 */
#include "tools/simulation/ProgressLine.h"

#include <unistd.h>

namespace pokorina::simulation {

void ProgressLine::Update(std::int64_t done, std::int64_t total) {
    // Looking at the clock costs more than a game's bookkeeping: look every 4096 games.
    if (terminal_ == nullptr || (done & 4095) != 0) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // lastShown_ begins equal to start_, so a run shorter than 200 ms prints nothing.
    if (now - lastShown_ < std::chrono::milliseconds(200)) {
        return;
    }
    lastShown_ = now;
    const double seconds = std::chrono::duration<double>(now - start_).count();
    const double percent =
        total > 0 ? 100.0 * static_cast<double>(done) / static_cast<double>(total) : 100.0;
    std::fprintf(terminal_, "\r%lld of %lld games (%.1f%%), %.0f games/s ",
                 static_cast<long long>(done), static_cast<long long>(total), percent,
                 seconds > 0 ? static_cast<double>(done) / seconds : 0.0);
    std::fflush(terminal_);
    shown_ = true;
}

void ProgressLine::Clear() {
    // shown_ is set only after a print, so terminal_ is not null here.
    if (shown_) {
        std::fprintf(terminal_, "\r\033[K");
        std::fflush(terminal_);
        shown_ = false;
    }
}

std::FILE* TerminalForProgress() {
    return ::isatty(STDERR_FILENO) == 1 ? stderr : nullptr;
}

} // namespace pokorina::simulation
