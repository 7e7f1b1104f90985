#include "calc/decimal_exponent.h"

#include <cstdint>

#include "calc/power_of_ten.h"
#include "calc/power_of_ten_comparison.h"

namespace {

// floor(binaryExponent * log10(2)), with log10(2) to 40 bits: checked exact over the whole
// exponent range of the format.
int FloorLog10OfPowerOfTwo(int binaryExponent) {
    constexpr std::int64_t kLog10Of2Scaled = 330985980542;  // log10(2) * 2^40, rounded
    return static_cast<int>((binaryExponent * kLog10Of2Scaled) >> 40);
}

bool AtLeastPowerOfTen(long double magnitude, int n) {
    const long double power = ScaleByPowerOfTen(1.0L, n);
    if (0 <= n && n <= 27) return magnitude >= power;  // 10^n itself: no rounding in `power`
    // `power` carries at most six roundings of 2^-64 each; outside this band the rounded
    // comparison cannot be wrong.
    if (magnitude >= power * (1 + 0x1p-59L)) return true;
    if (magnitude < power * (1 - 0x1p-59L)) return false;
    const ExtendedParts parts = SplitExtended(magnitude);
    if (const std::optional<bool> decided = AtLeastPowerOfTenFrom192Bits(parts, n)) return *decided;
    return AtLeastPowerOfTenExactly(parts, n);
}

}  // namespace

int DecimalExponent(long double magnitude) {
    // 2^b <= magnitude < 2^(b+1) holds at most one power of ten, 10^(floor(b*log10 2) + 1).
    const ExtendedParts parts = SplitExtended(magnitude);
    const int candidate = FloorLog10OfPowerOfTwo(parts.exponent + 63) + 1;
    return AtLeastPowerOfTen(magnitude, candidate) ? candidate + 1 : candidate;
}
