#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/calc/carried.h"

namespace {

// glibc rounds decimal text correctly, so strtold("1eN") is the extended value nearest 10^N.
long double NearestPowerOfTen(int n) {
    return std::strtold(("1e" + std::to_string(n)).c_str(), nullptr);
}

// Scaling 1 by 10^n uses exactly one table entry for these n (the other factors are 1).
TEST(PowerOfTenTable, EveryEntryIsTheNearestExtendedValue) {
    if (!kCarrierIsX87)
        GTEST_SKIP() << "strtold and long double give quad values here; see X87Replay";
    std::vector<int> exponents;
    for (int n = 0; n < 32; ++n) exponents.push_back(n);
    for (int k = 1; k < 16; ++k) exponents.push_back(32 * k);
    for (int m = 1; m < 10; ++m) exponents.push_back(512 * m);
    for (const int n : exponents) {
        SCOPED_TRACE("1e" + std::to_string(n));
        EXPECT_EQ(ScaleCarried(1.0L, n), NearestPowerOfTen(n));
    }
}

// Each step rounds: 10^4932 is 10^4 * 10^320 * 10^4608, two rounded products of nearest
// factors, and a division by 10^n is a division, not a product with a rounded reciprocal.
TEST(ScaleByPowerOfTen, RoundsEachStep) {
    if (!kCarrierIsX87)
        GTEST_SKIP() << "strtold and long double give quad values here; see X87Replay";
    volatile long double units = NearestPowerOfTen(4);
    volatile long double thirtySeconds = NearestPowerOfTen(320);
    volatile long double fiveHundredTwelfths = NearestPowerOfTen(4608);
    const long double up = units * thirtySeconds;
    EXPECT_EQ(ScaleCarried(1.0L, 4932), up * fiveHundredTwelfths);
    const long double down = 3.0L / units;
    EXPECT_EQ(ScaleCarried(3.0L, -4932), down / thirtySeconds / fiveHundredTwelfths);
    EXPECT_EQ(ScaleCarried(3.0L, -1), 3.0L / 10);
    EXPECT_EQ(ScaleCarried(3.0L, 0), 3.0L);
}

}  // namespace
