/*
 * Produces extended operands for the differential tests from a single seeded 64-bit Mersenne
 * Twister, so the order of calls fixes the sequence. Next picks one of sixteen cases: signed zero,
 * infinity, NaN, denormals, both ends of the exponent range, neighbours of powers of two and ten,
 * and, in half the draws, exponents within 80 of the bias. NextPartner, NextForNarrowing and
 * NextForInteger hand some draws to Next so special values still appear, and shape the rest for
 * the operation under test. Normal clamps every exponent it is given to the finite normal fields.
 */
#include "tests/calc/extended_operands.h"

#include <algorithm>

namespace {

// The explicit integer bit of the significand, set in normal numbers and in infinity, clear in
// zero and denormals.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
// The field holds kBias plus the binary exponent, so 1.0 has field 0x3FFF.
constexpr int kBias = 16383;

// Sign in bit 15, exponent in the low 15 bits; callers keep exponentField within 0 to 0x7FFF,
// since it is not masked here.
std::uint16_t Field(bool negative, int exponentField) {
    return static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponentField);
}

}  // namespace

std::uint64_t OperandSource::Significand() {
    // One time in four no trailing zeros, otherwise 0 to 63 chosen evenly; at 63 only the integer
    // bit survives, giving an exact power of two.
    const int trailingZeros = Uniform(0, 3) == 0 ? 0 : Uniform(0, 63);
    return (Bits() | kTop) >> trailingZeros << trailingZeros;
}

Extended OperandSource::Normal(int exponentField) {
    // Clamping to 1..0x7FFE means Normal never returns a denormal, infinity or NaN field, even for
    // the ±140 distances NextPartner can ask for; the sign is drawn here, not taken from the
    // caller.
    return {Significand(), Field(Bits() & 1, std::clamp(exponentField, 1, 0x7FFE))};
}

Extended OperandSource::Next() {
    const bool negative = Bits() & 1;
    switch (Uniform(0, 15)) {
        case 0:
            return {0, Field(negative, 0)};
        case 1:
            return {kTop, Field(negative, 0x7FFF)};
        case 2: {
            // Quiet or signalling, any payload but never the infinity pattern.
            std::uint64_t payload = Bits() >> 1;
            // A zero 63-bit payload would make the infinity pattern, so it becomes 1, a signalling
            // NaN.
            if ((payload & (kTop >> 1)) == 0 && (payload & ((kTop >> 1) - 1)) == 0) payload = 1;
            return {kTop | payload, Field(negative, 0x7FFF)};
        }
        case 3:
            // Shifting right by at least one clears the integer bit, and since Significand's top
            // bit is set, at most 63 leaves at least 1, so this is never zero.
            return {Significand() >> Uniform(1, 63), Field(negative, 0)};
        case 4:
            // Fields from 0x7FFE down to 0x7FB8, next to overflow.
            return Normal(0x7FFE - Uniform(0, 70));
        case 5:
            return Normal(1 + Uniform(0, 70));
        case 6: {
            // Next to a power of two, on either side.
            const std::uint64_t offset = static_cast<std::uint64_t>(Uniform(0, 3));
            // kTop + 0..3 lies just above a power of two; all ones minus 0..3 lies just below the
            // next one.
            const std::uint64_t significand =
                Bits() & 1 ? kTop + offset : ~std::uint64_t{0} - offset;
            return {significand, Field(negative, Uniform(1, 0x7FFE))};
        }
        case 7: {
            // Next to 10^n, 0 <= n <= 27 (exact there: 5^n fits 63 bits).
            const int n = Uniform(0, 27);
            std::uint64_t five = 1;
            for (int i = 0; i < n; ++i) five *= 5;
            int lead = 0;
            while (((five << lead) & kTop) == 0) ++lead;
            const std::uint64_t significand =
                (five << lead) + static_cast<std::uint64_t>(Uniform(-2, 2));
            const int exponentField = kBias + n + 63 - lead;
            return {significand | kTop, Field(negative, exponentField)};
        }
        default:
            return Normal(kBias + Uniform(-80, 80));
    }
}

