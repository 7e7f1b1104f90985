#include "calc/extended_digit_step.h"

#include <bit>
#include <cstdint>

#include "calc/extended_rounding.h"

namespace {

constexpr int kBias = 16383;
constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr Extended kTen{0xA000000000000000, 0x4002};

// value * 2^exponent for a value of 64 .. 69 bits, rounded to the 64-bit significand.
Extended RoundedNormal(Uint128 value, int exponent) {
    const auto high = static_cast<std::uint64_t>(value >> 64);
    const int shift = high == 0 ? 0 : 64 - std::countl_zero(high);
    auto kept = static_cast<std::uint64_t>(value >> shift);
    if (shift != 0) {
        const Uint128 rest = value & ((Uint128{1} << shift) - 1);
        const Uint128 half = Uint128{1} << (shift - 1);
        if ((rest > half || (rest == half && (kept & 1) != 0)) && ++kept == 0) {
            kept = kIntegerBit;
            ++exponent;
        }
    }
    return {kept, static_cast<std::uint16_t>(exponent + shift + 63 + kBias)};
}

}  // namespace

Extended TimesTenPlusDigit(Extended accumulator, unsigned digit) {
    const int field = accumulator.signExponent;
    if (field == 0) return ExtendedFromUint64(digit);  // zero (a reading has no denormal here)
    if (field > 0x7FFF - 8) {
        // Near the top of the range, where the product may overflow.
        unsigned ignored = 0;
        return Add(Multiply(accumulator, kTen, ignored), ExtendedFromUint64(digit), ignored);
    }
    // accumulator * 10 has 67 or 68 bits.
    const Extended product =
        RoundedNormal(Uint128{accumulator.significand} * 10, field - kBias - 63);
    if (digit == 0) return product;
    const int exponent = product.signExponent - kBias - 63;
    // A digit below half a unit of the last place leaves the product as it is.
    if (exponent >= 5) return product;
    // The accumulator is a whole number of at least 1, so exponent >= -60.
    const Uint128 sum = exponent >= 0
                            ? (Uint128{product.significand} << exponent) + digit
                            : Uint128{product.significand} + (Uint128{digit} << -exponent);
    return RoundedNormal(sum, exponent >= 0 ? 0 : exponent);
}
