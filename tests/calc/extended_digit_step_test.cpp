#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "calc/extended.h"
#include "calc/extended_digit_step.h"

namespace {

constexpr Extended kTen{0xA000000000000000, 0x4002};

bool SameBits(Extended a, Extended b) {
    return a.significand == b.significand && a.signExponent == b.signExponent;
}

// The shortcut against the two general operations it stands for, on whole-number accumulators
// of every size up to the top of the range, where the product overflows to infinity.
TEST(TimesTenPlusDigit, IsMultiplyThenAdd) {
    std::mt19937_64 random(31);
    int wrong = 0;
    std::string first;
    for (int i = 0; i < 1'000'000; ++i) {
        const int binaryExponent = std::uniform_int_distribution<int>(0, 16383)(random);
        std::uint64_t significand = random() | std::uint64_t{1} << 63;
        // Whole numbers only: the bits below the point cleared, trailing zeros often.
        if (binaryExponent < 63)
            significand = significand >> (63 - binaryExponent) << (63 - binaryExponent);
        if (random() % 4 == 0)
            significand &= ~std::uint64_t{0} << (random() % 64) | std::uint64_t{1} << 63;
        const Extended accumulator{significand, static_cast<std::uint16_t>(16383 + binaryExponent)};
        const auto digit = static_cast<unsigned>(random() % 10);
        unsigned flags = 0;
        const Extended expected =
            Add(Multiply(accumulator, kTen, flags), ExtendedFromUint64(digit), flags);
        const Extended step = TimesTenPlusDigit(accumulator, digit);
        if (!SameBits(step, expected) && wrong++ == 0) {
            first = std::to_string(accumulator.signExponent) + ":" + std::to_string(significand) +
                    " digit " + std::to_string(digit);
        }
    }
    EXPECT_EQ(wrong, 0) << "first: " << first;
}

TEST(TimesTenPlusDigit, StartsFromZero) {
    EXPECT_TRUE(SameBits(TimesTenPlusDigit(Extended{}, 7), ExtendedFromUint64(7)));
}

}  // namespace
