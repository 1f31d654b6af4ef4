// Waiting in tests for what another thread or process does: tried again every millisecond up to
// a deadline of a minute, which no loaded machine reaches, never a pause of a fixed length.
#pragma once

#include <chrono>
#include <thread>

namespace pokorina {

// how long a test waits for what it needs before it fails
inline constexpr std::chrono::minutes WaitLimit{1};

// true once done() returns true; false when WaitLimit has gone by first
template <typename Done> bool WaitUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + WaitLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace pokorina
