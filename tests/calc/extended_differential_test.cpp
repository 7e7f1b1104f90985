// The software extended type against the x87 unit, operation by operation: the same bits and
// the same five flags for millions of operands.
#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>

#include "calc/extended.h"
#include "tests/calc/extended_operands.h"
#include "tests/calc/x87_oracle.h"
#include "tests/support/row_name.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Each test below draws this many operands from its own seeded source, so the count and the seed
// together fix which operands get checked; builds with AddressSanitizer use the smaller count.
constexpr int kOperationsEach = 200'000;
#else
constexpr int kOperationsEach = 1'000'000;
#endif

// Writes the 16-bit sign-and-exponent field as four hex digits, a colon, then the significand as
// sixteen; 1.0 (field 0x3FFF, integer bit only) prints as "3FFF:8000000000000000", 21 characters,
// which fits the 32-byte buffer with its terminator.
std::string Hex(Extended x) {
    char text[32];
    std::snprintf(text, sizeof text, "%04X:%016llX", x.signExponent,
                  static_cast<unsigned long long>(x.significand));
    return text;
}

// Compares raw fields, not values: +0 and -0 count as different, and two NaNs count as equal only
// when payload and sign match, which is what bit-exact agreement with the unit needs.
bool SameBits(Extended a, Extended b) {
    return a.significand == b.significand && a.signExponent == b.signExponent;
}

// Counts the operands where ours and the unit's differ and describes the first few.
class Mismatches {
public:
    // The count rises on every call, but only the first eight descriptions are kept, so the
    // failure message stays short however many operands disagree.
    void Add(const std::string& what) {
        if (count_++ < 8) examples_ += what + "\n";
    }
    int Count() const { return count_; }
    const std::string& Examples() const { return examples_; }

private:
    int count_ = 0;
    std::string examples_;
};

// Pairs the software operation, which reports its flags through the reference, with the oracle,
// which returns value and flags together; each row carries its own seed, so each operation sees
// its own operand stream.
struct BinaryRow {
    const char* name;
    Extended (*ours)(Extended, Extended, unsigned&);
    X87Answer<Extended> (*unit)(Extended, Extended);
    std::uint64_t seed;
};

class ExtendedArithmeticAgainstX87 : public testing::TestWithParam<BinaryRow> {};

TEST_P(ExtendedArithmeticAgainstX87, SameBitsAndFlags) {
    const BinaryRow& row = GetParam();
    // Seeds 1 to 4 go to the arithmetic rows and 5 to 8 to the conversion tests below, so no two
    // tests share an operand stream.
    OperandSource operands(row.seed);
    Mismatches mismatches;
    for (int i = 0; i < kOperationsEach; ++i) {
        const Extended a = operands.Next();
        // The partner is often near the first operand's exponent or equal to it but for the last
        // bits, which drives cancellation and sticky-bit rounding.
        const Extended b = operands.NextPartner(a);
        // Reset for each pair, so the comparison sees only what this one call reported.
        unsigned flags = 0;
        const Extended ours = row.ours(a, b, flags);
        const X87Answer<Extended> unit = row.unit(a, b);
        // A difference in either the bits or the flags counts as a mismatch.
        if (!SameBits(ours, unit.value) || flags != unit.flags) {
            mismatches.Add(Hex(a) + " " + row.name + " " + Hex(b) + ": ours " + Hex(ours) +
                           " flags " + std::to_string(flags) + ", x87 " + Hex(unit.value) +
                           " flags " + std::to_string(unit.flags));
        }
    }
    EXPECT_EQ(mismatches.Count(), 0) << mismatches.Examples();
}

INSTANTIATE_TEST_SUITE_P(Operations, ExtendedArithmeticAgainstX87,
                         testing::Values(BinaryRow{"Add", Add, X87Add, 1},
                                         BinaryRow{"Subtract", Subtract, X87Subtract, 2},
                                         BinaryRow{"Multiply", Multiply, X87Multiply, 3},
                                         BinaryRow{"Divide", Divide, X87Divide, 4}),
                         RowName);

// Prints the bit pattern as a decimal integer, so the sign of zero and NaN payloads stay visible
// in the message.
std::string BitsText(double value) { return std::to_string(std::bit_cast<std::uint64_t>(value)); }
std::string BitsText(float value) { return std::to_string(std::bit_cast<std::uint32_t>(value)); }

