#include "calc/narrowing.h"

#include "calc/extended.h"
#include "calc/extended_carrier.h"
#include "calc/fp_errors.h"

namespace {

template <typename Narrow>
auto Nearest(long double value, Narrow narrow) {
    unsigned flags = 0;
    const auto result = narrow(FromCarrier(value), flags);
    ThrowOnFpErrors(flags);
    return result;
}

}  // namespace

float NearestSingle(long double value) { return Nearest(value, ToFloat); }

double NearestDouble(long double value) { return Nearest(value, ToDouble); }
