#include "calc/decimal_exponent.h"

#include <cstdint>
#include <limits>

#include "calc/power_of_ten.h"
#include "calc/power_of_ten_comparison.h"

namespace {

constexpr Extended kOne{0x8000000000000000, 0x3FFF};

// floor(binaryExponent * log10(2)), with log10(2) to 40 bits: checked exact over the whole
// exponent range of the format.
int FloorLog10OfPowerOfTwo(int binaryExponent) {
    constexpr std::int64_t kLog10Of2Scaled = 330985980542;  // log10(2) * 2^40, rounded
    return static_cast<int>((binaryExponent * kLog10Of2Scaled) >> 40);
}

constexpr std::int64_t kFar = std::numeric_limits<std::int64_t>::max();

// How far a positive normal value lies above another, in units of the last place of the smaller
// one's binade, saturated: the two are read as one count of such units.
std::int64_t UnitsAbove(Extended value, Extended other) {
    const int fieldDifference = value.signExponent - other.signExponent;
    if (fieldDifference > 1) return kFar;
    if (fieldDifference < -1) return -kFar;
    if (fieldDifference == 0) {
        return static_cast<std::int64_t>(value.significand - other.significand);
    }
    // Across one binade boundary: from the lower value up to 2^64 units, then on at double size.
    const bool valueHigher = fieldDifference > 0;
    const Extended& high = valueHigher ? value : other;
    const Extended& low = valueHigher ? other : value;
    const std::uint64_t toBoundary = 0 - low.significand;  // 2^64 - significand
    const std::uint64_t beyond = high.significand - (std::uint64_t{1} << 63);
    if (toBoundary > (std::uint64_t{1} << 40) || beyond > (std::uint64_t{1} << 40)) {
        return valueHigher ? kFar : -kFar;
    }
    const auto units = static_cast<std::int64_t>(toBoundary + 2 * beyond);
    return valueHigher ? units : -units;
}

bool AtLeastPowerOfTen(Extended magnitude, int n) {
    unsigned ignored = 0;  // an overflow to infinity just leaves the far side decided
    const Extended power = ScaleByPowerOfTen(kOne, n, ignored);
    if (0 <= n && n <= 27) return magnitude >= power;  // 10^n itself: no rounding in `power`
    if (IsInfinite(power)) return false;
    // `power` carries at most five roundings of half a unit each (of 10^n's binade); at 16
    // units or more from it the rounded comparison cannot be wrong.
    const std::int64_t units = UnitsAbove(magnitude, power);
    if (units >= 16) return true;
    if (units <= -16) return false;
    return AtLeastPowerOfTenFrom192Bits(SplitExtended(magnitude), n);
}

}  // namespace

int DecimalExponent(Extended magnitude) {
    // 2^b <= magnitude < 2^(b+1) holds at most one power of ten, 10^(floor(b*log10 2) + 1).
    const ExtendedParts parts = SplitExtended(magnitude);
    const int candidate = FloorLog10OfPowerOfTwo(parts.exponent + 63) + 1;
    return AtLeastPowerOfTen(magnitude, candidate) ? candidate + 1 : candidate;
}
