#include <utility>

#include "calc/extended.h"
#include "calc/extended_rounding.h"

namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
// The x87 "real indefinite": what an invalid operation without a NaN operand gives.
constexpr Extended kDefaultNan{kIntegerBit | kQuietBit, 0xFFFF};

constexpr Extended Zero(bool negative) { return {0, static_cast<std::uint16_t>(negative << 15)}; }
constexpr Extended Infinity(bool negative) {
    return {kIntegerBit, static_cast<std::uint16_t>(negative << 15 | 0x7FFF)};
}

bool IsSignalling(Extended x) { return IsNan(x) && (x.significand & kQuietBit) == 0; }
Extended Quieted(Extended x) { return {x.significand | kQuietBit, x.signExponent}; }

// At least one operand is a NaN. As the x87 unit: a quiet NaN wins over a signalling one, and of
// two NaNs of the same kind the one with the larger significand.
Extended PropagatedNan(Extended a, Extended b, unsigned& flags) {
    if (IsSignalling(a) || IsSignalling(b)) flags |= kFpInvalid;
    if (!IsNan(b)) return Quieted(a);
    if (!IsNan(a)) return Quieted(b);
    if (IsSignalling(a) != IsSignalling(b)) return IsSignalling(a) ? b : a;
    return Quieted((a.significand | kQuietBit) >= (b.significand | kQuietBit) ? a : b);
}

// a + b with b's sign as given; neither is a NaN.
Extended Sum(Extended a, Extended b, bool bNegative, unsigned& flags) {
    const bool aNegative = IsNegative(a);
    if (IsInfinite(a) || IsInfinite(b)) {
        if (IsInfinite(a) && IsInfinite(b) && aNegative != bNegative) {
            flags |= kFpInvalid;
            return kDefaultNan;
        }
        return IsInfinite(a) ? a : Infinity(bNegative);
    }
    if (IsZero(b)) return IsZero(a) ? Zero(aNegative && bNegative) : a;
    if (IsZero(a))
        return {b.significand,
                static_cast<std::uint16_t>(bNegative << 15 | (b.signExponent & 0x7FFF))};

    Unpacked big = Unpack(a);
    Unpacked small = Unpack(b);
    small.negative = bNegative;
    if (big.exponent < small.exponent ||
        (big.exponent == small.exponent && big.significand < small.significand)) {
        std::swap(big, small);
    }
    // One bit of headroom for the carry; 63 bits below the significand keep the round bit and
    // the sticky bit apart from the bits shifted out.
    const Uint128 bigWide = Uint128{big.significand} << 63;
    const Uint128 smallWide =
        ShiftRightSticky(Uint128{small.significand} << 63, big.exponent - small.exponent);
    const Uint128 sum = big.negative == small.negative ? bigWide + smallWide : bigWide - smallWide;
    if (sum == 0) return Zero(false);  // x - x is +0 when rounding to nearest
    return PackExtended(RoundTo(kExtendedFormat, big.negative, sum, big.exponent - 63, flags));
}

}  // namespace

Extended Add(Extended a, Extended b, unsigned& flags) {
    if (IsNan(a) || IsNan(b)) return PropagatedNan(a, b, flags);
    return Sum(a, b, IsNegative(b), flags);
}

Extended Subtract(Extended a, Extended b, unsigned& flags) {
    if (IsNan(a) || IsNan(b)) return PropagatedNan(a, b, flags);
    return Sum(a, b, !IsNegative(b), flags);
}

Extended Multiply(Extended a, Extended b, unsigned& flags) {
    if (IsNan(a) || IsNan(b)) return PropagatedNan(a, b, flags);
    const bool negative = IsNegative(a) != IsNegative(b);
    if (IsInfinite(a) || IsInfinite(b)) {
        if (IsZero(a) || IsZero(b)) {
            flags |= kFpInvalid;
            return kDefaultNan;
        }
        return Infinity(negative);
    }
    if (IsZero(a) || IsZero(b)) return Zero(negative);
    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    const Uint128 product = Uint128{x.significand} * y.significand;
    return PackExtended(
        RoundTo(kExtendedFormat, negative, product, x.exponent + y.exponent, flags));
}

Extended Divide(Extended a, Extended b, unsigned& flags) {
    if (IsNan(a) || IsNan(b)) return PropagatedNan(a, b, flags);
    const bool negative = IsNegative(a) != IsNegative(b);
    if (IsInfinite(a)) {
        if (IsInfinite(b)) {
            flags |= kFpInvalid;
            return kDefaultNan;
        }
        return Infinity(negative);
    }
    if (IsInfinite(b)) return Zero(negative);
    if (IsZero(b)) {
        if (IsZero(a)) {
            flags |= kFpInvalid;
            return kDefaultNan;
        }
        flags |= kFpDivideByZero;
        return Infinity(negative);
    }
    if (IsZero(a)) return Zero(negative);

    const Unpacked x = Unpack(a);
    const Unpacked y = Unpack(b);
    const Uint128 numerator = Uint128{x.significand} << 64;
    Uint128 quotient = numerator / y.significand;
    Uint128 remainder = numerator % y.significand;
    int exponent = x.exponent - y.exponent - 64;
    // 64 quotient bits and a round bit before the sticky bit: one more step when x < y.
    if ((quotient >> 64) == 0) {
        remainder <<= 1;
        const bool bit = remainder >= y.significand;
        if (bit) remainder -= y.significand;
        quotient = quotient << 1 | (bit ? 1 : 0);
        --exponent;
    }
    quotient = quotient << 1 | (remainder != 0 ? 1 : 0);
    --exponent;
    return PackExtended(RoundTo(kExtendedFormat, negative, quotient, exponent, flags));
}

std::partial_ordering operator<=>(Extended a, Extended b) {
    if (IsNan(a) || IsNan(b)) return std::partial_ordering::unordered;
    if (IsZero(a) && IsZero(b)) return std::partial_ordering::equivalent;
    if (IsNegative(a) != IsNegative(b)) {
        return IsNegative(a) ? std::partial_ordering::less : std::partial_ordering::greater;
    }
    // Same sign: the exponent field and then the significand order the magnitudes.
    const auto key = [](Extended x) { return std::pair{x.signExponent & 0x7FFF, x.significand}; };
    return IsNegative(a) ? key(b) <=> key(a) : key(a) <=> key(b);
}

bool operator==(Extended a, Extended b) { return std::is_eq(a <=> b); }
