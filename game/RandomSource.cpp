/*
 * Turns one 64-bit seed into the run's stream of draws. A bounded draw uses up one raw output or
 * more, so a seed replays a run only while the calls and their bounds keep their order. The seed
 * comes from the environment, else from two clocks.
 */
#include "game/RandomSource.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pokorina {

void Pcg32Random::Seed(std::uint64_t seed) {
    state_ = 0;
    increment_ = (54u << 1) | 1u;
    Next();
    state_ += seed;
    Next();
}

std::uint32_t Pcg32Random::Next() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // With rotation 0 the mask keeps the left shift at 0, where a shift by 32 would be undefined.
    return (xorShifted >> rotation) | (xorShifted << ((0u - rotation) & 31u));
}

std::int32_t Pcg32Random::Random(std::int32_t n) {
    if (n < 1) {
        throw std::invalid_argument("Random needs a bound of at least 1");
    }
    const auto bound = static_cast<std::uint32_t>(n);
    std::uint64_t product = static_cast<std::uint64_t>(Next()) * bound;
    auto low = static_cast<std::uint32_t>(product);
    if (low < bound) {
        // This is 2^32 mod bound, below bound itself, so larger low halves skip the division. For
        // bound 6 it is 4: low halves 0..3 are redrawn, or some results would come up more often.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(Next()) * bound;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::int32_t>(product >> 32u);
}

std::uint64_t SeedFromEnvironmentOrClock() {
    if (const char* text = std::getenv("POKORINA_SEED")) {
        const std::string_view digits(text);
        std::uint64_t seed = 0;
        // Neither a sign nor a blank is taken, nor a number past the largest.
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), seed);
        // Empty text sets error; 12x parses as 12 and is caught only because end stops early.
        if (error != std::errc() || end != digits.data() + digits.size()) {
            throw SeedError(
                "POKORINA_SEED must be a whole number from 0 to 18446744073709551615, not \"" +
                std::string(digits) + "\"");
        }
        return seed;
    }
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                      std::chrono::system_clock::now().time_since_epoch().count());
}

} // namespace pokorina
