// Exact arithmetic for the references of the tests: what a decimal text or an extended operation
// must round to, worked out with integers alone, so that no target's long double, floating-point
// unit or C library takes part.
//   (ExactValue(3).Widen(128) /= 10).Rounded(Rounding::kNearestEven) -> the extended nearest 0.3
#pragma once

#include <cstdint>
#include <vector>

#include "calc/extended.h"

enum class Rounding { kNearestEven, kUpward };

// A non-negative number as integer * 2^exponent, or, once a division has left a remainder, the
// floor of the quotient marked as lying below the value (by less than one unit of it).
class ExactValue {
public:
    explicit ExactValue(std::uint64_t integer, int exponent = 0);
    // A finite non-negative extended value.
    explicit ExactValue(Extended value);

    // Exact; they throw std::logic_error once a division has cut something off.
    ExactValue& operator*=(std::uint64_t factor);
    ExactValue& operator*=(Extended factor);
    // The same value with `bits` more integer bits below the point, so that the quotients of
    // divisions to come keep enough of them to be rounded.
    ExactValue& Widen(int bits);

    // Keep the floor of the integer quotient; the divisor is not zero.
    ExactValue& operator/=(std::uint64_t divisor);
    ExactValue& operator/=(Extended divisor);

    // Rounded once to an extended value, as a denormal below the normal range. Throws
    // std::logic_error where the bits kept cannot decide it or the value is beyond the range.
    Extended Rounded(Rounding rounding) const;

private:
    void RequireExact() const;
    int BitLength() const;
    bool Bit(int index) const;
    bool AnyBitBelow(int index) const;
    std::uint64_t BitsFrom(int first) const;

    std::vector<std::uint64_t> limbs_;  // least significant first
    int exponent_;
    bool belowTheValue_ = false;
};
