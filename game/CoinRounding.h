// A fraction of the credit, rounded to the nearest coin with halves to the even neighbour.
#pragma once

#include <cstdint>

namespace pokorina {

// coins x tenths / 10, rounded to the nearest integer, halves to even (tenths 0..10)
constexpr std::int32_t CoinsTimesTenths(std::int32_t coins, std::int32_t tenths) {
    const std::int64_t scaled = static_cast<std::int64_t>(coins) * tenths;
    std::int64_t quotient = scaled / 10;
    std::int64_t remainder = scaled % 10;
    if (remainder < 0) {
        remainder += 10;
        quotient -= 1;
    }
    if (remainder > 5 || (remainder == 5 && quotient % 2 != 0)) {
        quotient += 1;
    }
    return static_cast<std::int32_t>(quotient);
}

} // namespace pokorina
