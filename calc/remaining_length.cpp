#include "calc/remaining_length.h"

#include "calc/extended.h"
#include "calc/fp_errors.h"
#include "calc/number_text.h"

namespace {

constexpr float kHalf = 0.5f;
// The model's pi, as a double: 3.140000000000000124344978758017532527446746826171875.
constexpr double kPi = 3.14;
// The extended value nearest 0.001, slightly below it; with the double nearest 0.001 instead,
// 365025 mm would come out as 365.03 m.
constexpr Extended kMetresPerMillimetre{0x83126E978D4FDF3B, 0x3FF5};

// Halving and squaring a single are exact in extended precision; only the product with pi
// rounds.
Extended CircleArea(float diameter, unsigned& flags) {
    const Extended radius =
        Multiply(ExtendedFromFloat(diameter, flags), ExtendedFromFloat(kHalf, flags), flags);
    return Multiply(Multiply(radius, radius, flags), ExtendedFromDouble(kPi, flags), flags);
}

}  // namespace

float ComputeRemainingLengthMm(float outer, float inner, float thickness) {
    unsigned flags = 0;
    const Extended ring = Subtract(CircleArea(outer, flags), CircleArea(inner, flags), flags);
    const float length = ToFloat(Divide(ring, ExtendedFromFloat(thickness, flags), flags), flags);
    ThrowOnFpErrors(flags);
    return length;
}

std::string FormatRemainingMetres(float remainingMm) {
    unsigned unchecked = 0;  // a single times 0.001 can neither overflow nor be invalid
    const Extended metres =
        Multiply(kMetresPerMillimetre, ExtendedFromFloat(remainingMm, unchecked), unchecked);
    return FormatDecimal(RoundToDigit(ToDouble(metres, unchecked), -2));
}
