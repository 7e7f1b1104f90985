/*
 * Keeps an ExactValue as a list of 64-bit limbs, least significant first, times 2^exponent_, plus
 * a flag set once a division leaves a remainder. Multiplication carries upward through 128-bit
 * products, division walks downward from the top limb, and Widen adds low zero bits so that later
 * quotients keep enough bits. Rounded takes the 64 bits below the top set bit, rounds them to
 * nearest even or upward, and yields a normal or denormal extended value. Every multiplication and
 * Widen throws once the flag is set, so a value must be widened before it is divided.
 */
#include "tests/calc/exact_value.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace {

// __extension__ keeps pedantic builds from warning about the non-standard 128-bit type.
__extension__ using Uint128 = unsigned __int128;

constexpr int kLimbBits = 64;
constexpr int kBias = 16383;
constexpr int kFractionBits = 63;  // below the explicit integer bit
constexpr int kMaxField = 0x7FFE;
// The last bit of a denormal, and of the smallest normal values: 2^-16445.
constexpr int kLowestBit = 1 - kBias - kFractionBits;

struct Parts {
    std::uint64_t significand;
    int exponent;
};

// A field of 0 counts as 1, because denormals share the exponent of the smallest normals. For
// example, 1.0 has significand 2^63 and field 16383, which gives exponent 16383 - 16383 - 63 =
// -63.
Parts PartsOf(Extended value) {
    const int field = value.signExponent & 0x7FFF;
    if (IsNegative(value) || field == 0x7FFF) {
        throw std::logic_error("not a finite non-negative extended value");
    }
    return {value.significand, std::max(field, 1) - kBias - kFractionBits};
}

}  // namespace

ExactValue::ExactValue(std::uint64_t integer, int exponent)
    : limbs_{integer}, exponent_(exponent) {}

// PartsOf runs once per member, so an invalid value throws before anything is stored.
ExactValue::ExactValue(Extended value)
    : ExactValue(PartsOf(value).significand, PartsOf(value).exponent) {}

void ExactValue::RequireExact() const {
    if (belowTheValue_) throw std::logic_error("a cut-off quotient cannot be scaled up exactly");
}

ExactValue& ExactValue::operator*=(std::uint64_t factor) {
    RequireExact();
    Uint128 carry = 0;
    for (std::uint64_t& limb : limbs_) {
        // This cannot overflow: (2^64-1)^2 + (2^64-1) is below 2^128.
        const Uint128 product = Uint128{limb} * factor + carry;
        limb = static_cast<std::uint64_t>(product);
        carry = product >> kLimbBits;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint64_t>(carry));
    return *this;
}

ExactValue& ExactValue::operator*=(Extended factor) {
    const Parts parts = PartsOf(factor);
    *this *= parts.significand;
    exponent_ += parts.exponent;
    return *this;
}

// Inserting bits/64 zero limbs at the low end shifts by whole limbs, and the multiplication shifts
// by the remaining bits. Lowering exponent_ by bits keeps the value unchanged; for example,
// Widen(130) inserts 2 limbs and multiplies by 4. The check comes first because the insert happens
// before the multiplication's own check.
ExactValue& ExactValue::Widen(int bits) {
    RequireExact();
    limbs_.insert(limbs_.begin(), bits / kLimbBits, 0);
    *this *= std::uint64_t{1} << (bits % kLimbBits);
    exponent_ -= bits;
    return *this;
}

ExactValue& ExactValue::operator/=(std::uint64_t divisor) {
    Uint128 remainder = 0;
    for (auto limb = limbs_.rbegin(); limb != limbs_.rend(); ++limb) {
        // The remainder is below the divisor, so the quotient of this 128-bit dividend always fits
        // in 64 bits.
        const Uint128 dividend = (remainder << kLimbBits) | *limb;
        *limb = static_cast<std::uint64_t>(dividend / divisor);
        remainder = dividend % divisor;
    }
    // This is sticky: once any remainder has been dropped, the value stays marked as lying below
    // the true quotient.
    belowTheValue_ = belowTheValue_ || remainder != 0;
    while (limbs_.size() > 1 && limbs_.back() == 0) limbs_.pop_back();
    return *this;
}

