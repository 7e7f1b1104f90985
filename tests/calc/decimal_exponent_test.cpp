#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "calc/decimal_exponent.h"
#include "calc/extended_carrier.h"
#include "calc/power_of_ten_comparison.h"
#include "tests/calc/carried.h"
#include "tests/calc/exact_decimal.h"

namespace {

constexpr int kLowest = -4931;  // 10^-4932 lies below the smallest normal extended value
constexpr int kHighest = 4932;

// The smallest extended value >= 10^n for every n of the normal range, from the exact powers.
// For any extended v, v >= 10^n exactly when v >= it.
const std::vector<long double>& CeilingPowersOfTen() {
    static const std::vector<long double> powers = [] {
        std::vector<long double> result;
        for (const Extended power : PowersOfTen(kLowest, kHighest, Rounding::kUpward)) {
            result.push_back(ToCarrier(power));
        }
        return result;
    }();
    return powers;
}

int ExpectedExponent(long double magnitude) {
    const auto& powers = CeilingPowersOfTen();
    const auto reached = std::upper_bound(powers.begin(), powers.end(), magnitude);
    return kLowest + static_cast<int>(reached - powers.begin());
}

TEST(DecimalExponent, IsExactOnBothSidesOfEveryPowerOfTen) {
    const auto& powers = CeilingPowersOfTen();
    std::vector<int> wrong;
    for (int n = kLowest; n <= kHighest; ++n) {
        const long double atOrAbove = powers[n - kLowest];
        const long double below = ExtendedBelow(atOrAbove);
        if (DecimalExponent(FromCarrier(atOrAbove)) != n + 1 ||
            DecimalExponent(FromCarrier(below)) != n)
            wrong.push_back(n);
    }
    EXPECT_EQ(wrong, std::vector<int>{}) << "powers of ten decided on the wrong side";
}

// The 192-bit comparison follows a bound next to the power, so it can be wrong only between the
// bound and the power: right on both neighbours of every power means right everywhere.
TEST(PowerOfTenComparison, AnswersBothNeighboursOfEveryPowerOfTenRight) {
    const auto& powers = CeilingPowersOfTen();
    std::vector<int> wrong;
    for (int n = kLowest; n <= kHighest; ++n) {
        const long double atOrAbove = powers[n - kLowest];
        for (const auto& [value, reaches] :
             {std::pair{atOrAbove, true}, std::pair{ExtendedBelow(atOrAbove), false}}) {
            const ExtendedParts parts = SplitExtended(FromCarrier(value));
            if (AtLeastPowerOfTenFrom192Bits(parts, n) != reaches) wrong.push_back(n);
        }
    }
    EXPECT_EQ(wrong, std::vector<int>{});
}

// The first guess comes from the binary exponent: both ends of every binade.
TEST(DecimalExponent, IsExactAtBothEndsOfEveryBinade) {
    std::vector<int> wrong;
    for (int b = -16382; b <= 16383; ++b) {
        const auto field = static_cast<std::uint16_t>(b + 16383);
        const long double low = ToCarrier({std::uint64_t{1} << 63, field});
        const long double high = ToCarrier({~std::uint64_t{0}, field});
        if (DecimalExponent(FromCarrier(low)) != ExpectedExponent(low) ||
            DecimalExponent(FromCarrier(high)) != ExpectedExponent(high)) {
            wrong.push_back(b);
        }
    }
    EXPECT_EQ(wrong, std::vector<int>{}) << "binary exponents with a wrong decimal exponent";
}

TEST(DecimalExponent, OrdinaryValues) {
    EXPECT_EQ(DecimalExponent(FromCarrier(1.0L)), 1);
    EXPECT_EQ(DecimalExponent(FromCarrier(9.99L)), 1);
    EXPECT_EQ(DecimalExponent(FromCarrier(10.0L)), 2);
    EXPECT_EQ(DecimalExponent(FromCarrier(0.5L)), 0);
    EXPECT_EQ(DecimalExponent(FromCarrier(0.1)), 0);  // the double nearest 0.1 lies above it
    EXPECT_EQ(DecimalExponent(FromCarrier(0.001L)),
              -3);  // the extended nearest 0.001 lies below it
    EXPECT_EQ(DecimalExponent(FromCarrier(123456789.0L)), 9);
}

}  // namespace
