// What the operations of the extended type share: taking a value apart into an integer
// significand and a binary exponent, and rounding an exact result to a binary format once.
#pragma once

#include <cstdint>

#include "calc/extended.h"

__extension__ using Uint128 = unsigned __int128;

// A finite non-zero magnitude as significand * 2^exponent, the significand's top bit set.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

// For a finite non-zero value.
Unpacked Unpack(Extended x);

// x >> count, every bit shifted out OR-ed into bit 0: enough for rounding when bit 0 lies below
// the round bit.
Uint128 ShiftRightSticky(Uint128 x, int count);

// A binary format by its significand bits and the binary exponent range of its normal values.
struct BinaryFormat {
    int precision;
    int minExponent;
    int maxExponent;
};
inline constexpr BinaryFormat kExtendedFormat{64, -16382, 16383};
inline constexpr BinaryFormat kDoubleFormat{53, -1022, 1023};
inline constexpr BinaryFormat kSingleFormat{24, -126, 127};

// A rounded magnitude: kept * 2^exponent with kept < 2^precision, below 2^(precision - 1) only
// as a denormal (then exponent is minExponent - precision + 1) or as zero; or an infinity.
struct Rounded {
    bool negative;
    bool infinite;
    std::uint64_t kept;
    int exponent;
};

// significand * 2^exponent, significand non-zero, rounded to nearest, ties to even, in `format`.
// Bits below the last one that matters may be OR-ed into bit 0: they count only as "not exact".
Rounded RoundTo(const BinaryFormat& format, bool negative, Uint128 significand, int exponent,
                unsigned& flags);

Extended PackExtended(const Rounded& rounded);
