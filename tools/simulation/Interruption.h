// Ctrl+C on a long run: the run stops between games and reports what it played, instead of
// dying with nothing to show.
#pragma once

#include <atomic>

namespace pokorina::simulation {

// Catches the first SIGINT into the flag returned; a second one ends the program at once, as
// an uncaught one would.
const std::atomic<bool>& StopOnInterrupt();

// the exit status of a run cut short by SIGINT, as a shell gives a program it killed
constexpr int InterruptedStatus = 130;

} // namespace pokorina::simulation
