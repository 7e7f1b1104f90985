/*
 * The narrowing runs inside FpChecked, where an overflow surfaces as EOverflow.
 */
#include "settings/nearest_double.h"

#include "platform/fp_env.h"

double NearestDouble(long double value) {
    return FpChecked([value] { return static_cast<double>(value); });
}
