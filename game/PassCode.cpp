#include "game/PassCode.h"

#include "arithmetic/WrappingArithmetic.h"

namespace pokorina {

std::int32_t PassCode(std::int32_t passCoins) {
    // The divisors are positive constants, so neither mod can meet 0 or -1.
    const std::int32_t product =
        WrappingMul(WrappingMul(passCoins % PassDivisor, passCoins), PassFactor);
    return product % PassModulus;
}

} // namespace pokorina
