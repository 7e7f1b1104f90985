// Operands for checking the extended type against the x87 unit: random, but biased to where
// rounding goes wrong first (ties, bits shifted out past the sticky bit, cancellation), to the
// ends of the exponent range, to denormals, infinities and NaNs, and to values next to powers
// of two and ten. The same seed gives the same operands on every target.
#pragma once

#include <cstdint>
#include <random>

#include "calc/extended.h"

class OperandSource {
public:
    explicit OperandSource(std::uint64_t seed) : random_(seed) {}

    Extended Next();
    // A second operand for `first`: often within a few exponents of it, or equal to it but for
    // the last bits, so that sums cancel and shifted-out bits decide the rounding.
    Extended NextPartner(Extended first);
    // Values near the ties and range ends of a narrower binary format.
    Extended NextForNarrowing(int precision, int minExponent, int maxExponent);
    // Integer-sized values, halves among them, and the ends of the signed 64-bit range.
    Extended NextForInteger();
    // Any bit pattern of the narrow format, with NaN, infinity, zero and denormal fields often.
    std::uint64_t NextInterchangeBits(int fractionBits, int exponentBits);

private:
    std::uint64_t Bits() { return random_(); }
    int Uniform(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    // A significand with its top bit set and a random count of trailing zeros.
    std::uint64_t Significand();
    Extended Normal(int exponentField);

    std::mt19937_64 random_;
};
