#include "calc/remaining_length.h"

#include "calc/number_text.h"
#include "platform/fp_env.h"

namespace {

constexpr float kHalf = 0.5f;
// The model's pi, as a double: 3.140000000000000124344978758017532527446746826171875.
constexpr double kPi = 3.14;
// The extended value nearest 0.001, slightly below it; with the double nearest 0.001 instead,
// 365025 mm would come out as 365.03 m.
constexpr long double kMetresPerMillimetre = 0x83126E978D4FDF3Bp-73L;

// Halving and squaring a single are exact in extended precision; only the product with pi
// rounds.
long double CircleArea(float diameter) {
    const long double radius = diameter * static_cast<long double>(kHalf);
    return radius * radius * kPi;
}

}  // namespace

float NarrowEntryToSingle(long double value) {
    return FpChecked([&] { return static_cast<float>(value); });
}

float ComputeRemainingLengthMm(float outer, float inner, float thickness) {
    return FpChecked([&] {
        const long double ring = CircleArea(outer) - CircleArea(inner);
        return static_cast<float>(ring / thickness);
    });
}

std::string FormatRemainingMetres(float remainingMm) {
    const auto metres = static_cast<double>(kMetresPerMillimetre * remainingMm);
    return FormatDecimal(RoundToDigit(metres, -2));
}
