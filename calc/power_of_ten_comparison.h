// Whether an extended value reaches a power of ten, decided without rounding: the cases where
// the rounded power of ten is too close to the value to tell.
#pragma once

#include <cstdint>
#include <optional>

// A positive extended value as significand * 2^exponent, exactly.
struct ExtendedParts {
    std::uint64_t significand;
    int exponent;
};

ExtendedParts SplitExtended(long double magnitude);

// significand * 2^exponent >= 10^n, from the top 192 bits of 5^|n|: nothing is rounded the
// wrong way, but a value closer to 10^n than those bits can tell is left undecided. Fast, and
// decisive next to every power of ten of the extended range.
std::optional<bool> AtLeastPowerOfTenFrom192Bits(ExtendedParts parts, int n);

// The same with 5^|n| in full: always decided, but with thousands of bits for the far powers.
bool AtLeastPowerOfTenExactly(ExtendedParts parts, int n);
