/*
 * Plays several seeded sessions at once, one thread each, and adds up their tallies. PlayParts
 * gives each thread its own Part, seed and share of the games; the threads have in common the done
 * counter, the stop flag and, under the mutex, the running count. The calling thread wakes now and
 * then to report done, joins the threads once running reaches zero, and merges the parts in order.
 */
#include "tools/simulation/SessionParts.h"

#include "platform/session/Session.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace pokorina::simulation {

std::uint64_t PartSeed(std::uint64_t seed, std::int32_t part) {
    if (part <= 1) {
        return seed;
    }
    std::uint64_t z = seed + static_cast<std::uint64_t>(part - 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30u)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27u)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31u);
}

std::int64_t PartGames(std::int64_t games, std::int32_t parts, std::int32_t part) {
    // 10 games in 3 parts: 10 / 3 is 3 and 10 % 3 is 1, so part 1 plays 4 and parts 2 and 3 play 3
    // each.
    return games / parts + (part <= games % parts ? 1 : 0);
}

namespace {

// One part's session, played on its own thread.
struct Part {
    Part(const SessionStart& start, std::int64_t games)
        : games(games), tally(start.Bet, start.Coins) {}
    std::int64_t games;
    SessionTally tally;
    PlayerStop stop = PlayerStop::StillPlaying;
    std::exception_ptr failure;
};

} // namespace

PartsResult PlayParts(const SessionStart& start, std::int64_t games, std::int32_t parts,
                      const std::function<void(std::int64_t)>& progress,
                      const std::atomic<bool>* stop) {
    // Filled completely before the first thread starts: the threads hold references to its
    // elements, which a reallocation would leave dangling.
    std::vector<Part> played;
    played.reserve(static_cast<std::size_t>(parts));
    for (std::int32_t part = 1; part <= parts; ++part) {
        played.emplace_back(start, PartGames(games, parts, part));
    }
    std::atomic<std::int64_t> done{0};
    std::mutex mutex;
    std::condition_variable finished;
    std::int32_t running = parts;
    std::vector<std::thread> threads;
    for (std::int32_t part = 1; part <= parts; ++part) {
        Part& mine = played[static_cast<std::size_t>(part - 1)];
        SessionStart partStart = start;
        partStart.Seed = PartSeed(start.Seed, part);
        // partStart is captured by copy, as the loop's own variable may be gone while the thread
        // still needs it.
        threads.emplace_back([&, partStart] {
            try {
                SimulatedSession session(partStart);
                for (std::int64_t game = 0; game < mine.games; ++game) {
                    if (stop != nullptr && stop->load(std::memory_order_relaxed)) {
                        break;
                    }
                    const std::optional<GameEnd> end = session.PlayNextGame();
                    if (!end) {
                        break;
                    }
                    mine.tally.Add(*end);
                    done.fetch_add(1, std::memory_order_relaxed);
                }
                mine.stop = session.Stop();
            } catch (...) {
                // An exception leaving the thread's function would end the program, so it is kept
                // for the calling thread to rethrow.
                mine.failure = std::current_exception();
            }
            ReleaseThreadPlatformState();
            const std::lock_guard<std::mutex> lock(mutex);
            --running;
            finished.notify_one();
        });
    }
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (running > 0) {
            // The timeout keeps reports coming while no part ends; running is tested again after
            // each wake, so a spurious one does no harm.
            finished.wait_for(lock, std::chrono::milliseconds(200));
            if (progress) {
                progress(done.load(std::memory_order_relaxed));
            }
        }
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    PartsResult result{SessionTally(start.Bet, start.Coins)};
    for (const Part& part : played) {
        // The first failed part in order decides the exception, and the merged totals are dropped.
        if (part.failure) {
            std::rethrow_exception(part.failure);
        }
        result.Totals.Merge(part.tally);
        result.OutOfCoins += part.stop == PlayerStop::OutOfCoins ? 1 : 0;
        result.CreditLimit += part.stop == PlayerStop::CreditLimit ? 1 : 0;
    }
    return result;
}

} // namespace pokorina::simulation
