#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/extended_carrier.h"
#include "tests/calc/carried.h"
#include "tests/calc/exact_decimal.h"
#include "tests/calc/exact_value.h"

namespace {

Extended NearestPowerOfTen(int n) { return DecimalValue(1, n, Rounding::kNearestEven); }

// The exact product or quotient, rounded once to nearest, ties to even.
Extended Product(Extended a, Extended b) {
    return (ExactValue(a) *= b).Rounded(Rounding::kNearestEven);
}
Extended Quotient(Extended a, Extended b) {
    return (ExactValue(a).Widen(2 * 64) /= b).Rounded(Rounding::kNearestEven);
}

// Scaling 1 by 10^n uses exactly one table entry for these n (the other factors are 1).
TEST(PowerOfTenTable, EveryEntryIsTheNearestExtendedValue) {
    std::vector<int> exponents;
    for (int n = 0; n < 32; ++n) exponents.push_back(n);
    for (int k = 1; k < 16; ++k) exponents.push_back(32 * k);
    for (int m = 1; m < 10; ++m) exponents.push_back(512 * m);
    const std::vector<Extended> nearest = PowersOfTen(0, 512 * 9, Rounding::kNearestEven);
    for (const int n : exponents) {
        SCOPED_TRACE("1e" + std::to_string(n));
        EXPECT_EQ(ScaleCarried(1.0L, n), ToCarrier(nearest[n]));
    }
}

// Each step rounds: 10^4932 is 10^4 * 10^320 * 10^4608, two rounded products of nearest
// factors, and a division by 10^n is a division, not a product with a rounded reciprocal.
TEST(ScaleByPowerOfTen, RoundsEachStep) {
    const Extended units = NearestPowerOfTen(4);
    const Extended thirtySeconds = NearestPowerOfTen(320);
    const Extended fiveHundredTwelfths = NearestPowerOfTen(4608);
    const Extended three = ExtendedFromInt64(3);
    const Extended up = Product(units, thirtySeconds);
    EXPECT_EQ(ScaleCarried(1.0L, 4932), ToCarrier(Product(up, fiveHundredTwelfths)));
    const Extended down = Quotient(three, units);
    EXPECT_EQ(ScaleCarried(3.0L, -4932),
              ToCarrier(Quotient(Quotient(down, thirtySeconds), fiveHundredTwelfths)));
    EXPECT_EQ(ScaleCarried(3.0L, -1), ToCarrier(Quotient(three, ExtendedFromInt64(10))));
    EXPECT_EQ(ScaleCarried(3.0L, 0), 3.0L);
}

}  // namespace
