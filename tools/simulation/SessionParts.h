// A simulation split into parts that run at once, one per thread: independent seeded sessions
// of the same start, whose totals are merged. Part 1 plays the given seed itself, so a run in
// one part is the plain session; every other part's seed derives from it by a fixed rule, so
// the same seed and number of parts repeat exactly.
#pragma once

#include "tools/simulation/SessionTally.h"
#include "tools/simulation/SimulatedSession.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

namespace pokorina::simulation {

// the most parts a run may have
constexpr std::int32_t MostParts = 256;

// The seed of part `part` (1..parts) of a run seeded `seed`: the seed itself for part 1, else
// SplitMix64 of seed + (part - 1) * 0x9E3779B97F4A7C15 (modulo 2^64).
std::uint64_t PartSeed(std::uint64_t seed, std::int32_t part);

// The games of part `part` (1..parts) of `games`: an equal share, the first games % parts
// parts one game more.
std::int64_t PartGames(std::int64_t games, std::int32_t parts, std::int32_t part);

// The merged totals of every part, and how many parts stopped early for each reason.
struct PartsResult {
    SessionTally Totals;
    std::int32_t OutOfCoins = 0;
    std::int32_t CreditLimit = 0;
};

// Plays `games` games split into `parts` sessions from `start` (its seed the run's seed), each
// on a thread of its own, and merges their totals. progress, when set, is called now and then
// on the calling thread with the games played so far. Once stop (when given) is set, every
// part ends after its game under way, and the totals are those of the games played.
PartsResult PlayParts(const SessionStart& start, std::int64_t games, std::int32_t parts,
                      const std::function<void(std::int64_t)>& progress,
                      const std::atomic<bool>* stop = nullptr);

} // namespace pokorina::simulation
