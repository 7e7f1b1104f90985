// Whether an extended value reaches a power of ten, decided without rounding: the cases where
// the rounded power of ten is too close to the value to tell.
#pragma once

#include <cstdint>

#include "calc/extended.h"

// A positive extended value as significand * 2^exponent, exactly.
struct ExtendedParts {
    std::uint64_t significand;
    int exponent;
};

// For a positive normal value.
ExtendedParts SplitExtended(Extended magnitude);

// significand * 2^exponent >= 10^n for a normal extended value and |n| <= 4951, from the top 192
// bits of 5^|n|, which never exceed it.
//
// Why that always decides: the answer is "value >= B" for a bound B next to 10^n (within a
// relative 2^-181). For n >= 0, B <= 10^n, so only values in [B, 10^n) could be answered wrong,
// and none is when the largest extended value below 10^n is answered "no". For n < 0 the bits
// bound 5^-n from below, so B >= 10^n, only values in [10^n, B) could be wrong, and none is when
// the smallest extended value at or above 10^n is answered "yes". The decimal-exponent test
// asks both neighbours of every power of the normal range, 10^-4931 .. 10^4932, and finds every
// answer right; no other power is ever asked.
bool AtLeastPowerOfTenFrom192Bits(ExtendedParts parts, int n);