Extended OperandSource::NextPartner(Extended first) {
    // Zero and denormal first operands count as field 1 when measuring distance.
    const int firstField = std::max(first.signExponent & 0x7FFF, 1);
    const bool negative = Bits() & 1;
    // Of eight draws, two take a fresh Next, one an almost equal value, and five a value at a
    // nearby exponent.
    switch (Uniform(0, 7)) {
        case 0:
        case 1:
            return Next();
        case 2: {
            // Equal but for the last bits: sums cancel to a few bits or to zero.
            const int field = first.signExponent & 0x7FFF;
            // Infinity and NaN have no neighbouring bits worth varying, so a general operand is
            // taken instead.
            if (field == 0x7FFF) return Next();
            std::uint64_t significand =
                first.significand + static_cast<std::uint64_t>(Uniform(-3, 3));
            // The ±3 may borrow out of or carry into the integer bit; this restores it to match
            // the field: clear for field 0, set otherwise.
            significand = field == 0 ? significand & ~kTop : significand | kTop;
            return {significand, Field(negative, field)};
        }
        default: {
            // One draw in four is within ±140 exponents, the rest within ±66, just past the 64
            // significand bits, where an aligned operand is mostly shifted out.
            const int distance = Uniform(0, 3) == 0 ? Uniform(-140, 140) : Uniform(-66, 66);
            // Below field 1 the partner becomes a denormal of random sign.
            if (firstField + distance < 1) return {Significand() >> 1, Field(negative, 0)};
            return Normal(firstField + distance);
        }
    }
}

Extended OperandSource::NextForNarrowing(int precision, int minExponent, int maxExponent) {
    // One draw in eight is a general operand, so zeros, infinities and NaNs also reach the
    // conversions.
    if (Uniform(0, 7) == 0) return Next();
    const bool negative = Bits() & 1;
    // The bits below the narrow format's last one: exactly a half, next to a half, or random.
    const int dropped = 64 - precision;
    std::uint64_t significand = Bits() | kTop;
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    const std::uint64_t low = significand & ((half << 1) - 1);
    switch (Uniform(0, 3)) {
        case 0:
            // Replaces the dropped bits with exactly one half: a tie, e.g. 0x400 in the low 11
            // bits for double.
            significand += half - low;
            break;
        case 1:
            // One unit below, at or above the tie.
            significand += half - low + static_cast<std::uint64_t>(Uniform(-1, 1));
            break;
        case 2:
            significand |= (half << 1) - 1;  // rounds up into the next binade when all ones
            break;
        default:
            break;
    }
    int exponent = 0;
    switch (Uniform(0, 3)) {
        case 0:
            // Within two of the largest exponent, straddling overflow.
            exponent = maxExponent - Uniform(-2, 2);
            break;
        case 1:
            // From two above the smallest normal exponent down to precision + 3 below it, covering
            // the narrow format's denormals and values that round to zero.
            exponent = minExponent - Uniform(-2, precision + 3);
            break;
        default:
            exponent = Uniform(minExponent, maxExponent);
            break;
    }
    return {significand | kTop, Field(negative, kBias + exponent)};
}

Extended OperandSource::NextForInteger() {
    if (Uniform(0, 7) == 0) return Next();
    const bool negative = Bits() & 1;
    // The smallest value reached, with exponent -3, is 0.125; exponent -1 with an integer-bit-only
    // significand gives exactly 0.5, and exponents 63 to 65 pass the signed 64-bit range.
    const int binaryExponent = Uniform(-3, 65);
    return {Significand(), Field(negative, kBias + binaryExponent)};
}

std::uint64_t OperandSource::NextInterchangeBits(int fractionBits, int exponentBits) {
    // The all-ones exponent field, e.g. 0x7FF for double.
    const std::uint64_t fieldMask = (std::uint64_t{1} << exponentBits) - 1;
    const int width = fractionBits + exponentBits + 1;
    // A double fills all 64 bits, where a shift by the width would be undefined.
    const std::uint64_t widthMask =
        width == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << width) - 1;
    std::uint64_t bits = Bits() & widthMask;
    // One in four sets the exponent field to all ones (infinity or NaN), one in four clears it
    // (zero or denormal), the rest stay random.
    switch (Uniform(0, 3)) {
        case 0:
            bits |= fieldMask << fractionBits;
            break;
        case 1:
            bits &= ~(fieldMask << fractionBits);
            break;
        default:
            break;
    }
    return bits;
}
