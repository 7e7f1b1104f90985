#include "tests/calc/exact_decimal.h"

namespace {

// Dividing by 10 takes fewer than 10/3 bits off the quotient: widened by this, a value divided
// by 10^count still has a margin of bits below its extended significand to be rounded from.
int BitsForDividing(int count) { return count * 10 / 3 + 2 * 64; }

}  // namespace

Extended DecimalValue(std::uint64_t digits, int power, Rounding rounding) {
    ExactValue value(digits);
    if (power < 0) value.Widen(BitsForDividing(-power));
    for (int n = 0; n < power; ++n) value *= 10;
    for (int n = 0; n > power; --n) value /= 10;
    return value.Rounded(rounding);
}

std::vector<Extended> PowersOfTen(int lowest, int highest, Rounding rounding) {
    std::vector<Extended> powers(static_cast<std::size_t>(highest - lowest + 1));
    const auto at = [&](int n) -> Extended& {
        return powers[static_cast<std::size_t>(n - lowest)];
    };
    ExactValue power(1);
    for (int n = 0; n <= highest; ++n) {
        if (n >= lowest) at(n) = power.Rounded(rounding);
        power *= 10;
    }
    if (lowest >= 0) return powers;
    ExactValue reciprocal = ExactValue(1).Widen(BitsForDividing(-lowest));
    for (int n = -1; n >= lowest; --n) {
        reciprocal /= 10;
        if (n <= highest) at(n) = reciprocal.Rounded(rounding);
    }
    return powers;
}
