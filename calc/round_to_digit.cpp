#include <cstdlib>

#include "calc/extended.h"
#include "calc/fp_errors.h"
#include "calc/number_text.h"

namespace {

constexpr Extended kOne{0x8000000000000000, 0x3FFF};
constexpr Extended kTen{0xA000000000000000, 0x4002};

// 10^count by repeated squaring in extended precision: exact up to 10^27.
Extended TenToThe(unsigned count, unsigned& flags) {
    Extended power = kOne;
    Extended square = kTen;
    for (;;) {
        if (count & 1) power = Multiply(power, square, flags);
        count >>= 1;
        if (count == 0) return power;
        square = Multiply(square, square, flags);
    }
}

}  // namespace

double RoundToDigit(double value, int digit) {
    unsigned flags = 0;
    const Extended power = TenToThe(static_cast<unsigned>(std::abs(digit)), flags);
    // For hundredths this is the double just above 0.01; the quotient stays in extended
    // precision, which is what keeps 0.375 below the tie (37.4999999999999992...).
    const double factor = ToDouble(digit < 0 ? Divide(kOne, power, flags) : power, flags);
    const Extended wideFactor = ExtendedFromDouble(factor, flags);
    const Extended quotient = Divide(ExtendedFromDouble(value, flags), wideFactor, flags);
    // Out of the signed 64-bit range the conversion raises the invalid-operation flag.
    const std::int64_t count = ToInt64(quotient, flags);
    const double result = ToDouble(Multiply(ExtendedFromInt64(count), wideFactor, flags), flags);
    ThrowOnFpErrors(flags);
    return result;
}
