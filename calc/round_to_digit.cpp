#include <cmath>
#include <cstdlib>

#include "calc/number_text.h"
#include "platform/fp_env.h"

namespace {

// 10^count by repeated squaring in extended precision: exact up to 10^27.
long double TenToThe(unsigned count) {
    long double power = 1;
    long double square = 10;
    for (;;) {
        if (count & 1) power *= square;
        count >>= 1;
        if (count == 0) return power;
        square *= square;
    }
}

}  // namespace

double RoundToDigit(double value, int digit) {
    return FpChecked([&] {
        const long double power = TenToThe(static_cast<unsigned>(std::abs(digit)));
        // For hundredths this is the double just above 0.01; the quotient stays in extended
        // precision, which is what keeps 0.375 below the tie (37.4999999999999992...).
        const double factor = static_cast<double>(digit < 0 ? 1 / power : power);
        const long double quotient = value / static_cast<long double>(factor);
        // Out of the signed 64-bit range the conversion raises the invalid-operation flag.
        const long long count = std::llrint(quotient);
        return static_cast<double>(count * static_cast<long double>(factor));
    });
}
