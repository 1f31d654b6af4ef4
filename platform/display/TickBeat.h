// The beat of the game's ticks: when each flip is due, from the counter's reading at each
// flip. Plain arithmetic, shared by the desktop's pacer and the browser's.
#pragma once

#include <cstdint>
#include <optional>

namespace pokorina {

// the game's ticks a second in the drawing states, whatever the display's refresh rate: every
// duration of the game counts ticks and was timed for a 60 Hz screen
inline constexpr int TicksPerSecond = 60;

// What a flip at a given moment waits for, in counter ticks.
struct RefreshWait {
    std::uint64_t wait = 0;    // how long to sleep before going on
    std::uint64_t nextDue = 0; // when the flip after this one is due
};

// A flip at `now` with the current flip due at `due` (none before the first flip). On time or
// early, it waits for `due` and the beat goes on a period later; late by up to a period, it
// goes on at once and keeps the beat; late by more, or due more than a period ahead (the
// counter jumped), it starts the beat afresh from now instead of rushing or sleeping long.
// Times are read modulo 2^64, so a counter that wraps keeps the beat.
RefreshWait PlanRefreshWait(std::uint64_t now, std::optional<std::uint64_t> due,
                            std::uint64_t period);

// Where a flip can only wait for the screen's next refresh: whether a refresh at `now` comes
// too early for the flip due at `due`, so that the flip waits for one more. A refresh less
// than half a period before the due time is taken, so on a 60 Hz screen every refresh is, and
// on a faster one the refreshes taken keep the beat's rate. A due time more than two periods
// ahead (the clock jumped) is not waited for. The beat is PlanRefreshWait's.
bool RefreshComesEarly(std::uint64_t now, std::optional<std::uint64_t> due, std::uint64_t period);

} // namespace pokorina
