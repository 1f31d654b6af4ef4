// The password's check code: a coin count and its code, so that a count written down can be
// checked later. The same in every run, so a count always has the same code.
#pragma once

#include <cstdint>

namespace pokorina {

// The fixed constants of the check code.
constexpr std::int32_t PassDivisor = 9973;
constexpr std::int32_t PassFactor = 104729;
constexpr std::int32_t PassModulus = 999983;

// the check code of a coin count: ((coins mod PassDivisor) * coins * PassFactor) mod
// PassModulus, the products wrapping in 32 bits, each mod keeping its dividend's sign
std::int32_t PassCode(std::int32_t passCoins);

} // namespace pokorina
