#include "calc/extended_rounding.h"

#include <bit>

namespace {

constexpr int kBias = 16383;

int LeadingZeros(Uint128 x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    return high != 0 ? std::countl_zero(high)
                     : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

// Whether the top `precision` bits of a normalized significand round up to the next power of
// two: they are all ones and the rest is above half, or at half (an odd last bit).
bool RoundsUpToNextBinade(Uint128 significand, int precision) {
    const int shift = 128 - precision;
    const Uint128 kept = significand >> shift;
    if (kept != (Uint128{1} << precision) - 1) return false;
    return (significand & (Uint128{1} << (shift - 1))) != 0;
}

}  // namespace

Unpacked Unpack(Extended x) {
    const int field = x.signExponent & 0x7FFF;
    // A denormal has the exponent of the smallest normal, without the integer bit.
    const int exponent = (field == 0 ? 1 : field) - kBias - 63;
    const int lead = std::countl_zero(x.significand);
    return {IsNegative(x), exponent - lead, x.significand << lead};
}

Uint128 ShiftRightSticky(Uint128 x, int count) {
    if (count == 0) return x;
    if (count >= 128) return x != 0 ? 1 : 0;
    const bool lost = (x & ((Uint128{1} << count) - 1)) != 0;
    return (x >> count) | (lost ? 1 : 0);
}

Rounded RoundTo(const BinaryFormat& format, bool negative, Uint128 significand, int exponent,
                unsigned& flags) {
    if (significand == 0) return {negative, false, 0, 0};  // an exact zero has nothing to round
    const int zeros = LeadingZeros(significand);
    significand <<= zeros;
    exponent -= zeros;
    const int lead = exponent + 127;  // the binary exponent of the leading bit
    const int p = format.precision;
    const bool denormal = lead < format.minExponent;
    // Tiny after rounding to `p` bits with an unbounded exponent, as the x87 unit tells it.
    const bool tiny = lead < format.minExponent - 1 ||
                      (lead == format.minExponent - 1 && !RoundsUpToNextBinade(significand, p));
    // 64 <= shift: the round bit is bit 63 or above, clear of any bit OR-ed into bit 0.
    const long long shift = 128 - p + (denormal ? format.minExponent - lead : 0);

    Uint128 kept = 0;
    bool up = false;
    bool inexact = true;
    if (shift == 128) {
        up = (significand >> 127) != 0 && (significand << 1) != 0;
    } else if (shift < 128) {
        kept = significand >> shift;
        const Uint128 rest = significand & ((Uint128{1} << shift) - 1);
        const Uint128 half = Uint128{1} << (shift - 1);
        up = rest > half || (rest == half && (kept & 1) != 0);
        inexact = rest != 0;
    }
    int keptExponent = (denormal ? format.minExponent : lead) - (p - 1);
    if (up && ++kept == Uint128{1} << p) {
        kept >>= 1;
        ++keptExponent;
    }
    if (inexact) flags |= kFpInexact;
    if (tiny && inexact) flags |= kFpUnderflow;
    if (kept >> (p - 1) != 0 && keptExponent + p - 1 > format.maxExponent) {
        flags |= kFpOverflow | kFpInexact;
        return {negative, true, 0, 0};
    }
    return {negative, false, static_cast<std::uint64_t>(kept), keptExponent};
}

Extended PackExtended(const Rounded& rounded) {
    const std::uint16_t sign = rounded.negative ? 0x8000 : 0;
    if (rounded.infinite)
        return {std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | 0x7FFF)};
    const bool normal = (rounded.kept >> 63) != 0;
    const int field = normal ? rounded.exponent + 63 + kBias : 0;
    return {rounded.kept, static_cast<std::uint16_t>(sign | field)};
}
