/*
 * Writes the tick trace: the constructor opens the file and starts the clock, and each Note
 * appends one line timed from that moment.
 */
#include "shell/TickTrace.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace pokorina {

TickTrace::TickTrace(const std::filesystem::path& file)
    : file_(std::fopen(file.c_str(), "w")), start_(std::chrono::steady_clock::now()) {
    if (file_ == nullptr) {
        throw std::runtime_error("The tick trace " + file.string() +
                                 " cannot be written: " + std::strerror(errno));
    }
    // Each line goes out as it is written, so a watcher sees the run as it goes.
    std::setvbuf(file_, nullptr, _IOLBF, 0);
}

TickTrace::~TickTrace() {
    // A constructor that throws runs no destructor, so file_ is never null here.
    std::fclose(file_);
}

void TickTrace::Note(const GameRecord& record, const CelebrationPicture& shown) {
    // The steady clock keeps the times from jumping or running backwards when the system's time is
    // set during a run.
    const std::chrono::duration<double, std::milli> since =
        std::chrono::steady_clock::now() - start_;
    std::fprintf(file_, "%.3f %d %d %d %d %d %d %d %d %d\n", since.count(),
                 static_cast<int>(record.GameState), static_cast<int>(record.Phase),
                 record.FrameCount, record.Coins, record.Bet, record.WinDisplay, record.BonusFlash,
                 shown.PanelPattern, shown.Dancer ? 1 : 0);
}

} // namespace pokorina
