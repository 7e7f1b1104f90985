/*
 * Converts between the software extended format and float, double and 64-bit integers. Interchange
 * describes a binary format by its field widths, so FromInterchange and ToInterchange each serve
 * both float and double, and the public functions only bit_cast the narrow value to or from its
 * raw bits. Widening is exact: it re-aligns the fraction and rebiases the exponent. Narrowing
 * rounds through RoundTo with the format's BinaryFormat, while ToInt64 does its own rounding to
 * nearest, ties to even.
 */
#include <bit>
#include <limits>

#include "calc/extended.h"
#include "calc/extended_rounding.h"

namespace {

constexpr int kBias = 16383;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// An IEEE binary interchange format by its field widths.
struct Interchange {
    int fractionBits;
    int exponentBits;
    BinaryFormat format;
    int Bias() const { return (1 << (exponentBits - 1)) - 1; }
    std::uint64_t FractionMask() const { return (std::uint64_t{1} << fractionBits) - 1; }
    int MaxField() const { return (1 << exponentBits) - 1; }
};
constexpr Interchange kDouble{52, 11, kDoubleFormat};
constexpr Interchange kSingle{23, 8, kSingleFormat};

Extended FromInterchange(const Interchange& f, std::uint64_t bits, unsigned& flags) {
    const bool negative = (bits >> (f.fractionBits + f.exponentBits)) != 0;
    const auto sign = static_cast<std::uint16_t>(negative ? 0x8000 : 0);
    const int field = static_cast<int>(bits >> f.fractionBits) & f.MaxField();
    const std::uint64_t fraction = bits & f.FractionMask();
    // Moves the fraction's top bit to bit 62, just under the explicit integer bit; for double the
    // shift is 11.
    const std::uint64_t aligned = fraction << (63 - f.fractionBits);
    if (field == f.MaxField()) {
        // A NaN whose quiet bit is clear is signalling: it raises kFpInvalid and is loaded with
        // the quiet bit set, while an infinity keeps a zero fraction.
        if (fraction != 0 && (aligned & kQuietBit) == 0) flags |= kFpInvalid;
        const std::uint64_t nanBit = fraction != 0 ? kQuietBit : 0;
        return {kIntegerBit | aligned | nanBit, static_cast<std::uint16_t>(sign | 0x7FFF)};
    }
    if (field == 0) {
        if (fraction == 0) return {0, sign};
        // A denormal of the narrow format is a normal extended value.
        const int lead = std::countl_zero(aligned);
        // For the smallest double denormal, fraction 1: aligned is 2^11, lead is 52, and the field
        // is 1 - 1023 + 16383 - 52 = 15309, which with significand 2^63 is 2^-1074.
        const int exponentField = 1 - f.Bias() + kBias - lead;
        return {aligned << lead, static_cast<std::uint16_t>(sign | exponentField)};
    }
    return {kIntegerBit | aligned, static_cast<std::uint16_t>(sign | (field - f.Bias() + kBias))};
}

std::uint64_t ToInterchange(const Interchange& f, Extended value, unsigned& flags) {
    const std::uint64_t sign =
        IsNegative(value) ? std::uint64_t{1} << (f.fractionBits + f.exponentBits) : 0;
    const std::uint64_t infinityField = static_cast<std::uint64_t>(f.MaxField()) << f.fractionBits;
    if (IsNan(value)) {
        if ((value.significand & kQuietBit) == 0) flags |= kFpInvalid;
        // Setting the quiet bit before the shift keeps the narrow fraction nonzero, so the result
        // stays a NaN, comes out quiet and keeps the top payload bits.
        const std::uint64_t fraction = (value.significand | kQuietBit) >> (63 - f.fractionBits);
        return sign | infinityField | (fraction & f.FractionMask());
    }
    if (IsInfinite(value)) return sign | infinityField;
    if (IsZero(value)) return sign;
    const Unpacked x = Unpack(value);
    const Rounded r = RoundTo(f.format, x.negative, Uint128{x.significand}, x.exponent, flags);
    if (r.infinite) return sign | infinityField;
    // The bit above the fraction marks a normal result; without it the rounded value is a denormal
    // and takes field 0, and the final mask drops that bit.
    const bool normal = (r.kept >> f.fractionBits) != 0;
    const std::uint64_t field =
        normal ? static_cast<std::uint64_t>(r.exponent + f.fractionBits + f.Bias()) : 0;
    return sign | field << f.fractionBits | (r.kept & f.FractionMask());
}

}  // namespace

Extended ExtendedFromFloat(float value, unsigned& flags) {
    return FromInterchange(kSingle, std::bit_cast<std::uint32_t>(value), flags);
}

Extended ExtendedFromDouble(double value, unsigned& flags) {
    return FromInterchange(kDouble, std::bit_cast<std::uint64_t>(value), flags);
}

Extended ExtendedFromUint64(std::uint64_t value) {
    if (value == 0) return {0, 0};
    const int lead = std::countl_zero(value);
    return {value << lead, static_cast<std::uint16_t>(kBias + 63 - lead)};
}

Extended ExtendedFromInt64(std::int64_t value) {
    // The magnitude of INT64_MIN, 2^63, fits the unsigned type.
    const auto magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const Extended x = ExtendedFromUint64(magnitude);
    return value < 0 ? Negated(x) : x;
}

float ToFloat(Extended value, unsigned& flags) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(ToInterchange(kSingle, value, flags)));
}

double ToDouble(Extended value, unsigned& flags) {
    return std::bit_cast<double>(ToInterchange(kDouble, value, flags));
}

std::int64_t ToInt64(Extended value, unsigned& flags) {
    constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
    if (IsNan(value) || IsInfinite(value)) {
        flags |= kFpInvalid;
        return kIndefinite;
    }
    if (IsZero(value)) return 0;
    const Unpacked x = Unpack(value);
    // A positive exponent puts the value at 2^64 or beyond, outside the range.
    if (x.exponent > 0) {
        flags |= kFpInvalid;
        return kIndefinite;
    }
    // x.significand * 2^x.exponent to an integer, the 64 bits below the point kept for rounding.
    const int shift = -x.exponent;
    const Uint128 scaled = ShiftRightSticky(Uint128{x.significand} << 64, shift);
    Uint128 whole = scaled >> 64;
    const auto fraction = static_cast<std::uint64_t>(scaled);
    const std::uint64_t half = std::uint64_t{1} << 63;
    // Ties to even: 2.5 leaves whole 2 with a fraction of exactly half and stays 2, while 3.5
    // leaves 3, which is odd, and becomes 4.
    if (fraction > half || (fraction == half && (whole & 1) != 0)) ++whole;
    const Uint128 limit = Uint128{1} << 63;
    // 2^63 fits only as INT64_MIN, so it is accepted for negative values alone.
    if (whole > limit || (whole == limit && !x.negative)) {
        flags |= kFpInvalid;
        return kIndefinite;
    }
    if (fraction != 0) flags |= kFpInexact;
    const auto magnitude = static_cast<std::uint64_t>(whole);
    return static_cast<std::int64_t>(x.negative ? 0 - magnitude : magnitude);
}
