#include "analysis/ExactFraction.h"

#include <limits>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace pokorina {

namespace {

std::uint64_t CheckedMultiply(std::uint64_t a, std::uint64_t b) {
    // Dividing the limit by a tests the product without forming it; a of 0 is let through first,
    // as it cannot be a divisor.
    if (a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a) {
        throw std::overflow_error("exact fraction does not fit in 64 bits");
    }
    return a * b;
}

std::uint64_t CheckedAdd(std::uint64_t a, std::uint64_t b) {
    // Subtracting from the limit cannot wrap, whereas testing a + b itself could.
    if (b > std::numeric_limits<std::uint64_t>::max() - a) {
        throw std::overflow_error("exact fraction does not fit in 64 bits");
    }
    return a + b;
}

} // namespace

ExactFraction::ExactFraction(std::uint64_t numerator, std::uint64_t denominator) {
    if (denominator == 0) {
        throw std::invalid_argument("fraction with denominator 0");
    }
    // gcd(0, d) is d, so every zero becomes 0/1 and compares equal to every other zero.
    const std::uint64_t common = std::gcd(numerator, denominator);
    numerator_ = numerator / common;
    denominator_ = denominator / common;
}

double ExactFraction::ToDouble() const {
    return static_cast<double>(numerator_) / static_cast<double>(denominator_);
}

std::string ExactFraction::ToString() const {
    return std::to_string(numerator_) + "/" + std::to_string(denominator_);
}

ExactFraction& ExactFraction::operator+=(const ExactFraction& other) {
    // a/b + c/d with g = gcd(b, d): t = a * (d/g) + c * (b/g) shares no factor with b/g or
    // d/g, so only gcd(t, g) is left to cancel.
    const std::uint64_t common = std::gcd(denominator_, other.denominator_);
    // For 1/6 + 1/10 the common factor is 2, the scales are 5 and 3, and the sum is 8; cancelling
    // gcd(8, 2) = 2 leaves 4 over 3 * 5, so 4/15.
    const std::uint64_t ownScale = other.denominator_ / common;
    const std::uint64_t otherScale = denominator_ / common;
    const std::uint64_t sum = CheckedAdd(CheckedMultiply(numerator_, ownScale),
                                         CheckedMultiply(other.numerator_, otherScale));
    const std::uint64_t cancel = std::gcd(sum, common);
    numerator_ = sum / cancel;
    denominator_ = CheckedMultiply(otherScale, other.denominator_ / cancel);
    if (numerator_ == 0) {
        denominator_ = 1;
    }
    return *this;
}

ExactFraction& ExactFraction::operator*=(const ExactFraction& other) {
    // Cancelled crosswise, the product of two fractions in lowest terms is in lowest terms.
    const std::uint64_t g1 = std::gcd(numerator_, other.denominator_);
    const std::uint64_t g2 = std::gcd(other.numerator_, denominator_);
    numerator_ = CheckedMultiply(numerator_ / g1, other.numerator_ / g2);
    denominator_ = CheckedMultiply(denominator_ / g2, other.denominator_ / g1);
    if (numerator_ == 0) {
        denominator_ = 1;
    }
    return *this;
}

std::strong_ordering operator<=>(const ExactFraction& a, const ExactFraction& b) {
    // a/b <=> c/d as a*d <=> c*b, exactly, in 128 bits made of two 64-bit halves.
    const auto wide = [](std::uint64_t x, std::uint64_t y) {
        const std::uint64_t xLow = x & 0xFFFFFFFFu;
        const std::uint64_t xHigh = x >> 32u;
        const std::uint64_t yLow = y & 0xFFFFFFFFu;
        const std::uint64_t yHigh = y >> 32u;
        const std::uint64_t lowLow = xLow * yLow;
        const std::uint64_t highLow = xHigh * yLow;
        const std::uint64_t lowHigh = xLow * yHigh;
        const std::uint64_t middle =
            (lowLow >> 32u) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
        const std::uint64_t high =
            xHigh * yHigh + (highLow >> 32u) + (lowHigh >> 32u) + (middle >> 32u);
        const std::uint64_t low = (middle << 32u) | (lowLow & 0xFFFFFFFFu);
        return std::pair{high, low};
    };
    // compared half by half: the web build's standard library orders no std::pair with <=>
    const auto [leftHigh, leftLow] = wide(a.numerator_, b.denominator_);
    const auto [rightHigh, rightLow] = wide(b.numerator_, a.denominator_);
    return leftHigh != rightHigh ? leftHigh <=> rightHigh : leftLow <=> rightLow;
}

} // namespace pokorina
