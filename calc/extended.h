// The 80-bit extended format in software: the same bits and the same roundings as the x87 unit
// at 64-bit precision, to nearest, ties to even, so that every target gives the same results.
// Each operation reports the exception conditions it met by OR-ing them into `flags`.
#pragma once

#include <compare>
#include <cstdint>

// The five exception conditions, at their bit positions in the x87 status word.
enum FpFlag : unsigned {
    kFpInvalid = 0x01,
    kFpDivideByZero = 0x04,
    kFpOverflow = 0x08,
    kFpUnderflow = 0x10,
    kFpInexact = 0x20,
};

// Sign bit and 15-bit exponent (bias 16383) over a 64-bit significand whose top bit is the
// explicit integer bit: set for normal values, clear for denormals and zero (exponent field 0).
//   1.0 -> {0x8000000000000000, 0x3FFF}    -10.0 -> {0xA000000000000000, 0xC002}
struct Extended {
    std::uint64_t significand;
    std::uint16_t signExponent;
};

// Each rounded once to 64 bits. Infinities, NaNs and zeros follow the x87 rules: inf - inf,
// 0 * inf, 0 / 0 and inf / inf give the negative quiet NaN and kFpInvalid; x / 0 gives an
// infinity and kFpDivideByZero; a signalling NaN operand raises kFpInvalid and comes back quiet.
Extended Add(Extended a, Extended b, unsigned& flags);
Extended Subtract(Extended a, Extended b, unsigned& flags);
Extended Multiply(Extended a, Extended b, unsigned& flags);
Extended Divide(Extended a, Extended b, unsigned& flags);

constexpr Extended Negated(Extended x) {
    return {x.significand, static_cast<std::uint16_t>(x.signExponent ^ 0x8000)};
}
constexpr Extended Magnitude(Extended x) {
    return {x.significand, static_cast<std::uint16_t>(x.signExponent & 0x7FFF)};
}
constexpr bool IsNegative(Extended x) { return (x.signExponent & 0x8000) != 0; }
constexpr bool IsNan(Extended x) {
    return (x.signExponent & 0x7FFF) == 0x7FFF && (x.significand << 1) != 0;
}
constexpr bool IsInfinite(Extended x) {
    return (x.signExponent & 0x7FFF) == 0x7FFF && (x.significand << 1) == 0;
}
constexpr bool IsZero(Extended x) { return (x.signExponent & 0x7FFF) == 0 && x.significand == 0; }

// Ordered by value: -0 == +0, a NaN is unordered with everything. Raises nothing.
std::partial_ordering operator<=>(Extended a, Extended b);
bool operator==(Extended a, Extended b);

// Exact, as the x87 load; a signalling NaN raises kFpInvalid and is loaded quiet.
Extended ExtendedFromFloat(float value, unsigned& flags);
Extended ExtendedFromDouble(double value, unsigned& flags);
Extended ExtendedFromInt64(std::int64_t value);
Extended ExtendedFromUint64(std::uint64_t value);

// Rounded to nearest, ties to even, as the x87 store: kFpOverflow (an infinity), kFpUnderflow
// (a tiny inexact result) and kFpInexact as the store raises them.
//   ToFloat(1 + 2^-24) -> 1.0f, kFpInexact    ToDouble(1e400) -> inf, kFpOverflow | kFpInexact
float ToFloat(Extended value, unsigned& flags);
double ToDouble(Extended value, unsigned& flags);
// Beyond the signed 64-bit range, infinite or NaN: kFpInvalid and INT64_MIN.
//   2.5 -> 2    3.5 -> 4    -0.5 -> 0 (kFpInexact)    2^63 -> INT64_MIN, kFpInvalid
std::int64_t ToInt64(Extended value, unsigned& flags);