ExactValue& ExactValue::operator/=(Extended divisor) {
    const Parts parts = PartsOf(divisor);
    *this /= parts.significand;
    exponent_ -= parts.exponent;
    return *this;
}

int ExactValue::BitLength() const {
    // The result is the index of the highest non-zero limb times 64 plus its bit width, and 0 for
    // a zero value.
    for (auto limb = limbs_.size(); limb-- > 0;) {
        if (limbs_[limb] != 0) {
            return static_cast<int>(limb) * kLimbBits +
                   static_cast<int>(std::bit_width(limbs_[limb]));
        }
    }
    return 0;
}

bool ExactValue::Bit(int index) const {
    const auto limb = static_cast<std::size_t>(index / kLimbBits);
    // Bits above the stored limbs read as 0.
    return limb < limbs_.size() && ((limbs_[limb] >> (index % kLimbBits)) & 1) != 0;
}

bool ExactValue::AnyBitBelow(int index) const {
    const auto whole = static_cast<std::size_t>(index / kLimbBits);
    for (std::size_t limb = 0; limb < std::min(whole, limbs_.size()); ++limb) {
        if (limbs_[limb] != 0) return true;
    }
    const int part = index % kLimbBits;
    // Shifting left by 64 - part keeps only the low part bits of the partly covered limb; when
    // part is 0, the loop has already covered every limb.
    return part != 0 && whole < limbs_.size() && (limbs_[whole] << (kLimbBits - part)) != 0;
}

std::uint64_t ExactValue::BitsFrom(int first) const {
    std::uint64_t bits = 0;
    for (int i = 0; i < kLimbBits; ++i) bits |= std::uint64_t{Bit(first + i)} << i;
    return bits;
}

// For example, ExactValue(1): length 1, top 0, lastKept -63, dropped -63, kept 1 << 63, field
// 16383, which is exactly 1.0.
Extended ExactValue::Rounded(Rounding rounding) const {
    const int length = BitLength();
    if (length == 0) {
        if (belowTheValue_) throw std::logic_error("no bits left to round");
        return {0, 0};
    }
    // The value lies in [2^top, 2^(top+1)); its last kept bit is worth 2^lastKept.
    const int top = length - 1 + exponent_;
    const int lastKept = std::max(top - kFractionBits, kLowestBit);
    const int dropped = lastKept - exponent_;
    // A cut-off tail must fall below the half bit, so at least one bit has to be dropped.
    if (belowTheValue_ && dropped < 1)
        throw std::logic_error("too few bits to decide the rounding");
    std::uint64_t kept = dropped >= 0 ? BitsFrom(dropped) : limbs_[0] << -dropped;
    const bool half = dropped > 0 && Bit(dropped - 1);
    // A division remainder counts as a non-zero tail beyond the half bit.
    const bool beyondHalf = belowTheValue_ || (dropped > 1 && AnyBitBelow(dropped - 1));
    // Upward rounds up on any non-zero dropped part; nearest even rounds up past half, or at
    // exactly half when kept is odd.
    const bool up = rounding == Rounding::kUpward ? half || beyondHalf
                                                  : half && (beyondHalf || (kept & 1) != 0);
    int field = lastKept + kFractionBits + kBias;
    // When kept wraps from all ones to 0, the value has reached the next binade: it becomes 2^63
    // with the field raised by one.
    if (up && ++kept == 0) {
        kept = std::uint64_t{1} << kFractionBits;
        ++field;
    }
    // At the lowest bit the field starts at 1, so a denormal that rounds up to 2^63 stays field 1,
    // a normal value, while one without the top bit gets field 0.
    if (kept >> kFractionBits == 0) field = 0;
    if (field > kMaxField) throw std::logic_error("beyond the extended range");
    return {kept, static_cast<std::uint16_t>(field)};
}
