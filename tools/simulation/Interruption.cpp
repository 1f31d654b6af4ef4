#include "tools/simulation/Interruption.h"

#include <csignal>

namespace pokorina::simulation {

namespace {

std::atomic<bool> interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

void OnInterrupt(int) {
    interrupted.store(true, std::memory_order_relaxed);
}

} // namespace

const std::atomic<bool>& InterruptRequest() {
    return interrupted;
}

void CatchInterrupt() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    // the handler runs once; the next SIGINT ends the program
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

} // namespace pokorina::simulation
