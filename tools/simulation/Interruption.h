// Ctrl+C on a long run: the run stops between games and reports what it played, instead of
// dying with nothing to show.
#pragma once

#include <atomic>

namespace pokorina::simulation {

// the flag a caught SIGINT sets
const std::atomic<bool>& InterruptRequest();

// From now on the first SIGINT sets InterruptRequest() instead of ending the program; a second
// one ends it at once, as an uncaught one would. Only for the commands that look at the flag.
void CatchInterrupt();

// the exit status of a run cut short by SIGINT, as a shell gives a program it killed
constexpr int InterruptedStatus = 130;

} // namespace pokorina::simulation
