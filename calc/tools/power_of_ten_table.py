#!/usr/bin/env python3
"""Prints the power-of-ten tables of calc/power_of_ten.cpp.

Each entry is the 80-bit extended value nearest to its power of ten (ties to even), worked out
with exact integers and written as its two fields: the full 64-bit significand and the biased
exponent, so nothing is left to round.
"""


def nearest_extended(n):
    value = 10**n
    shift = value.bit_length() - 64  # significand in [2^63, 2^64)
    if shift <= 0:
        return value << -shift, shift
    significand, remainder = divmod(value, 1 << shift)
    half = 1 << (shift - 1)
    if remainder > half or (remainder == half and significand & 1):
        significand += 1
        if significand == 1 << 64:
            significand, shift = significand >> 1, shift + 1
    return significand, shift


def fields(n):
    significand, shift = nearest_extended(n)
    biased = shift + 63 + 16383  # the value is significand * 2^shift
    return f"{{0x{significand:016X}, 0x{biased:04X}}}"


def table(name, exponents, comment):
    print(f"// {comment}")
    print(f"constexpr std::array<Extended, {len(exponents)}> {name} = {{{{")
    for n in exponents:
        print(f"    {fields(n)},  // 1e{n}")
    print("}};")


table("kUnits", range(32), "10^0 .. 10^31; exact up to 10^27")
table("kThirtySeconds", range(0, 512, 32), "10^(32k), k = 0 .. 15")
table("kFiveHundredTwelfths", range(0, 5120, 512), "10^(512m), m = 0 .. 9")
