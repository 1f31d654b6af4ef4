#include "platform/display/TickBeat.h"

namespace pokorina {

RefreshWait PlanRefreshWait(std::uint64_t now, std::optional<std::uint64_t> due,
                            std::uint64_t period) {
    if (!due) {
        return {0, now + period};
    }
    // The distance to the due time as a signed number of ticks, right across a wrap.
    const auto ahead = static_cast<std::int64_t>(*due - now);
    const auto beat = static_cast<std::int64_t>(period);
    if (ahead > beat || ahead < -beat) {
        return {0, now + period};
    }
    return {ahead > 0 ? static_cast<std::uint64_t>(ahead) : 0, *due + period};
}

bool RefreshComesEarly(std::uint64_t now, std::optional<std::uint64_t> due, std::uint64_t period) {
    if (!due) {
        return false;
    }
    const auto ahead = static_cast<std::int64_t>(*due - now);
    const auto beat = static_cast<std::int64_t>(period);
    // A refresh taken up to half a period early leaves the next one up to one and a half
    // periods ahead of its due time; further ahead, the clock has jumped and the beat starts
    // afresh.
    return ahead * 2 > beat && ahead <= 2 * beat;
}

} // namespace pokorina
