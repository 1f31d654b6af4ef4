// The game's single pseudo-random stream and the interface every rule draws from.
#pragma once

#include <cstdint>
#include <stdexcept>

namespace pokorina {

// Where the game's rules draw their numbers. Every draw consumes from the one stream.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // random integer in the range [0, n[; n must be at least 1
    virtual std::int32_t Random(std::int32_t n) = 0;
};

// PCG32 (XSH RR, 64-bit state), bit for bit the reference generator, with an unbiased
// bounded draw. Seeding and the bounded draw are fixed so that a seed replays a run.
class Pcg32Random final : public RandomSource {
  public:
    explicit Pcg32Random(std::uint64_t seed = 0) { Seed(seed); }

    // restart the stream from a seed
    void Seed(std::uint64_t seed);
    // next raw 32-bit output
    std::uint32_t Next();
    // random integer in [0, n[, Lemire's method; n must be at least 1
    std::int32_t Random(std::int32_t n) override;

  private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

// A POKORINA_SEED that holds no seed; what() says so in English.
class SeedError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// The seed of a run: POKORINA_SEED when it is set, otherwise the clock. Throws SeedError when
// the variable holds anything but a whole number from 0 to 18446744073709551615 in decimal
// digits alone.
std::uint64_t SeedFromEnvironmentOrClock();

} // namespace pokorina
