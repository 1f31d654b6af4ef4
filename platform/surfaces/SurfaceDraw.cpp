#include "platform/surfaces/SurfaceDraw.h"

#include <atomic>

namespace pokorina {

std::uint64_t NewContentGeneration() {
    // Surfaces are also made on the simulator's threads (its pictures).
    static std::atomic<std::uint64_t> counter{0};
    return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

} // namespace pokorina
