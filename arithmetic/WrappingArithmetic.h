// The game's 32-bit signed arithmetic: sums and products wrap in two's complement, as the
// game's integers do, instead of overflowing into undefined behaviour. On the standard library
// alone, so that every folder may use it: the game's rules and the coin file's check value.
#pragma once

#include <cstdint>

namespace pokorina {

// a + b, wrapped to 32 bits
constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// a - b, wrapped to 32 bits
constexpr std::int32_t WrappingSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// a * b, wrapped to 32 bits
constexpr std::int32_t WrappingMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

} // namespace pokorina