TEST(ExtendedNarrowingAgainstX87, ToDoubleSameBitsAndFlags) {
    OperandSource operands(5);
    Mismatches mismatches;
    for (int i = 0; i < kOperationsEach; ++i) {
        // Operands shaped for a 53-bit significand and exponents -1022 to 1023, so ties in the 11
        // dropped bits, overflow and the denormal range come up often.
        const Extended x = operands.NextForNarrowing(53, -1022, 1023);
        unsigned flags = 0;
        const double ours = ToDouble(x, flags);
        const X87Answer<double> unit = X87ToDouble(x);
        if (std::bit_cast<std::uint64_t>(ours) != std::bit_cast<std::uint64_t>(unit.value) ||
            flags != unit.flags) {
            mismatches.Add(Hex(x) + ": ours " + BitsText(ours) + " flags " + std::to_string(flags) +
                           ", x87 " + BitsText(unit.value) + " flags " +
                           std::to_string(unit.flags));
        }
    }
    EXPECT_EQ(mismatches.Count(), 0) << mismatches.Examples();
}

TEST(ExtendedNarrowingAgainstX87, ToFloatSameBitsAndFlags) {
    OperandSource operands(6);
    Mismatches mismatches;
    for (int i = 0; i < kOperationsEach; ++i) {
        // Same as for double, but with 24 bits kept and 40 dropped, and exponents -126 to 127.
        const Extended x = operands.NextForNarrowing(24, -126, 127);
        unsigned flags = 0;
        const float ours = ToFloat(x, flags);
        const X87Answer<float> unit = X87ToFloat(x);
        if (std::bit_cast<std::uint32_t>(ours) != std::bit_cast<std::uint32_t>(unit.value) ||
            flags != unit.flags) {
            mismatches.Add(Hex(x) + ": ours " + BitsText(ours) + " flags " + std::to_string(flags) +
                           ", x87 " + BitsText(unit.value) + " flags " +
                           std::to_string(unit.flags));
        }
    }
    EXPECT_EQ(mismatches.Count(), 0) << mismatches.Examples();
}

TEST(ExtendedNarrowingAgainstX87, ToInt64SameValueAndFlags) {
    OperandSource operands(7);
    Mismatches mismatches;
    for (int i = 0; i < kOperationsEach; ++i) {
        // Exponents from -3 to 65 give fractions, halves and values past the signed 64-bit range.
        const Extended x = operands.NextForInteger();
        unsigned flags = 0;
        const std::int64_t ours = ToInt64(x, flags);
        const X87Answer<std::int64_t> unit = X87ToInt64(x);
        if (ours != unit.value || flags != unit.flags) {
            mismatches.Add(Hex(x) + ": ours " + std::to_string(ours) + " flags " +
                           std::to_string(flags) + ", x87 " + std::to_string(unit.value) +
                           " flags " + std::to_string(unit.flags));
        }
    }
    EXPECT_EQ(mismatches.Count(), 0) << mismatches.Examples();
}

TEST(ExtendedWideningAgainstX87, FromDoubleAndFloatSameBitsAndFlags) {
    OperandSource operands(8);
    Mismatches mismatches;
    for (int i = 0; i < kOperationsEach; ++i) {
        // 52 + 11 + 1 bits fill all 64, and 23 + 8 + 1 fill 32, so narrowing the float pattern to
        // 32 bits loses nothing.
        const auto doubleBits = operands.NextInterchangeBits(52, 11);
        const auto floatBits = static_cast<std::uint32_t>(operands.NextInterchangeBits(23, 8));
        unsigned doubleFlags = 0;
        unsigned floatFlags = 0;
        const Extended fromDouble =
            ExtendedFromDouble(std::bit_cast<double>(doubleBits), doubleFlags);
        const Extended fromFloat = ExtendedFromFloat(std::bit_cast<float>(floatBits), floatFlags);
        const X87Answer<Extended> unitDouble = X87FromDouble(std::bit_cast<double>(doubleBits));
        const X87Answer<Extended> unitFloat = X87FromFloat(std::bit_cast<float>(floatBits));
        if (!SameBits(fromDouble, unitDouble.value) || doubleFlags != unitDouble.flags) {
            // The widening messages show only values; a mismatch in flags alone prints the same
            // value on both sides.
            mismatches.Add("double " + std::to_string(doubleBits) + ": ours " + Hex(fromDouble) +
                           ", x87 " + Hex(unitDouble.value));
        }
        if (!SameBits(fromFloat, unitFloat.value) || floatFlags != unitFloat.flags) {
            mismatches.Add("float " + std::to_string(floatBits) + ": ours " + Hex(fromFloat) +
                           ", x87 " + Hex(unitFloat.value));
        }
    }
    EXPECT_EQ(mismatches.Count(), 0) << mismatches.Examples();
}

}  // namespace
