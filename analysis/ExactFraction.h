// An exact non-negative rational number, for probabilities that must not be rounded.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

namespace pokorina {

// A fraction kept in lowest terms. Arithmetic throws std::overflow_error when the result in
// lowest terms does not fit in 64 bits, rather than losing exactness.
class ExactFraction {
  public:
    constexpr ExactFraction() = default;
    // numerator / denominator in lowest terms; throws std::invalid_argument for a denominator of 0
    ExactFraction(std::uint64_t numerator, std::uint64_t denominator);

    std::uint64_t Numerator() const { return numerator_; }
    std::uint64_t Denominator() const { return denominator_; }
    // the nearest double, for showing a figure
    double ToDouble() const;
    // "n/d"
    std::string ToString() const;

    ExactFraction& operator+=(const ExactFraction& other);
    ExactFraction& operator*=(const ExactFraction& other);
    friend ExactFraction operator+(ExactFraction a, const ExactFraction& b) { return a += b; }
    friend ExactFraction operator*(ExactFraction a, const ExactFraction& b) { return a *= b; }

    // both in lowest terms, so equal values have equal parts
    friend bool operator==(const ExactFraction&, const ExactFraction&) = default;
    friend std::strong_ordering operator<=>(const ExactFraction& a, const ExactFraction& b);

  private:
    std::uint64_t numerator_ = 0;
    std::uint64_t denominator_ = 1;
};

} // namespace pokorina
